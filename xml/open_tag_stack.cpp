/*
 * Records written element names on a stack whose entries are also chained, by index, into 23
 * buckets keyed by a sum of their units, so that a name recorded before is found without a scan of
 * the whole stack. Every change to the stack's order rebuilds all the chains. Names compare
 * exactly, or with ASCII letters folded, as the flag of the last call says.
 */
#include "xml/open_tag_stack.h"

#include "xml/ascii.h"

namespace Znapi {

OpenTagStack::OpenTagStack() {
    m_entries.reserve(8);
    // Entry 0 is never used, so index 0 can end a bucket chain.
    m_entries.emplace_back();
}

bool OpenTagStack::SameName(const std::wstring& a, const std::wstring& b) const {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (m_ignoreCase ? FoldAscii(a[i]) != FoldAscii(b[i]) : a[i] != b[i]) return false;
    }
    return true;
}

int32_t OpenTagStack::BucketOf(const std::wstring& name) const {
    unsigned hash = 0;
    // The sum ignores order: "ab" and "ba" share a bucket, and SameName tells them apart.
    for (wchar_t c : name) hash += m_ignoreCase ? FoldAscii(c) : c;
    return static_cast<int32_t>(hash % kBucketCount);
}

void OpenTagStack::RelinkBuckets() {
    for (int32_t& head : m_buckets) head = 0;
    for (int32_t i = Top(); i > 0; --i) {
        Entry& entry = m_entries[i];
        entry.bucket = BucketOf(entry.name);
        entry.nextInBucket = m_buckets[entry.bucket];
        m_buckets[entry.bucket] = i;
    }
}

void OpenTagStack::TrackTag(const std::wstring& name, bool ignoreCase) {
    m_ignoreCase = ignoreCase;
    const int32_t top = Top();
    if (top > 0 && SameName(m_entries[top].name, name)) {
        ++m_entries[top].count;
        return;
    }
    for (int32_t i = m_buckets[BucketOf(name)]; i != 0; i = m_entries[i].nextInBucket) {
        if (!SameName(m_entries[i].name, name)) continue;
        Entry moved = std::move(m_entries[i]);
        ++moved.count;
        // Erasing shifts every later index down by one, so the chains are rebuilt rather than
        // patched.
        m_entries.erase(m_entries.begin() + i);
        m_entries.push_back(std::move(moved));
        RelinkBuckets();
        return;
    }
    // At the deepest level the top keeps its level and base and only takes the new name.
    if (top > 0 && m_entries[top].level >= kDeepestLevel) {
        m_entries[top].name = name;
        m_entries[top].count = 1;
        RelinkBuckets();
        return;
    }
    Entry entry;
    entry.name = name;
    entry.level = top > 0 ? m_entries[top].level + 1 : 1;
    entry.base = m_inUse++;
    if (m_entries.size() == m_entries.capacity()) m_entries.reserve(2 * m_entries.size());
    m_entries.push_back(std::move(entry));
    RelinkBuckets();
}

}  // namespace Znapi
