/*
 * Keeps each open element as its record, its start and its name range in the document text, with
 * entry 0 a placeholder so that the top index is the depth. FindClosedBy compares the top first;
 * only when that fails does it count the names pushed since, up to the top, and ask the counts
 * before walking down. Pop uncounts the top only when it was counted, so the counts always cover
 * just entries 1 to m_counted.
 */
#include "xml/open_element_stack.h"

#include "xml/char_classes.h"

namespace Znapi {

void OpenElementStack::Reset(bool ignoreCase) {
    m_entries.clear();
    m_entries.push_back(Entry{0, 0, 0, 0});
    m_ignoreCase = ignoreCase;
    m_openNames.Reset(ignoreCase);
    m_counted = 0;
}

std::wstring OpenElementStack::Name(const wchar_t* text, int32_t depth) const {
    const Entry& entry = m_entries[depth];
    return std::wstring(text + entry.nameStart, entry.nameLength);
}

void OpenElementStack::Uncount(const wchar_t* text) {
    const Entry& entry = m_entries.back();
    m_openNames.Remove(text + entry.nameStart, entry.nameLength);
    --m_counted;
}

bool OpenElementStack::Closes(const wchar_t* text, int32_t depth, const wchar_t* token, int32_t tokenLength) const {
    const Entry& entry = m_entries[depth];
    return TokenMatchesName(token, tokenLength, text + entry.nameStart, entry.nameLength, m_ignoreCase);
}

int32_t OpenElementStack::FindClosedBy(const wchar_t* text, int32_t tokenStart, int32_t tokenLength) {
    const int32_t top = Top();
    if (top == 0) return 0;
    const wchar_t* token = text + tokenStart;
    if (Closes(text, top, token, tokenLength)) return top;
    // An end tag that closes none must not cost a look at every open element.
    for (; m_counted < top; ++m_counted) {
        const Entry& entry = m_entries[m_counted + 1];
        m_openNames.Add(text + entry.nameStart, entry.nameLength);
    }
    // The counts go by hash, so true may come from a collision: the walk below still compares each
    // name.
    if (!m_openNames.MayBeOpen(token, static_cast<size_t>(tokenLength))) return 0;
    int32_t depth = top - 1;
    while (depth > 0 && !Closes(text, depth, token, tokenLength)) --depth;
    return depth;
}

}  // namespace Znapi
