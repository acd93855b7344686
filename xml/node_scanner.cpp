#include "xml/node_scanner.h"

#include "xml/result_notes.h"

namespace Znapi {
namespace {

bool EndsName(wchar_t c) {
    return IsXmlBlank(c) || c == L'/' || c == L'>';
}

bool StartsStartTag(wchar_t c) {
    return (c >= L'A' && c <= L'Z') || c == L':' || c == L'_' || c > L'`';
}

bool IsQuote(wchar_t c) {
    return c == L'"' || c == L'\'';
}

}  // namespace

NodeScanner::NodeScanner(const std::wstring* text, uint32_t flags, TextChunkSource* more)
    : m_text(text), m_flags(flags), m_more(more) {}

// True when the character at `position` exists; a streamed text is read on
// first. The scanner keeps its positions in members, which move back when
// the source drops characters from the front.
bool NodeScanner::HasChar(int32_t position) {
    while (position >= static_cast<int32_t>(m_text->size())) {
        int32_t dropped = 0;
        if (!m_more || !m_more->ReadNextChunk(&dropped)) return false;
        position -= dropped;
        m_position -= dropped;
        m_cursor -= dropped;
        m_nodeStart -= dropped;
        m_nameStart -= dropped;
        m_nameEnd -= dropped;
    }
    return true;
}

int NodeScanner::NextNode(NodeInfo& info) {
    info.notes.clear();
    info.flags = 0;
    m_nodeStart = m_position;
    m_cursor = m_position;
    if (!HasChar(m_cursor)) {
        info.type = NodeEndOfText;
    } else if (At(m_cursor) != L'<') {
        bool blank = true;
        while (HasChar(m_cursor) && At(m_cursor) != L'<') {
            blank = blank && IsXmlBlank(At(m_cursor));
            ++m_cursor;
        }
        info.type = blank ? NodeWhitespace : NodeText;
    } else if (!HasChar(++m_cursor)) {
        Unterminated(info, L"tag");
    } else {
        const wchar_t c = At(m_cursor);
        if (c == L'/') {
            ScanEndTag(info);
        } else if (StartsStartTag(c)) {
            ScanStartTag(info);
        } else if (c == L'?') {
            info.type = NodePi;
            if (!ScanUntilTerminator(m_cursor + 1, L"?>", 1))
                Unterminated(info, L"processing_instruction");
        } else if (c != L'!') {
            Malformed(info, L"first_tag_syntax");
        } else if (!HasChar(++m_cursor)) {
            Unterminated(info, L"tag");
        } else if (At(m_cursor) == L'-') {
            if (!HasChar(++m_cursor)) {
                Unterminated(info, L"tag");
            } else if (At(m_cursor) != L'-') {
                Malformed(info, L"comment_tag_syntax");
            } else {
                info.type = NodeComment;
                if (!ScanUntilTerminator(m_cursor + 1, L"-->", 2)) Unterminated(info, L"comment");
            }
        } else if (At(m_cursor) == L'[') {
            if (!HasChar(++m_cursor)) {
                Unterminated(info, L"tag");
            } else if (At(m_cursor) != L'C') {
                Malformed(info, L"cdata_section_syntax");
            } else {
                info.type = NodeCData;
                if (!ScanUntilTerminator(m_cursor + 1, L"]]>", 3))
                    Unterminated(info, L"cdata_section");
            }
        } else if (At(m_cursor) == L'D') {
            ScanDoctype(info);
        } else {
            Malformed(info, L"exclamation_tag_syntax");
        }
    }
    info.start = m_nodeStart;
    info.length = m_cursor - m_nodeStart;
    m_position = m_cursor;
    return info.type;
}

int32_t NodeScanner::ScanName(int32_t from) {
    m_cursor = from;
    while (HasChar(m_cursor) && !EndsName(At(m_cursor))) ++m_cursor;
    return m_cursor;
}

void NodeScanner::ScanEndTag(NodeInfo& info) {
    m_nameStart = m_cursor + 1;
    m_nameEnd = ScanName(m_cursor + 1);
    while (HasChar(m_cursor) && At(m_cursor) != L'>') ++m_cursor;
    if (!HasChar(m_cursor)) return Unterminated(info, L"end_tag");
    ++m_cursor;
    info.type = NodeEndTag;
}

void NodeScanner::ScanStartTag(NodeInfo& info) {
    m_nameStart = m_cursor;
    m_nameEnd = ScanName(m_cursor);
    for (;;) {
        if (!HasChar(m_cursor)) return Unterminated(info, L"start_tag");
        const wchar_t c = At(m_cursor);
        if (c == L'>') break;
        ++m_cursor;
        if (c != L'=') continue;
        while (HasChar(m_cursor) && IsXmlBlank(At(m_cursor))) ++m_cursor;
        if (!HasChar(m_cursor)) continue;
        const wchar_t quote = At(m_cursor);
        if (IsQuote(quote)) {
            ++m_cursor;
            while (HasChar(m_cursor) && At(m_cursor) != quote) ++m_cursor;
            if (HasChar(m_cursor)) ++m_cursor;
        } else {
            // An unquoted value runs to a blank or ">", so "x=1/>" keeps its "/".
            while (HasChar(m_cursor) && !IsXmlBlank(At(m_cursor)) && At(m_cursor) != L'>') ++m_cursor;
        }
    }
    const int32_t slash = m_cursor - 1;
    if (slash > m_nodeStart + 1 && At(slash) == L'/') {
        const wchar_t before = At(slash - 1);
        if (slash == m_nameEnd || IsXmlBlank(before) || IsQuote(before)) info.flags |= kNodeEmptyElement;
    }
    ++m_cursor;
    info.type = NodeStartTag;
}

// Finds the ">" that completes `terminator`; the terminator's first character
// may lie as early as `earliest` characters into the node, inside its own
// opening characters.
bool NodeScanner::ScanUntilTerminator(int32_t from, const wchar_t* terminator, int32_t earliest) {
    int32_t extra = 0;
    while (terminator[extra + 1]) ++extra;  // characters before the ">"
    for (m_cursor = from; HasChar(m_cursor); ++m_cursor) {
        if (At(m_cursor) != L'>' || m_cursor - extra < m_nodeStart + earliest) continue;
        bool complete = true;
        for (int32_t i = 0; i < extra && complete; ++i) complete = At(m_cursor - extra + i) == terminator[i];
        if (complete) {
            ++m_cursor;
            return true;
        }
    }
    return false;
}

void NodeScanner::ScanDoctype(NodeInfo& info) {
    info.type = NodeDoctype;
    ++m_cursor;
    while (HasChar(m_cursor)) {
        const wchar_t c = At(m_cursor);
        if (c == L'>') {
            ++m_cursor;
            return;
        }
        if (c != L'<') {
            ++m_cursor;
        } else if (!SkipDoctypeMarkup(info)) {
            return;
        }
    }
    Unterminated(info, L"document_type");
}

// Skips one piece of markup inside a document type, from its "<". False
// when the text ended inside it (the node is then unterminated).
bool NodeScanner::SkipDoctypeMarkup(NodeInfo& info) {
    const int32_t open = m_cursor - m_nodeStart;
    ++m_cursor;
    bool ended;
    if (HasChar(m_cursor) && At(m_cursor) == L'?') {
        ended = ScanUntilTerminator(m_cursor + 1, L"?>", open + 1);
    } else if (HasChar(m_cursor) && At(m_cursor) == L'!') {
        ++m_cursor;
        const wchar_t kind = HasChar(m_cursor) ? At(m_cursor) : L'\0';
        if (kind == L'-' && HasChar(m_cursor + 1) && At(m_cursor + 1) == L'-') {
            ended = ScanUntilTerminator(m_cursor + 2, L"-->", open + 2);
        } else if (kind == L'E' || kind == L'A' || kind == L'N') {
            wchar_t quote = 0;
            while (HasChar(m_cursor) && (quote || At(m_cursor) != L'>')) {
                const wchar_t c = At(m_cursor++);
                if (quote ? c == quote : IsQuote(c)) quote = quote ? 0 : c;
            }
            ended = HasChar(m_cursor);
            if (ended) ++m_cursor;
        } else {
            AddResultNote(info.notes, 0, L"doctype_tag_syntax", nullptr, m_nodeStart, kNoNumber);
            ended = ScanUntilTerminator(m_cursor, L">", 0);
        }
    } else {
        ended = ScanUntilTerminator(m_cursor, L">", 0);
    }
    if (!ended) Unterminated(info, L"document_type");
    return ended;
}

void NodeScanner::Malformed(NodeInfo& info, const wchar_t* note) {
    AddResultNote(info.notes, 0, note, nullptr, m_nodeStart, kNoNumber);
    while (HasChar(m_cursor) && At(m_cursor) != L'>') ++m_cursor;
    if (HasChar(m_cursor)) ++m_cursor;
    info.type = NodeMalformed;
}

void NodeScanner::Unterminated(NodeInfo& info, const wchar_t* kind) {
    AddResultNote(info.notes, NoteTextIsType, L"unterminated_tag_syntax", kind, m_nodeStart, kNoNumber);
    m_cursor = static_cast<int32_t>(m_text->size());
    info.type = NodeMalformed;
}

}  // namespace Znapi
