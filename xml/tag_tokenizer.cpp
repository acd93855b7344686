/*
 * Reads the tokens of a tag from a position in the document text: NextToken takes the next run
 * after blanks, and FindAttribute steps over the tag name, then over name and value pairs until a
 * name matches. The current token is a start and an inclusive end. Flags such as kTokenQuoted
 * belong to one token and go back to the document's flags at each NextToken. Names compare through
 * TokenMatchesName, folding case when the document flags hold IgnoreCase.
 */
#include "xml/tag_tokenizer.h"

#include <cwchar>

#include "xml/ascii.h"
#include "xml/char_classes.h"
#include "xml/xml_flags.h"

namespace Znapi {
namespace {

bool EndsAttributeName(wchar_t c) {
    return CharIs(c, CharEndsAttributeName);
}

bool EndsTag(wchar_t c) {
    return c == L'/' || c == L'>' || c == L'?';
}

}  // namespace

TagTokenizer::TagTokenizer(const std::wstring* text, int32_t position, uint32_t flags)
    : m_text(text), m_position(position), m_flags(flags), m_documentFlags(flags) {
    SetToken(position, position);
}

// The end is kept as the last unit's index, so an empty range such as (5, 5) keeps 4, one before
// the start.
void TagTokenizer::SetToken(int32_t start, int32_t endExclusive) {
    m_tokenStart = start;
    m_tokenEnd = endExclusive - 1;
}

void TagTokenizer::SkipBlanks() {
    while (HasChar(m_position) && IsXmlBlank((*m_text)[m_position])) ++m_position;
}

bool TagTokenizer::SkipWhitespace() {
    SkipBlanks();
    SetToken(m_position, m_position);
    return HasChar(m_position);
}

bool TagTokenizer::NextToken() {
    m_flags = m_documentFlags;
    if (!SkipWhitespace()) return false;
    const wchar_t* text = m_text->data();
    const int32_t start = m_position;
    m_position = static_cast<int32_t>(TokenEnd(text + start, text + m_text->size()) - text);
    SetToken(start, m_position);
    return true;
}

bool TagTokenizer::TokenEquals(const wchar_t* name) const {
    if (!name) return false;
    const int32_t length = TokenLength();
    // The comparison reads the name up to one character past the token.
    const int32_t nameLength = static_cast<int32_t>(wcsnlen(name, static_cast<size_t>(length) + 1));
    return TokenMatchesName(m_text->data() + m_tokenStart, length, name, nameLength,
                            (m_documentFlags & IgnoreCase) != 0);
}

bool TagTokenizer::FindAttribute(const wchar_t* name) {
    // NextToken takes the tag name, so the loop starts at the first attribute.
    if (!NextToken()) return false;  // the tag name
    for (;;) {
        SkipBlanks();
        if (!HasChar(m_position)) return false;
        wchar_t c = (*m_text)[m_position];
        // At "/", ">" or "?" the attributes are over, and the token is left empty there.
        if (EndsTag(c)) {
            SetToken(m_position, m_position);
            return false;
        }
        const int32_t nameStart = m_position;
        if (c == L'"' || c == L'\'') {
            // A value with no name before it: step over it.
            ++m_position;
            while (HasChar(m_position) && (*m_text)[m_position] != c) ++m_position;
            if (HasChar(m_position)) ++m_position;
            continue;
        }
        while (HasChar(m_position) && !EndsAttributeName((*m_text)[m_position])) ++m_position;
        // A unit that ends a name at once, such as a stray "=", becomes a one-unit name so that
        // the loop moves on; a name that starts with "=" never takes a value.
        if (m_position == nameStart) ++m_position;  // a stray "=": no name
        const int32_t nameEnd = m_position;
        SetToken(nameStart, nameEnd);
        const bool matched = name ? TokenEquals(name) : true;

        // The value is read even for a name that did not match, so the next pass starts after it.
        SkipBlanks();
        int32_t valueStart = m_position;
        int32_t valueEnd = m_position;
        int32_t contentStart = m_position;
        int32_t contentEnd = m_position;
        bool quoted = false;
        bool hasValue = false;
        if (HasChar(m_position) && (*m_text)[m_position] == L'=' && nameEnd > nameStart &&
            (*m_text)[nameStart] != L'=') {
            hasValue = true;
            ++m_position;
            SkipBlanks();
            valueStart = m_position;
            c = HasChar(m_position) ? (*m_text)[m_position] : L'\0';
            if (c == L'"' || c == L'\'') {
                quoted = true;
                contentStart = ++m_position;
                while (HasChar(m_position) && (*m_text)[m_position] != c) ++m_position;
                contentEnd = m_position;
                // A value without its closing quote runs to the end of the text.
                if (HasChar(m_position)) ++m_position;
            } else {
                contentStart = m_position;
                // An unquoted value ends only at a blank or ">": in a=b/> it is "b/".
                while (HasChar(m_position) && !IsXmlBlank((*m_text)[m_position]) && (*m_text)[m_position] != L'>')
                    ++m_position;
                contentEnd = m_position;
            }
            valueEnd = m_position;
        }
        if (!matched) continue;

        m_attributeNameStart = nameStart;
        m_attributeNameLength = nameEnd - nameStart;
        m_valueStart = valueStart;
        m_valueLength = valueEnd - valueStart;
        m_hasValue = hasValue;
        // The token is the content without quotes, while the value range keeps them: for a="x" the
        // token is x and the value length is 3.
        if (hasValue && name != nullptr) {
            SetToken(contentStart, contentEnd);
            if (quoted) m_flags |= kTokenQuoted;
        } else {
            // A bare attribute reads as its name; without a name asked for,
            // the first attribute's name is the answer.
            SetToken(nameStart, nameEnd);
        }
        return true;
    }
}

std::wstring TagTokenizer::TokenText() const {
    const int32_t length = TokenLength();
    return length > 0 ? m_text->substr(m_tokenStart, length) : std::wstring();
}

}  // namespace Znapi
