// How many open elements an end-tag name could close, so that a parse learns
// that none could without walking every open element: N end tags under N open
// elements that none of them closes would otherwise take N * N comparisons.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace Znapi {

class OpenNameCounts {
public:
    // `ignoreCase`: names compare as TagTokenizer::TokenEquals compares them
    // under IgnoreCase.
    explicit OpenNameCounts(bool ignoreCase) : m_ignoreCase(ignoreCase) {}

    // Forgets every name, for a new parse.
    void Reset(bool ignoreCase) {
        m_ignoreCase = ignoreCase;
        m_counts.clear();
    }

    void Add(const wchar_t* name, size_t length) { Count(name, length, 1); }
    void Remove(const wchar_t* name, size_t length) { Count(name, length, -1); }

    // False when no open name equals the end-tag name `token` by the
    // comparison rule; true when one may (the caller then finds which).
    bool MayBeOpen(const wchar_t* token, size_t length) const;

private:
    void Count(const wchar_t* name, size_t length, int32_t delta);

    bool m_ignoreCase;
    // Keyed by the hash of each comparable form of a name: every start of it
    // that a token can equal.
    std::unordered_map<uint64_t, int32_t> m_counts;
};

}  // namespace Znapi
