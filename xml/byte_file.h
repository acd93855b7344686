// A file of bytes for the XML class: read, write, append, or replace. A
// replaced file is written under a temporary name beside the target and
// takes the target's name only when all of it was written, so a failed
// write never leaves the target truncated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Znapi {

class ByteFile {
public:
    enum class Mode { Read, Replace, Append };

    ByteFile() = default;
    ~ByteFile();  // abandons an unfinished replacement
    ByteFile(const ByteFile&) = delete;
    ByteFile& operator=(const ByteFile&) = delete;

    // On failure the system's last error tells why.
    bool Open(const wchar_t* path, Mode mode);
    bool IsOpen() const { return m_handle != nullptr; }

    bool Size(int64_t* size) const;
    bool Seek(int64_t position);
    // Reads exactly `count` bytes, or fails.
    bool Read(void* data, size_t count);
    bool Write(const void* data, size_t count);

    // Flushes and closes; a replacement then takes the target's name. False
    // (with the system's last error) when any of it failed; the file is
    // closed either way and a failed replacement leaves the target as it was.
    bool Close();

private:
    void Abandon();

    void* m_handle = nullptr;
    std::wstring m_target;     // for a replacement
    std::wstring m_temporary;  // the name it is written under
};

}  // namespace Znapi
