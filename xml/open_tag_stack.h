// The names of the elements open during a parse, innermost on top.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "xml/open_name_counts.h"

namespace Znapi {

class TagTokenizer;

class OpenTagStack {
public:
    struct Entry {
        std::wstring name;
        int32_t record = 0;  // the open element's record (parsing)
        // Kept by streaming write (TrackTag):
        int32_t count = 1;    // elements of this name in a row
        int32_t level = 1;
        int32_t base = 0;     // entries in use when it was entered
        int32_t bucket = -1;
        int32_t nextInBucket = 0;
    };

    static constexpr int32_t kBucketCount = 23;
    static constexpr int32_t kDeepestLevel = 256;

    // `ignoreCase`: names compare as end tags compare them under IgnoreCase.
    explicit OpenTagStack(bool ignoreCase = false);

    // Index of the top entry; 0 when empty (entry 0 is never used).
    int32_t Top() const { return static_cast<int32_t>(m_entries.size()) - 1; }
    const Entry& At(int32_t index) const { return m_entries[index]; }

    // Parsing: the open elements' names.
    void Push(const wchar_t* name, size_t length, int32_t record);
    void Pop();
    // The index of the innermost entry whose name the end-tag name that
    // `endTag` holds as its token closes (TagTokenizer::TokenEquals), or 0.
    int32_t FindClosedBy(const TagTokenizer& endTag) const;

    // Streaming write: records the name of the element just written. The
    // same name as the top only counts up; a name recorded before moves to
    // the top and counts up; a new name is pushed one level deeper, or at
    // the deepest level replaces the top.
    void TrackTag(const std::wstring& name, bool ignoreCase);

private:
    bool SameName(const std::wstring& a, const std::wstring& b) const;
    int32_t BucketOf(const std::wstring& name) const;
    void RelinkBuckets();

    std::vector<Entry> m_entries;
    int32_t m_buckets[kBucketCount] = {};
    int32_t m_inUse = 0;
    bool m_ignoreCase = false;
    OpenNameCounts m_openNames;  // of the entries pushed while parsing
};

}  // namespace Znapi
