// The encoding that the start of a document declares.
#pragma once

#include <cstddef>
#include <string>

namespace Znapi {

// A reader looks this far into a file without a byte-order mark for the
// encoding it declares.
constexpr size_t kFirstLookBytes = 1024;

// The "encoding" of an XML declaration at the very start, or for an HTML
// document the charset of its meta Content-Type before the end of its head;
// empty when there is none.
std::wstring FindDeclaredEncoding(const std::wstring& text);

}  // namespace Znapi

namespace Znapi {

// The encoding a reader takes from the first look at a file without a
// byte-order mark: `bytes` (at most kFirstLookBytes of them) read as UTF-8
// and searched with FindDeclaredEncoding. Empty when they declare none.
std::wstring EncodingDeclaredInFirstLook(const unsigned char* bytes, size_t count);

}  // namespace Znapi
