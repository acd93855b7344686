// Writing a whole file in one go.
#pragma once

#include <cstddef>

#include "platform/win32.h"

// Creates the file `name` in the held `directory` (see held_directory.h), or
// empties the file there, and writes `size` bytes to it with the system's
// file calls, so that a full disk or any other failed write is seen. Returns
// false when the file cannot be opened or fully written; a file it has begun
// to write is then removed, so nothing half-written is left looking complete.
// A link (or other reparse point) standing at the name, and a file with
// another name as well (a hard link), are refused and left as they are: the
// bytes would land wherever they lead.
bool WriteWholeFileIn(HANDLE directory, const wchar_t* name, const unsigned char* data,
                      size_t size);

// The same for `path`, in its folder as the path names it now.
bool WriteWholeFile(const wchar_t* path, const unsigned char* data, size_t size);
