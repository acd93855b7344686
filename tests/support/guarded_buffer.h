// Memory that ends right before a page that cannot be touched: a read or
// write one byte past the end crashes the test instead of passing unseen.
#pragma once

#include <cstddef>

namespace zntest {

class GuardedBuffer {
public:
    explicit GuardedBuffer(size_t size);  // zero-filled
    ~GuardedBuffer();
    GuardedBuffer(const GuardedBuffer&) = delete;
    GuardedBuffer& operator=(const GuardedBuffer&) = delete;

    unsigned char* data() { return m_data; }
    size_t size() const { return m_size; }

private:
    void* m_block = nullptr;
    unsigned char* m_data = nullptr;
    size_t m_size = 0;
};

}  // namespace zntest
