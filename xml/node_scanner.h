// Cuts a document text into nodes: tags, text, comments, CDATA sections,
// processing instructions and document types.
#pragma once

#include <cstdint>
#include <string>

#include "xml/ascii.h"
#include "xml/char_classes.h"
#include "xml/text_chunk_source.h"
#include "xml/text_search.h"

namespace Znapi {

enum XmlNodeKind : int {
    NodeEndTag = 0,
    NodeStartTag = 1,        // also an empty element "<name/>"
    NodeText = 2,            // holds a character other than space, tab, LF and CR
    NodeCData = 8,
    NodePi = 16,
    NodeWhitespace = 4,
    NodeComment = 32,
    NodeDoctype = 64,
    NodeMalformed = -1,      // a note was added
    NodeEndOfText = -2,
};

constexpr uint32_t kNodeEmptyElement = 0x10000;
// An end tag whose name is one token and holds no NUL: it closes an open
// element whose name equals it unit for unit, whatever the case rule.
constexpr uint32_t kNodePlainEndTag = 0x20000;

struct NodeInfo {
    int type = NodeEndOfText;
    int32_t start = 0;
    int32_t length = 0;
    uint32_t flags = 0;      // kNodeEmptyElement, kNodePlainEndTag
    std::wstring notes;      // syntax notes of this node
};

// Scans over the text's characters in place, asking the chunk source for
// more only when they run out; positions kept across calls are offsets, so
// that a text that grows (and moves) on a read stays valid.
class NodeScanner {
public:
    // With `more`, the text is streamed: when it runs out, more is read.
    NodeScanner(const std::wstring* text, uint32_t flags, TextChunkSource* more = nullptr);

    void SetPosition(int32_t position) { m_position = position; }
    int32_t Position() const { return m_position; }

    // The next node from the current position; returns its type.
    int NextNode(NodeInfo& info);

    // Steps over text (which holds nothing a parse keeps) to the next tag,
    // and reads it when it is a start tag or an end tag whose whole name is
    // one token free of NUL, complete among the characters read so far:
    // returns NodeStartTag or NodeEndTag, read as NextNode reads it. Else
    // returns NodeText and leaves the position at a node for NextNode.
    int NextPlainTag(NodeInfo& info);

    // The name of the last start or end tag.
    int32_t NameStart() const { return m_nameStart; }
    int32_t NameEnd() const { return m_nameEnd; }
    // The name of the last end tag as a tag tokenizer reads it from after
    // "</": the token that the open names are compared with.
    int32_t EndTagTokenStart() const { return m_tokenStart; }
    int32_t EndTagTokenLength() const { return m_tokenLength; }

private:
    int32_t Offset(const wchar_t* p) const { return static_cast<int32_t>(p - m_data); }
    // True when `p` is at a character; at the end of the characters read so
    // far, reads on first. `p` follows the text when it moves.
    bool HasChar(const wchar_t*& p);
    bool ReadMore(const wchar_t*& p);
    // Moves `p` to the first `a` (or `a` or `b`); false when the text ended.
    bool SeekUnit(const wchar_t*& p, wchar_t a);
    bool SeekEitherUnit(const wchar_t*& p, wchar_t a, wchar_t b);
    // Moves `p` past the characters of `classes`; false when the text ended.
    bool SkipClass(const wchar_t*& p, uint8_t classes);
    // Moves `p` to the first character of `classes`; false when the text ended.
    bool SeekClass(const wchar_t*& p, uint8_t classes);

    void ScanText(const wchar_t*& p, NodeInfo& info);
    void ScanEndTag(const wchar_t*& p, NodeInfo& info);
    void ScanStartTag(const wchar_t*& p, NodeInfo& info);
    const wchar_t* FindStartTagEnd(const wchar_t* p) const;
    bool ScanUntilTerminator(const wchar_t*& p, const wchar_t* terminator, int32_t earliest);
    void ScanDoctype(const wchar_t*& p, NodeInfo& info);
    bool SkipDoctypeMarkup(const wchar_t*& p, NodeInfo& info);
    void Malformed(const wchar_t*& p, NodeInfo& info, const wchar_t* note);
    void Unterminated(const wchar_t*& p, NodeInfo& info, const wchar_t* kind);

    const std::wstring* m_text;
    uint32_t m_flags;
    TextChunkSource* m_more;
    const wchar_t* m_data = nullptr;  // the text's characters as last seen
    const wchar_t* m_end = nullptr;
    int32_t m_position = 0;
    int32_t m_nodeStart = 0;
    int32_t m_nameStart = 0;
    int32_t m_nameEnd = 0;
    int32_t m_tokenStart = 0;
    int32_t m_tokenLength = 0;
};

// Defined here: the parse reads nearly every tag through these.

// The ">" that ends a start tag, from after its name, when it lies among the
// characters read so far; else null, for the search that reads on.
// Between values the marks lie a few units apart: one unit at a time finds
// them soonest.
inline const wchar_t* NodeScanner::FindStartTagEnd(const wchar_t* p) const {
    const wchar_t* q = p;
    const wchar_t* const end = m_end;
    for (;;) {
        while (q < end && *q != L'>' && *q != L'=') ++q;
        if (q == end) return nullptr;
        if (*q == L'>') return q;
        ++q;
        while (q < end && IsXmlBlank(*q)) ++q;
        if (q == end) return nullptr;
        const wchar_t quote = *q;
        if (IsXmlQuote(quote)) {
            q = FindUnit(q + 1, end, quote);  // values may be long
            if (q == end) return nullptr;
            ++q;
        } else {
            while (q < end && !CharIs(*q, CharEndsUnquotedValue)) ++q;
        }
    }
}

// Reads only what is already read and notes nothing, so that a tag it cannot
// take whole is left for NextNode, which reads on and notes what it finds.
inline int NodeScanner::NextPlainTag(NodeInfo& info) {
    m_data = m_text->data();
    m_end = m_data + m_text->size();
    const wchar_t* const end = m_end;
    const wchar_t* open = m_data + m_position;
    // Blanks between tags are few: stepped over one at a time, they need no
    // search.
    while (open < end && IsXmlBlank(*open)) ++open;
    if (open < end && *open != L'<') open = FindUnit(open, end, L'<');
    m_position = Offset(open);
    if (end - open < 3) return NodeText;
    const wchar_t* p = open + 1;
    if (*p == L'/') {
        // "</name>": the name is the token the open names are compared with.
        const wchar_t* const name = ++p;
        while (p < end && !CharIs(*p, CharEndsPlainName)) ++p;
        if (p == name || p == end || *p != L'>') return NodeText;
        m_nameStart = m_tokenStart = Offset(name);
        m_nameEnd = Offset(p);
        m_tokenLength = static_cast<int32_t>(p - name);
        info.type = NodeEndTag;
        info.flags = kNodePlainEndTag;
    } else if (CharIs(*p, CharStartsStartTag)) {
        const wchar_t* const name = p;
        while (p < end && !CharIs(*p, CharEndsName)) ++p;
        if (p == end) return NodeText;
        const wchar_t* const close = FindStartTagEnd(p);
        if (!close) return NodeText;
        m_nameStart = Offset(name);
        m_nameEnd = Offset(p);
        p = close;
        info.type = NodeStartTag;
        info.flags = 0;
        const wchar_t* const slash = p - 1;
        if (slash > open + 1 && *slash == L'/') {
            const wchar_t before = slash[-1];
            if (slash == m_data + m_nameEnd || IsXmlBlank(before) || IsXmlQuote(before)) info.flags = kNodeEmptyElement;
        }
    } else {
        return NodeText;
    }
    ++p;
    info.notes.clear();
    info.start = Offset(open);
    info.length = static_cast<int32_t>(p - open);
    m_nodeStart = info.start;
    m_position = Offset(p);
    return info.type;
}

}  // namespace Znapi
