#include "xml/open_tag_stack.h"

#include <algorithm>

#include "xml/ascii.h"
#include "xml/tag_tokenizer.h"

namespace Znapi {

OpenTagStack::OpenTagStack(bool ignoreCase) : m_ignoreCase(ignoreCase), m_openNames(ignoreCase) {
    m_entries.reserve(8);
    m_entries.emplace_back();
}

void OpenTagStack::Push(const wchar_t* name, size_t length, int32_t record) {
    Entry entry;
    entry.name.assign(name, length);
    entry.record = record;
    m_openNames.Add(name, length);
    m_entries.push_back(std::move(entry));
}

void OpenTagStack::Pop() {
    const std::wstring& name = m_entries.back().name;
    m_openNames.Remove(name.data(), name.size());
    m_entries.pop_back();
}

int32_t OpenTagStack::FindClosedBy(const TagTokenizer& endTag) const {
    // An end tag that closes none must not cost a look at every open element.
    if (!m_openNames.MayBeOpen(endTag.TokenData(), static_cast<size_t>(std::max(endTag.TokenLength(), 0)))) {
        return 0;
    }
    int32_t depth = Top();
    while (depth > 0 && !endTag.TokenEquals(m_entries[depth].name.c_str())) --depth;
    return depth;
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
        m_entries.erase(m_entries.begin() + i);
        m_entries.push_back(std::move(moved));
        RelinkBuckets();
        return;
    }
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
