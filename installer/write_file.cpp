#include "installer/write_file.h"

#include <cstdio>

#include "platform/win32.h"

bool WriteWholeFile(const wchar_t* path, const unsigned char* data, size_t size) {
    FILE* file = _wfopen(path, L"wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    const bool closed = std::fclose(file) == 0;
    if (written && closed) return true;
    DeleteFileW(path);
    return false;
}
