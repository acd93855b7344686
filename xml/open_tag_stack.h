// The names of the elements a streaming write has written, newest on top,
// with how often and how deep each was written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Znapi {

class OpenTagStack {
public:
    struct Entry {
        std::wstring name;
        int32_t count = 1;    // elements of this name in a row
        int32_t level = 1;
        int32_t base = 0;     // entries in use when it was entered
        int32_t bucket = -1;
        int32_t nextInBucket = 0;
    };

    static constexpr int32_t kBucketCount = 23;
    static constexpr int32_t kDeepestLevel = 256;

    OpenTagStack();

    // Index of the top entry; 0 when empty (entry 0 is never used).
    int32_t Top() const { return static_cast<int32_t>(m_entries.size()) - 1; }
    const Entry& At(int32_t index) const { return m_entries[index]; }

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
};

}  // namespace Znapi
