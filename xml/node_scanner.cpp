/*
 * Splits XML text into nodes, one per NextNode call. NextNode starts at m_position and looks at
 * the characters after "<" to choose a scan routine. Each routine leaves `p` just past the node;
 * NextNode then records the node's start and length and moves m_position there. Text may arrive in
 * chunks from a TextChunkSource: the helpers that look for characters call ReadMore at the end,
 * which shifts the stored offsets by what the source dropped. A faulty node comes back as
 * NodeMalformed with a result note, and the next call goes on from where it stopped.
 */
#include "xml/node_scanner.h"

#include "xml/char_classes.h"
#include "xml/result_notes.h"
#include "xml/text_search.h"

namespace Znapi {

NodeScanner::NodeScanner(const std::wstring* text, uint32_t flags, TextChunkSource* more)
    : m_text(text), m_flags(flags), m_more(more) {}

// Reads the next piece of a streamed text. The scanner's offsets move back by
// the characters the source dropped from the front; `p` keeps its place.
bool NodeScanner::ReadMore(const wchar_t*& p) {
    // The offset is taken before the read, because the source may replace the text and m_data is
    // reloaded. `offset - dropped` then finds the same character in the new text.
    const int32_t offset = Offset(p);
    int32_t dropped = 0;
    if (!m_more || !m_more->ReadNextChunk(&dropped)) return false;
    // Each stored offset must be shifted here. A new offset member left off this list would point
    // at the wrong character after a read.
    m_position -= dropped;
    m_nodeStart -= dropped;
    m_nameStart -= dropped;
    m_nameEnd -= dropped;
    m_tokenStart -= dropped;
    m_data = m_text->data();
    m_end = m_data + m_text->size();
    p = m_data + offset - dropped;
    return true;
}

inline bool NodeScanner::HasChar(const wchar_t*& p) {
    while (p >= m_end) {
        if (!ReadMore(p)) return false;
    }
    return true;
}

bool NodeScanner::SeekUnit(const wchar_t*& p, wchar_t a) {
    for (;;) {
        p = FindUnit(p, m_end, a);
        if (p < m_end) return true;
        if (!ReadMore(p)) return false;
    }
}

bool NodeScanner::SeekEitherUnit(const wchar_t*& p, wchar_t a, wchar_t b) {
    for (;;) {
        p = FindEitherUnit(p, m_end, a, b);
        if (p < m_end) return true;
        if (!ReadMore(p)) return false;
    }
}

bool NodeScanner::SkipClass(const wchar_t*& p, uint8_t classes) {
    for (;;) {
        while (p < m_end && CharIs(*p, classes)) ++p;
        if (p < m_end) return true;
        if (!ReadMore(p)) return false;
    }
}

bool NodeScanner::SeekClass(const wchar_t*& p, uint8_t classes) {
    for (;;) {
        while (p < m_end && !CharIs(*p, classes)) ++p;
        if (p < m_end) return true;
        if (!ReadMore(p)) return false;
    }
}

int NodeScanner::NextNode(NodeInfo& info) {
    info.notes.clear();
    info.flags = 0;
    m_data = m_text->data();
    m_end = m_data + m_text->size();
    m_nodeStart = m_position;
    const wchar_t* p = m_data + m_position;
    if (!HasChar(p)) {
        info.type = NodeEndOfText;
    } else if (*p != L'<') {
        ScanText(p, info);
    } else if (!HasChar(++p)) {
        Unterminated(p, info, L"tag");
    } else {
        const wchar_t c = *p;
        if (c == L'/') {
            ScanEndTag(p, info);
        } else if (CharIs(c, CharStartsStartTag)) {
            ScanStartTag(p, info);
        } else if (c == L'?') {
            info.type = NodePi;
            // Earliest 1 lets the "?" of "<?" also serve as the "?" of "?>", so "<?>" is a
            // complete instruction.
            if (!ScanUntilTerminator(++p, L"?>", 1)) Unterminated(p, info, L"processing_instruction");
        } else if (c != L'!') {
            Malformed(p, info, L"first_tag_syntax");
        } else if (!HasChar(++p)) {
            Unterminated(p, info, L"tag");
        } else if (*p == L'-') {
            if (!HasChar(++p)) {
                Unterminated(p, info, L"tag");
            } else if (*p != L'-') {
                Malformed(p, info, L"comment_tag_syntax");
            } else {
                info.type = NodeComment;
                // With earliest 2, "<!-->" already ends, because the dashes of its opening also
                // count as those of "-->".
                if (!ScanUntilTerminator(++p, L"-->", 2)) Unterminated(p, info, L"comment");
            }
        } else if (*p == L'[') {
            if (!HasChar(++p)) {
                Unterminated(p, info, L"tag");
            } else if (*p != L'C') {
                Malformed(p, info, L"cdata_section_syntax");
            } else {
                info.type = NodeCData;
                if (!ScanUntilTerminator(++p, L"]]>", 3)) Unterminated(p, info, L"cdata_section");
            }
        } else if (*p == L'D') {
            ScanDoctype(p, info);
        } else {
            Malformed(p, info, L"exclamation_tag_syntax");
        }
    }
    // The start is read after scanning, because ReadMore may have moved m_nodeStart.
    info.start = m_nodeStart;
    info.length = Offset(p) - m_nodeStart;
    m_position = Offset(p);
    return info.type;
}

// From a character other than "<": whitespace when only blanks come before
// the next "<" or the end.
void NodeScanner::ScanText(const wchar_t*& p, NodeInfo& info) {
    // SkipClass fails only at the end of the text, so blanks that run to the end are whitespace
    // too. Before a "<", `p` stays on it for the next call.
    if (!SkipClass(p, CharBlank) || *p == L'<') {
        info.type = NodeWhitespace;
        return;
    }
    info.type = NodeText;
    SeekUnit(p, L'<');
}

void NodeScanner::ScanEndTag(const wchar_t*& p, NodeInfo& info) {
    m_nameStart = Offset(++p);
    SeekClass(p, CharEndsName);
    m_nameEnd = Offset(p);
    if (!SeekUnit(p, L'>')) return Unterminated(p, info, L"end_tag");
    // The token after "</", blanks skipped: it ends at the ">" at the latest.
    const wchar_t* token = m_data + m_nameStart;
    while (IsXmlBlank(*token)) ++token;
    // Offsets rather than pointers are kept for the name and token, so that a later ReadMore can
    // shift them.
    m_tokenStart = Offset(token);
    m_tokenLength = static_cast<int32_t>(TokenEnd(token, p + 1) - token);
    ++p;
    info.type = NodeEndTag;
}

// The tag ends at the first ">" outside a quoted value. A quote opens a value
// only after "=" (blanks between); an unquoted value runs to a blank or ">",
// so "x=1/>" keeps its "/".
void NodeScanner::ScanStartTag(const wchar_t*& p, NodeInfo& info) {
    m_nameStart = Offset(p);
    SeekClass(p, CharEndsName);
    m_nameEnd = Offset(p);
    // When FindStartTagEnd gives null, the loop below walks the attributes, reading more text as
    // needed, so that a ">" inside a quoted value does not end the tag.
    const wchar_t* const close = FindStartTagEnd(p);
    if (close) {
        p = close;
    } else {
        for (;;) {
            if (!SeekEitherUnit(p, L'>', L'=')) return Unterminated(p, info, L"start_tag");
            if (*p == L'>') break;
            ++p;
            // SkipClass fails at the end of the text. `continue` then reaches SeekEitherUnit,
            // which reports the tag as unterminated.
            if (!SkipClass(p, CharBlank)) continue;
            const wchar_t quote = *p;
            if (IsXmlQuote(quote)) {
                if (SeekUnit(++p, quote)) ++p;
            } else {
                SeekClass(p, CharEndsUnquotedValue);
            }
        }
    }
    const int32_t slash = Offset(p) - 1;
    // "<a/>", "<a />" and "<a x='1'/>" are empty elements; in "<a x=1/>" the "/" follows "1" and
    // belongs to the value. Requiring the slash beyond the first name character keeps m_data[slash
    // - 1] inside the node.
    if (slash > m_nodeStart + 1 && m_data[slash] == L'/') {
        const wchar_t before = m_data[slash - 1];
        if (slash == m_nameEnd || IsXmlBlank(before) || IsXmlQuote(before)) info.flags |= kNodeEmptyElement;
    }
    ++p;
    info.type = NodeStartTag;
}

// Finds the ">" that completes `terminator`, from `p`; the terminator's first
// character may lie as early as `earliest` characters into the node, inside
// its own opening characters.
bool NodeScanner::ScanUntilTerminator(const wchar_t*& p, const wchar_t* terminator, int32_t earliest) {
    int32_t extra = 0;
    while (terminator[extra + 1]) ++extra;  // characters before the ">"
    for (;; ++p) {
        if (!SeekUnit(p, L'>')) return false;
        const int32_t first = Offset(p) - extra;
        // A ">" too early to complete the terminator is skipped, and the loop's ++p moves past it.
        if (first < m_nodeStart + earliest) continue;
        bool complete = true;
        for (int32_t i = 0; i < extra && complete; ++i) complete = m_data[first + i] == terminator[i];
        if (complete) {
            ++p;
            return true;
        }
    }
}

void NodeScanner::ScanDoctype(const wchar_t*& p, NodeInfo& info) {
    info.type = NodeDoctype;
    ++p;
    while (SeekEitherUnit(p, L'>', L'<')) {
        if (*p == L'>') {
            ++p;
            return;
        }
        if (!SkipDoctypeMarkup(p, info)) return;
    }
    Unterminated(p, info, L"document_type");
}

// Skips one piece of markup inside a document type, from its "<". False
// when the text ended inside it (the node is then unterminated).
bool NodeScanner::SkipDoctypeMarkup(const wchar_t*& p, NodeInfo& info) {
    // This offset is relative to the node, so `earliest` can refer to this inner "<". A "<?"
    // inside the document type may then end with a "?>" that shares its "?".
    const int32_t open = Offset(p) - m_nodeStart;
    ++p;
    bool ended;
    if (HasChar(p) && *p == L'?') {
        ended = ScanUntilTerminator(++p, L"?>", open + 1);
    } else if (HasChar(p) && *p == L'!') {
        ++p;
        const wchar_t kind = HasChar(p) ? *p : L'\0';
        const wchar_t* next = p + 1;
        // `next` is passed to HasChar instead of p + 1 so that a rebase from reading more is kept,
        // and p is rebuilt from it.
        const bool secondDash = kind == L'-' && HasChar(next) && *next == L'-';
        p = next - 1;  // the read may have moved the text
        if (secondDash) {
            p += 2;
            ended = ScanUntilTerminator(p, L"-->", open + 2);
        } else if (kind == L'E' || kind == L'A' || kind == L'N') {
            wchar_t quote = 0;
            // Declarations starting "E", "A" or "N" run to the first ">" outside quotes. `quote`
            // holds the open quote character, or 0 when none is open.
            while (HasChar(p) && (quote || *p != L'>')) {
                const wchar_t c = *p++;
                if (quote ? c == quote : IsXmlQuote(c)) quote = quote ? 0 : c;
            }
            ended = HasChar(p);
            if (ended) ++p;
        } else {
            // Any other "<!" inside a document type gets a syntax note but is still skipped to its
            // ">", so the document type goes on.
            AddResultNote(info.notes, 0, L"doctype_tag_syntax", nullptr, m_nodeStart, kNoNumber);
            ended = ScanUntilTerminator(p, L">", 0);
        }
    } else {
        ended = ScanUntilTerminator(p, L">", 0);
    }
    if (!ended) Unterminated(p, info, L"document_type");
    return ended;
}

void NodeScanner::Malformed(const wchar_t*& p, NodeInfo& info, const wchar_t* note) {
    AddResultNote(info.notes, 0, note, nullptr, m_nodeStart, kNoNumber);
    // Skipping through the next ">" lets the following call resume after the bad tag instead of at
    // the same "<".
    if (SeekUnit(p, L'>')) ++p;
    info.type = NodeMalformed;
}

void NodeScanner::Unterminated(const wchar_t*& p, NodeInfo& info, const wchar_t* kind) {
    AddResultNote(info.notes, NoteTextIsType, L"unterminated_tag_syntax", kind, m_nodeStart, kNoNumber);
    // An unterminated node takes the rest of the text, so m_position lands at the end.
    p = m_end;
    info.type = NodeMalformed;
}

}  // namespace Znapi
