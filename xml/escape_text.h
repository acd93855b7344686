// Text helpers of editing: escaping, CDATA sections, growing replacement.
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

// "<![CDATA[" text "]]>", with every "]]>" inside split across two sections.
std::wstring MakeCDataSection(const std::wstring& text);

// Replaces `count` characters at `position`. When the text must grow beyond
// its capacity it reserves half again plus 128 characters, so that runs of
// insertions reallocate rarely.
void ReplaceRange(std::wstring& text, size_t position, size_t count, const std::wstring& replacement);

// False for a character that no XML text can carry as it is: a control
// character other than tab, LF and CR.
bool IsWritableCharacter(wchar_t c);

// False when the value holds a character that is not writable.
bool IsWritableValue(const std::wstring& value);

}  // namespace Znapi
