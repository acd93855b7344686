// Writing a whole file in one go.
#pragma once

#include <cstddef>

// Creates `path`, or empties the file there, and writes `size` bytes to it
// with the system's file calls, so that a full disk or any other failed write
// is seen. Returns false when the file cannot be opened or fully written; a
// file it has begun to write is then removed, so nothing half-written is left
// looking complete. A link (or other reparse point) standing at `path`, and a
// file with another name as well (a hard link), are refused and left as they
// are: the bytes would land wherever they lead.
bool WriteWholeFile(const wchar_t* path, const unsigned char* data, size_t size);
