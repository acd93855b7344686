// Escaping of text and attribute values for writing into a document.
#pragma once

#include <string>

namespace Znapi {

enum EscapeFlags : unsigned {
    EscapeKeepReferences = 0x8,   // "&name;" and "&#digits;" already in the text stay as they are
    EscapeAttributeValue = 0x100, // also quotes, tabs and line breaks
};

// Replaces "<", "&" and ">" by references; for attribute values also the
// apostrophe, the double quote, tab, LF and CR, so that a reader gets the
// value back unchanged.
std::wstring EscapeText(const std::wstring& text, unsigned flags);

// False when the value holds a character that no XML text can carry: a
// control character other than tab, LF and CR.
bool IsWritableValue(const std::wstring& value);

}  // namespace Znapi
