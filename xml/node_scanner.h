// Cuts a document text into nodes: tags, text, comments, CDATA sections,
// processing instructions and document types.
#pragma once

#include <cstdint>
#include <string>

#include "xml/ascii.h"
#include "xml/text_chunk_source.h"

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

}  // namespace Znapi
