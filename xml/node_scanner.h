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

struct NodeInfo {
    int type = NodeEndOfText;
    int32_t start = 0;
    int32_t length = 0;
    uint32_t flags = 0;      // kNodeEmptyElement
    std::wstring notes;      // syntax notes of this node
};

class NodeScanner {
public:
    // With `more`, the text is streamed: when it runs out, more is read.
    NodeScanner(const std::wstring* text, uint32_t flags, TextChunkSource* more = nullptr);

    void SetPosition(int32_t position) { m_position = position; }
    int32_t Position() const { return m_position; }

    // The next node from the current position; returns its type.
    int NextNode(NodeInfo& info);

    // The name of the last start or end tag.
    int32_t NameStart() const { return m_nameStart; }
    int32_t NameEnd() const { return m_nameEnd; }

private:
    bool HasChar(int32_t position);
    wchar_t At(int32_t position) const { return (*m_text)[position]; }
    int32_t ScanName(int32_t from);
    void ScanEndTag(NodeInfo& info);
    void ScanStartTag(NodeInfo& info);
    bool ScanUntilTerminator(int32_t from, const wchar_t* terminator, int32_t earliest);
    void ScanDoctype(NodeInfo& info);
    bool SkipDoctypeMarkup(NodeInfo& info);
    void Malformed(NodeInfo& info, const wchar_t* note);
    void Unterminated(NodeInfo& info, const wchar_t* kind);

    const std::wstring* m_text;
    uint32_t m_flags;
    TextChunkSource* m_more;
    int32_t m_position = 0;
    int32_t m_cursor = 0;     // scanning position inside the current node
    int32_t m_nodeStart = 0;
    int32_t m_nameStart = 0;
    int32_t m_nameEnd = 0;
};

}  // namespace Znapi
