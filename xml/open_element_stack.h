// The elements open during a parse, innermost on top, with their names as
// ranges of the document text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "xml/open_name_counts.h"

namespace Znapi {

class OpenElementStack {
public:
    // Empties the stack for a parse; names compare as end tags compare them
    // under IgnoreCase when `ignoreCase`.
    void Reset(bool ignoreCase);

    // Index of the top entry; 0 when empty (entry 0 is never used).
    int32_t Top() const { return static_cast<int32_t>(m_entries.size()) - 1; }
    int32_t Record(int32_t depth) const { return m_entries[depth].record; }
    // Where the start tag of the element open at `depth` begins.
    int32_t Start(int32_t depth) const { return m_entries[depth].start; }
    // The name of the element open at `depth`, from `text`.
    std::wstring Name(const wchar_t* text, int32_t depth) const;

    void Push(int32_t record, int32_t start, int32_t nameStart, int32_t nameLength) {
        m_entries.push_back(Entry{record, start, nameStart, nameLength});
    }
    void Pop(const wchar_t* text) {
        if (m_counted == Top()) Uncount(text);
        m_entries.pop_back();
    }

    // True when the top's name is the token unit for unit.
    bool TopNameIs(const wchar_t* text, int32_t tokenStart, int32_t tokenLength) const {
        const Entry& top = m_entries.back();
        if (top.nameLength != tokenLength) return false;
        const wchar_t* const name = text + top.nameStart;
        const wchar_t* const token = text + tokenStart;
        for (int32_t i = 0; i < tokenLength; ++i) {
            if (name[i] != token[i]) return false;
        }
        return true;
    }

    // The innermost depth whose name the end-tag token closes (compared as
    // TagTokenizer::TokenEquals compares), or 0.
    int32_t FindClosedBy(const wchar_t* text, int32_t tokenStart, int32_t tokenLength);

private:
    // What closing an element needs, so that closing it reads nothing of its
    // record, written long before in a deep document.
    struct Entry {
        int32_t record;
        int32_t start;
        int32_t nameStart;
        int32_t nameLength;
    };

    // Takes the top's name out of the counts before it is popped.
    void Uncount(const wchar_t* text);
    bool Closes(const wchar_t* text, int32_t depth, const wchar_t* token, int32_t tokenLength) const;

    std::vector<Entry> m_entries;
    bool m_ignoreCase = false;
    // Counts of the names of entries 1 to m_counted. Nearly every end tag
    // closes the top, so they are brought up to date only when one does not:
    // then they tell at once whether any open element is closed at all.
    OpenNameCounts m_openNames{false};
    int32_t m_counted = 0;
};

}  // namespace Znapi
