// The memory a file's bytes are read into before they are converted. A
// document keeps one between loads, so that its pages are neither faulted in
// nor cleared again for the next file.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace Znapi {

class FileByteBuffer {
public:
    // Room for `count` bytes, holding whatever it held; null when memory ran
    // out.
    unsigned char* Room(size_t count) {
        if (m_size < count) {
            m_bytes.reset(new (std::nothrow) unsigned char[count]);
            m_size = m_bytes ? count : 0;
        }
        return m_bytes.get();
    }
    void Free() {
        m_bytes.reset();
        m_size = 0;
    }

private:
    std::unique_ptr<unsigned char[]> m_bytes;
    size_t m_size = 0;
};

}  // namespace Znapi
