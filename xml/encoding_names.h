// Encoding names and the code pages they stand for.
#pragma once

namespace Znapi {

// Code pages with a meaning of their own inside the XML class.
constexpr int kCodePageAnsi = 0;         // the system's ANSI code page
constexpr int kCodePageUtf16 = 1200;     // little-endian, the document's own form
constexpr int kCodePageUtf7 = 65000;
constexpr int kCodePageUtf8 = 65001;
constexpr int kCodePageUtf32 = 65005;    // code points in machine order; not a system page
constexpr int kCodePageUnknown = -1;

// The code page of an encoding name: 0 for the empty name, 65005 for any
// name starting "UTF-32" (as written), -1 for a name the table lacks.
int EncodingCodePage(const wchar_t* name);

// True for the pages whose multibyte conversion takes no used-default-char
// pointer.
bool NeedsNoDefaultCharFlag(int codePage);

}  // namespace Znapi
