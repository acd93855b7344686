// Writing a whole file in one write.
#pragma once

#include <cstddef>

// Creates or truncates `path` and writes `size` bytes. Returns false when the
// file cannot be opened, fully written or closed; a partly written file is
// removed, so nothing half-written is left looking complete.
bool WriteWholeFile(const wchar_t* path, const unsigned char* data, size_t size);
