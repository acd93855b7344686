// Searches over a range of UTF-16 units, eight units per step (SSE2, which
// both targets have), for the long runs of a document: text up to its next
// "<", attribute values up to their quote, markup up to its ">"; and the NUL
// units and bytes that a file's text leaves out. The scalar forms define the
// results; the tests hold the two against each other.
#pragma once

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

namespace Znapi {

// The first unit equal to `a` in [p, end), or end.
inline const wchar_t* FindUnitScalar(const wchar_t* p, const wchar_t* end, wchar_t a) {
    while (p < end && *p != a) ++p;
    return p;
}

// The first unit equal to `a` or `b` in [p, end), or end.
inline const wchar_t* FindEitherUnitScalar(const wchar_t* p, const wchar_t* end, wchar_t a, wchar_t b) {
    while (p < end && *p != a && *p != b) ++p;
    return p;
}

namespace text_search_detail {

inline int FirstSetUnit(int byteMask) {
    return __builtin_ctz(static_cast<unsigned>(byteMask)) >> 1;
}

inline __m128i LoadUnits(const wchar_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

}  // namespace text_search_detail

inline const wchar_t* FindUnit(const wchar_t* p, const wchar_t* end, wchar_t a) {
    using namespace text_search_detail;
    const __m128i va = _mm_set1_epi16(static_cast<short>(a));
    while (end - p >= 8) {
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(LoadUnits(p), va));
        if (mask) return p + FirstSetUnit(mask);
        p += 8;
    }
    return FindUnitScalar(p, end, a);
}

inline const wchar_t* FindEitherUnit(const wchar_t* p, const wchar_t* end, wchar_t a, wchar_t b) {
    using namespace text_search_detail;
    const __m128i va = _mm_set1_epi16(static_cast<short>(a));
    const __m128i vb = _mm_set1_epi16(static_cast<short>(b));
    while (end - p >= 8) {
        const __m128i units = LoadUnits(p);
        const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(units, va), _mm_cmpeq_epi16(units, vb)));
        if (mask) return p + FirstSetUnit(mask);
        p += 8;
    }
    return FindEitherUnitScalar(p, end, a, b);
}

// The NUL units among `count` units.
inline size_t CountNulUnits(const wchar_t* units, size_t count) {
    using namespace text_search_detail;
    const __m128i zero = _mm_setzero_si128();
    size_t nuls = 0;
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(LoadUnits(units + i), zero));
        if (mask) nuls += static_cast<size_t>(__builtin_popcount(static_cast<unsigned>(mask))) / 2;
    }
    for (; i < count; ++i) nuls += units[i] == 0;
    return nuls;
}

// The NUL bytes among `count` bytes.
inline size_t CountNulBytes(const unsigned char* bytes, size_t count) {
    const __m128i zero = _mm_setzero_si128();
    size_t nuls = 0;
    size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi8(block, zero));
        if (mask) nuls += static_cast<size_t>(__builtin_popcount(static_cast<unsigned>(mask)));
    }
    for (; i < count; ++i) nuls += bytes[i] == 0;
    return nuls;
}

// Moves the units other than NUL to the front, in their order, and returns
// how many there are.
inline size_t RemoveNulUnits(wchar_t* units, size_t count) {
    wchar_t* const end = units + count;
    wchar_t* kept = const_cast<wchar_t*>(FindUnit(units, end, L'\0'));
    for (const wchar_t* p = kept; p < end; ++p) {
        if (*p != 0) *kept++ = *p;
    }
    return static_cast<size_t>(kept - units);
}

// The length of a NUL-terminated text. Reads whole aligned 16-byte blocks
// once aligned, so it never reads a page that holds none of the text.
inline size_t TerminatedLength(const wchar_t* text) {
    using namespace text_search_detail;
    const wchar_t* p = text;
    if (reinterpret_cast<uintptr_t>(p) & 1) {  // units that straddle blocks: one at a time
        while (*p) ++p;
        return static_cast<size_t>(p - text);
    }
    while (reinterpret_cast<uintptr_t>(p) & 15) {
        if (*p == 0) return static_cast<size_t>(p - text);
        ++p;
    }
    const __m128i zero = _mm_setzero_si128();
    for (;; p += 8) {
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_load_si128(reinterpret_cast<const __m128i*>(p)), zero));
        if (mask) return static_cast<size_t>(p - text) + FirstSetUnit(mask);
    }
}

}  // namespace Znapi
