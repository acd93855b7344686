// The encoding that the start of a document declares.
#pragma once

#include <string>

namespace Znapi {

// The "encoding" of an XML declaration at the very start, or for an HTML
// document the charset of its meta Content-Type before the end of its head;
// empty when there is none.
std::wstring FindDeclaredEncoding(const std::wstring& text);

}  // namespace Znapi
