// Reads the names and attribute values inside one tag.
#pragma once

#include <cstdint>
#include <string>

namespace Znapi {

constexpr uint32_t kTokenQuoted = 0x8000;

class TagTokenizer {
public:
    // `flags` are the document's flags (IgnoreCase counts here).
    TagTokenizer(const std::wstring* text, int32_t position, uint32_t flags);

    // Steps over space, tab, LF and CR and leaves an empty token there.
    // Returns false at the end of the text.
    bool SkipWhitespace();

    // The next name or delimiter character. False when the text has ended.
    bool NextToken();

    // True when the token equals the start of `name`, and `name` ends right
    // after it (at its end or at one of space, "=", "/", "[", "]").
    bool TokenEquals(const wchar_t* name) const;

    // Reads the tag from just after its "<" and stops on the attribute
    // `name`: the token is then its value, or its name for an attribute
    // written without a value. A null `name` stops on the first attribute,
    // and the token is its name. Without a match the position is left on the
    // tag's "/", ">" or "?".
    bool FindAttribute(const wchar_t* name);

    std::wstring TokenText() const;
    // The token's characters in the text (TokenLength() of them).
    const wchar_t* TokenData() const { return m_text->data() + m_tokenStart; }
    int32_t TokenStart() const { return m_tokenStart; }
    int32_t TokenLength() const { return m_tokenEnd - m_tokenStart + 1; }
    int32_t Position() const { return m_position; }
    uint32_t Flags() const { return m_flags; }

    // The attribute FindAttribute matched: its name, and its value as
    // written, quotes included (HasValue false for a name without "=").
    int32_t AttributeNameStart() const { return m_attributeNameStart; }
    int32_t AttributeNameLength() const { return m_attributeNameLength; }
    int32_t ValueStart() const { return m_valueStart; }
    int32_t ValueLength() const { return m_valueLength; }
    bool HasValue() const { return m_hasValue; }

private:
    bool HasChar(int32_t position) const { return position < static_cast<int32_t>(m_text->size()); }
    void SetToken(int32_t start, int32_t endExclusive);
    void SkipBlanks();

    const std::wstring* m_text;
    int32_t m_position;
    uint32_t m_flags;
    uint32_t m_documentFlags;
    int32_t m_tokenStart = 0;
    int32_t m_tokenEnd = -1;   // inclusive: start - 1 for an empty token
    int32_t m_attributeNameStart = 0;
    int32_t m_attributeNameLength = 0;
    int32_t m_valueStart = 0;
    int32_t m_valueLength = 0;
    bool m_hasValue = false;
};

}  // namespace Znapi
