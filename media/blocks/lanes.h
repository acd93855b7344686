// The lane template: sixteen-bit lanes of samples in one register type per
// instruction set, each with the few operations that vector rows need, and
// the moves between lanes and the three line widths (packed 10-bit, 16-bit
// words, bytes) written once over them; the byte lines compile for SSSE3
// only, as the AVX2 lane set has no byte-line moves. The frame transform's
// vector blocks, the shared packed 10-bit rows and the pixel-conversion
// kernels all use it.
//
// A block works on one 128-bit register, or on a 256-bit register whose two
// halves hold two consecutive 128-bit blocks: AVX2 shuffles and unpacks do
// not cross the halves, so the same steps serve both. Every load and store
// of a lane set therefore takes, besides the address, the distance in bytes
// between the two halves' data on that line (unused with one half). The
// functions over registers find their lane set from the register type.
//
// For vector files only, and file-local there (media/blocks/README.md):
// everything lies in an anonymous namespace and is always inlined, and a
// file sees the lane set of its own level only.
#pragma once

#include <tmmintrin.h>
#ifdef __AVX2__
#include <immintrin.h>
#endif

#include <cstdint>
#include <type_traits>
#include <utility>

#include "media/blocks/chunk_stores.h"
#include "media/blocks/packed10_tables.h"

#define ZN_LANES_INLINE [[gnu::always_inline]] inline

namespace Znapi {
namespace Blocks {

#if defined(__SSSE3__) && !defined(__AVX2__)
namespace Ssse3 {
namespace {

struct Lanes {
    using Reg = __m128i;
    static constexpr int kHalves = 1;

    ZN_LANES_INLINE static Reg Load16(const uint8_t* p, int) { return Blocks::Load16(p); }
    ZN_LANES_INLINE static Reg Load8(const uint8_t* p, int) { return Blocks::Load8(p); }
    ZN_LANES_INLINE static void Store10(uint8_t* p, int, Reg v) { StoreLowBytes<10>(p, v); }
    ZN_LANES_INLINE static void Store16(uint8_t* p, int, Reg v) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
    }
    ZN_LANES_INLINE static void Store16Low(uint8_t* p, Reg v) { Store16(p, 0, v); }
    ZN_LANES_INLINE static void Store16High(uint8_t*, Reg) {}
    ZN_LANES_INLINE static void Store8(uint8_t* p, int, Reg v) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v);
    }

    ZN_LANES_INLINE static Reg Table(const int8_t (&bytes)[16]) {
        return _mm_load_si128(reinterpret_cast<const __m128i*>(bytes));
    }
    ZN_LANES_INLINE static Reg Table(const int16_t (&words)[8]) {
        return _mm_load_si128(reinterpret_cast<const __m128i*>(words));
    }
    ZN_LANES_INLINE static Reg Set(int16_t v) { return _mm_set1_epi16(v); }
    ZN_LANES_INLINE static Reg Zero() { return _mm_setzero_si128(); }

    ZN_LANES_INLINE static Reg Shuffle(Reg a, Reg order) { return _mm_shuffle_epi8(a, order); }
    ZN_LANES_INLINE static Reg MulLo(Reg a, Reg b) { return _mm_mullo_epi16(a, b); }
    ZN_LANES_INLINE static Reg MulHi(Reg a, Reg b) { return _mm_mulhi_epi16(a, b); }
    ZN_LANES_INLINE static Reg MulHiUnsigned(Reg a, Reg b) { return _mm_mulhi_epu16(a, b); }
    ZN_LANES_INLINE static Reg ShiftRight(Reg a, int n) { return _mm_srli_epi16(a, n); }
    ZN_LANES_INLINE static Reg ShiftRightSigned(Reg a, int n) { return _mm_srai_epi16(a, n); }
    ZN_LANES_INLINE static Reg ShiftLeft(Reg a, int n) { return _mm_slli_epi16(a, n); }
    ZN_LANES_INLINE static Reg ShiftLeft32(Reg a, int n) { return _mm_slli_epi32(a, n); }
    ZN_LANES_INLINE static Reg And(Reg a, Reg b) { return _mm_and_si128(a, b); }
    ZN_LANES_INLINE static Reg Or(Reg a, Reg b) { return _mm_or_si128(a, b); }
    ZN_LANES_INLINE static Reg Add(Reg a, Reg b) { return _mm_add_epi16(a, b); }
    ZN_LANES_INLINE static Reg Min(Reg a, Reg b) { return _mm_min_epi16(a, b); }
    ZN_LANES_INLINE static Reg Max(Reg a, Reg b) { return _mm_max_epi16(a, b); }
    ZN_LANES_INLINE static Reg UnpackLo8(Reg a, Reg b) { return _mm_unpacklo_epi8(a, b); }
    ZN_LANES_INLINE static Reg UnpackLo16(Reg a, Reg b) { return _mm_unpacklo_epi16(a, b); }
    ZN_LANES_INLINE static Reg UnpackHi16(Reg a, Reg b) { return _mm_unpackhi_epi16(a, b); }
    ZN_LANES_INLINE static Reg UnpackLo32(Reg a, Reg b) { return _mm_unpacklo_epi32(a, b); }
    ZN_LANES_INLINE static Reg UnpackHi32(Reg a, Reg b) { return _mm_unpackhi_epi32(a, b); }
    // Whole registers and 64-bit lanes.
    static constexpr int kBytes = 16;
    ZN_LANES_INLINE static Reg LoadWhole(const uint8_t* p) { return Blocks::Load16(p); }
    ZN_LANES_INLINE static void StoreWhole(uint8_t* p, Reg v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
    ZN_LANES_INLINE static void StoreWhole(uint8_t* p, Reg v, const StreamedLines& lines) { Blocks::Store16(p, v, lines); }
    // A streaming store at a 16-byte boundary.
    ZN_LANES_INLINE static void Stream(uint8_t* p, Reg v) { _mm_stream_si128(reinterpret_cast<__m128i*>(p), v); }
    ZN_LANES_INLINE static Reg Lanes64(const uint64_t (&v)[2]) {
        return _mm_set_epi64x(static_cast<int64_t>(v[1]), static_cast<int64_t>(v[0]));
    }
    ZN_LANES_INLINE static Reg Set64(uint64_t v) { return _mm_set1_epi64x(static_cast<int64_t>(v)); }
    ZN_LANES_INLINE static Reg ShiftRight64(Reg a, int n) { return _mm_srli_epi64(a, n); }
    ZN_LANES_INLINE static Reg ShiftLeft64(Reg a, int n) { return _mm_slli_epi64(a, n); }
    // The second 64-bit lane shifted right by n, the first kept.
    ZN_LANES_INLINE static Reg ShiftRightSecond64(Reg a, int n) {
        return _mm_castpd_si128(_mm_move_sd(_mm_castsi128_pd(_mm_srli_epi64(a, n)), _mm_castsi128_pd(a)));
    }
    ZN_LANES_INLINE static Reg AndNot(Reg a, Reg b) { return _mm_andnot_si128(a, b); }
    ZN_LANES_INLINE static Reg UnpackLo64(Reg a, Reg b) { return _mm_unpacklo_epi64(a, b); }
    ZN_LANES_INLINE static Reg UnpackHi64(Reg a, Reg b) { return _mm_unpackhi_epi64(a, b); }
    ZN_LANES_INLINE static Reg PackUnsigned(Reg a, Reg b) { return _mm_packus_epi16(a, b); }
    // What a load kBytes bytes before (or after) the register's would give,
    // with zeros for the bytes beyond the register's own.
    template <int kBytes>
    ZN_LANES_INLINE static Reg Earlier(Reg a) {
        return _mm_slli_si128(a, kBytes);
    }
    template <int kBytes>
    ZN_LANES_INLINE static Reg Later(Reg a) {
        return _mm_srli_si128(a, kBytes);
    }
};

}  // namespace
}  // namespace Ssse3
#endif

#ifdef __AVX2__
namespace Avx2 {
namespace {

// No AVX2 row reads or writes byte lines: the lane set has no 8-byte loads
// and stores nor byte packing, and ReadEight and WriteEight take bytes at
// SSSE3 only.
struct Lanes {
    using Reg = __m256i;
    static constexpr int kHalves = 2;

    ZN_LANES_INLINE static Reg Halves(__m128i low, __m128i high) {
        return _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
    }
    ZN_LANES_INLINE static __m128i Low(Reg v) { return _mm256_castsi256_si128(v); }
    ZN_LANES_INLINE static __m128i High(Reg v) { return _mm256_extracti128_si256(v, 1); }

    ZN_LANES_INLINE static Reg Load16(const uint8_t* p, int half) {
        return Halves(Blocks::Load16(p), Blocks::Load16(p + half));
    }
    ZN_LANES_INLINE static void Store10(uint8_t* p, int half, Reg v) {
        StoreLowBytes<10>(p, Low(v));
        StoreLowBytes<10>(p + half, High(v));
    }
    ZN_LANES_INLINE static void Store16(uint8_t* p, int half, Reg v) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), Low(v));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + half), High(v));
    }
    ZN_LANES_INLINE static void Store16Low(uint8_t* p, Reg v) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), Low(v));
    }
    ZN_LANES_INLINE static void Store16High(uint8_t* p, Reg v) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), High(v));
    }

    ZN_LANES_INLINE static Reg Table(const int8_t (&bytes)[16]) {
        return _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(bytes)));
    }
    ZN_LANES_INLINE static Reg Table(const int16_t (&words)[8]) {
        return _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(words)));
    }
    ZN_LANES_INLINE static Reg Set(int16_t v) { return _mm256_set1_epi16(v); }
    ZN_LANES_INLINE static Reg Zero() { return _mm256_setzero_si256(); }

    ZN_LANES_INLINE static Reg Shuffle(Reg a, Reg order) { return _mm256_shuffle_epi8(a, order); }
    ZN_LANES_INLINE static Reg MulLo(Reg a, Reg b) { return _mm256_mullo_epi16(a, b); }
    ZN_LANES_INLINE static Reg MulHi(Reg a, Reg b) { return _mm256_mulhi_epi16(a, b); }
    ZN_LANES_INLINE static Reg MulHiUnsigned(Reg a, Reg b) { return _mm256_mulhi_epu16(a, b); }
    ZN_LANES_INLINE static Reg ShiftRight(Reg a, int n) { return _mm256_srli_epi16(a, n); }
    ZN_LANES_INLINE static Reg ShiftRightSigned(Reg a, int n) { return _mm256_srai_epi16(a, n); }
    ZN_LANES_INLINE static Reg ShiftLeft(Reg a, int n) { return _mm256_slli_epi16(a, n); }
    ZN_LANES_INLINE static Reg And(Reg a, Reg b) { return _mm256_and_si256(a, b); }
    ZN_LANES_INLINE static Reg Or(Reg a, Reg b) { return _mm256_or_si256(a, b); }
    ZN_LANES_INLINE static Reg Add(Reg a, Reg b) { return _mm256_add_epi16(a, b); }
    ZN_LANES_INLINE static Reg Min(Reg a, Reg b) { return _mm256_min_epi16(a, b); }
    ZN_LANES_INLINE static Reg Max(Reg a, Reg b) { return _mm256_max_epi16(a, b); }
    ZN_LANES_INLINE static Reg UnpackLo16(Reg a, Reg b) { return _mm256_unpacklo_epi16(a, b); }
    ZN_LANES_INLINE static Reg UnpackHi16(Reg a, Reg b) { return _mm256_unpackhi_epi16(a, b); }
    ZN_LANES_INLINE static Reg UnpackLo32(Reg a, Reg b) { return _mm256_unpacklo_epi32(a, b); }
    ZN_LANES_INLINE static Reg UnpackHi32(Reg a, Reg b) { return _mm256_unpackhi_epi32(a, b); }
    // Whole registers and 64-bit lanes.
    static constexpr int kBytes = 32;
    ZN_LANES_INLINE static Reg LoadWhole(const uint8_t* p) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    }
    ZN_LANES_INLINE static void StoreWhole(uint8_t* p, Reg v) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
    }
    // Streaming stores at a 16-byte boundary: one at a 32-byte boundary,
    // else one for each half.
    ZN_LANES_INLINE static void Stream(uint8_t* p, Reg v) {
        if ((reinterpret_cast<uintptr_t>(p) & 31) == 0) {
            _mm256_stream_si256(reinterpret_cast<__m256i*>(p), v);
        } else {
            _mm_stream_si128(reinterpret_cast<__m128i*>(p), Low(v));
            _mm_stream_si128(reinterpret_cast<__m128i*>(p + 16), High(v));
        }
    }
    // One streaming store where the lines hold all 32 bytes, else each half
    // on its own.
    ZN_LANES_INLINE static void StoreWhole(uint8_t* p, Reg v, const StreamedLines& lines) {
        if (lines.Hold(p, 32)) {
            _mm256_stream_si256(reinterpret_cast<__m256i*>(p), v);
        } else {
            Blocks::Store16(p, Low(v), lines);
            Blocks::Store16(p + 16, High(v), lines);
        }
    }
    ZN_LANES_INLINE static Reg Lanes64(const uint64_t (&v)[4]) {
        return _mm256_set_epi64x(static_cast<int64_t>(v[3]), static_cast<int64_t>(v[2]), static_cast<int64_t>(v[1]),
                                 static_cast<int64_t>(v[0]));
    }
    ZN_LANES_INLINE static Reg Set64(uint64_t v) { return _mm256_set1_epi64x(static_cast<int64_t>(v)); }
    ZN_LANES_INLINE static Reg ShiftRight64(Reg a, int n) { return _mm256_srli_epi64(a, n); }
    ZN_LANES_INLINE static Reg ShiftLeft64(Reg a, int n) { return _mm256_slli_epi64(a, n); }
    // The second 64-bit lane of each half shifted right by n, the first kept.
    ZN_LANES_INLINE static Reg ShiftRightSecond64(Reg a, int n) {
        return _mm256_srlv_epi64(a, _mm256_set_epi64x(n, 0, n, 0));
    }
    ZN_LANES_INLINE static Reg AndNot(Reg a, Reg b) { return _mm256_andnot_si256(a, b); }
    ZN_LANES_INLINE static Reg UnpackLo64(Reg a, Reg b) { return _mm256_unpacklo_epi64(a, b); }
    ZN_LANES_INLINE static Reg UnpackHi64(Reg a, Reg b) { return _mm256_unpackhi_epi64(a, b); }
    // The same byte moves across the whole register (below 16 bytes): the
    // half that the bytes cross from, next to the register, then a byte
    // shift within halves.
    template <int kBytes>
    ZN_LANES_INLINE static Reg Earlier(Reg a) {
        return _mm256_alignr_epi8(a, _mm256_permute2x128_si256(a, a, 0x08), 16 - kBytes);
    }
    template <int kBytes>
    ZN_LANES_INLINE static Reg Later(Reg a) {
        return _mm256_alignr_epi8(_mm256_permute2x128_si256(a, a, 0x81), a, kBytes);
    }
};

}  // namespace
}  // namespace Avx2

namespace {

// Loads and stores of whole 256-bit registers, for AVX2 rows that do not
// work in halves.
ZN_LANES_INLINE __m256i Load32(const uint8_t* p) { return Avx2::Lanes::LoadWhole(p); }

// The 16 bytes at `low` in the lower half, those at `high` in the upper.
ZN_LANES_INLINE __m256i LoadHalves(const uint8_t* low, const uint8_t* high) {
    return Avx2::Lanes::Halves(Load16(low), Load16(high));
}

ZN_LANES_INLINE __m256i BothHalves(__m128i v) { return _mm256_broadcastsi128_si256(v); }
ZN_LANES_INLINE __m128i LowHalf(__m256i v) { return Avx2::Lanes::Low(v); }
ZN_LANES_INLINE __m128i HighHalf(__m256i v) { return Avx2::Lanes::High(v); }

// An ordinary unaligned store.
ZN_LANES_INLINE void Store32(uint8_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }

// 32-byte stores: non-temporal on aligned lines, as two 16-byte halves where
// the line is aligned to 16 bytes only.
enum class Alignment { None, Sixteen, ThirtyTwo };

ZN_LANES_INLINE Alignment AlignmentOf(const uint8_t* p) {
    const auto address = reinterpret_cast<uintptr_t>(p);
    if ((address & 31) == 0) return Alignment::ThirtyTwo;
    return (address & 15) == 0 ? Alignment::Sixteen : Alignment::None;
}

ZN_LANES_INLINE void Store32(uint8_t* p, __m256i v, Alignment alignment) {
    switch (alignment) {
        case Alignment::ThirtyTwo:
            _mm256_stream_si256(reinterpret_cast<__m256i*>(p), v);
            break;
        case Alignment::Sixteen:
            _mm_stream_si128(reinterpret_cast<__m128i*>(p), LowHalf(v));
            _mm_stream_si128(reinterpret_cast<__m128i*>(p + 16), HighHalf(v));
            break;
        case Alignment::None:
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
            break;
    }
}

// The same within a loop's streamed lines (chunk_stores.h): cached stores
// outside them.
ZN_LANES_INLINE void Store32(uint8_t* p, __m256i v, Alignment alignment, const StreamedLines& lines) {
    Store32(p, v, lines.HoldAll(p, 32) ? alignment : Alignment::None);
}

}  // namespace
#endif

namespace {

// Sample widths of a line.
enum class Width { Bits8, Bits10, Bits16 };

// Bits of one sample on a line of that width.
constexpr int SampleBits(Width width) { return width == Width::Bits8 ? 8 : width == Width::Bits10 ? 10 : 16; }

// Bytes of eight samples: what one register half reads or writes.
constexpr int EightSamplesBytes(Width width) { return SampleBits(width); }

// Lane bytes in the order: the even lanes, then the odd ones.
alignas(16) constexpr int8_t kEvenLanesFirst[16] = {0, 1, 4, 5, 8, 9, 12, 13, 2, 3, 6, 7, 10, 11, 14, 15};

// The lane set of a register type: the one of the file's own level.
#if defined(__SSSE3__) && !defined(__AVX2__)
ZN_LANES_INLINE Ssse3::Lanes LanesFor(__m128i) { return {}; }
#endif
#ifdef __AVX2__
ZN_LANES_INLINE Avx2::Lanes LanesFor(__m256i) { return {}; }
#endif
template <class Reg>
using LanesOf = decltype(LanesFor(std::declval<Reg>()));

// Eight samples of two packed groups (the first ten bytes of each half)
// lifted to bits 6-15 of their lanes, in the lane order given; bits 0-5 hold
// neighbours' bits. A shuffle brings the two bytes that hold a sample into
// its lane, a multiply by a power of two moves the sample to the top.
template <class Reg>
ZN_LANES_INLINE Reg LiftedSamples(Reg bytes, const LaneOrder& order) {
    using V = LanesOf<Reg>;
    return V::MulLo(V::Shuffle(bytes, V::Table(order.pick)), V::Table(order.scale));
}

// The same samples at the bottom of their lanes.
template <class Reg>
ZN_LANES_INLINE Reg Samples(Reg bytes, const LaneOrder& order) {
    return LanesOf<Reg>::ShiftRight(LiftedSamples(bytes, order), 6);
}

template <class Reg>
ZN_LANES_INLINE Reg LowTenBits(Reg words) {
    using V = LanesOf<Reg>;
    return V::And(words, V::Set(0x3FF));
}

// Eight samples of four groups, read from two registers as `order` says,
// lifted to bits 6-15 of their lanes.
template <class Reg>
ZN_LANES_INLINE Reg LiftedSamples(Reg first, Reg second, const SplitLaneOrder& order) {
    using V = LanesOf<Reg>;
    const Reg words = V::Or(V::Shuffle(first, V::Table(order.pickFirst)), V::Shuffle(second, V::Table(order.pickSecond)));
    return V::MulLo(words, V::Table(order.scale));
}

// Four registers of eight samples by run place (kRunPlaces: pairs of the
// same place), rearranged so that register j holds the eight samples of
// place j in order.
template <class Reg>
ZN_LANES_INLINE void TransposeRunPlaces(Reg v[4]) {
    using V = LanesOf<Reg>;
    const Reg places01Low = V::UnpackLo32(v[0], v[1]);
    const Reg places23Low = V::UnpackHi32(v[0], v[1]);
    const Reg places01High = V::UnpackLo32(v[2], v[3]);
    const Reg places23High = V::UnpackHi32(v[2], v[3]);
    v[0] = V::UnpackLo64(places01Low, places01High);
    v[1] = V::UnpackHi64(places01Low, places01High);
    v[2] = V::UnpackLo64(places23Low, places23High);
    v[3] = V::UnpackHi64(places23Low, places23High);
}

// The inverse for four streams: eight samples of each of a, b, c and d to
// 32 samples in runs of four d b c a, in four registers.
template <class Reg>
ZN_LANES_INLINE void InterleaveRunPlaces(Reg a, Reg b, Reg c, Reg d, Reg out[4]) {
    using V = LanesOf<Reg>;
    const Reg db = V::UnpackLo16(d, b);
    const Reg ca = V::UnpackLo16(c, a);
    const Reg dbHigh = V::UnpackHi16(d, b);
    const Reg caHigh = V::UnpackHi16(c, a);
    out[0] = V::UnpackLo32(db, ca);
    out[1] = V::UnpackHi32(db, ca);
    out[2] = V::UnpackLo32(dbHigh, caHigh);
    out[3] = V::UnpackHi32(dbHigh, caHigh);
}

// Eight samples below 1024 in 16-bit lanes to two packed groups in the low
// ten bytes of each half (the rest zero), as kGroupsLsbFirst or
// kGroupsMsbFirst says: a multiply moves each sample to its place in the
// group's bytes and two shuffles gather the bytes.
template <class Reg>
ZN_LANES_INLINE Reg PackedGroups(Reg samples, const ByteGather& gather) {
    using V = LanesOf<Reg>;
    const Reg shifted = V::MulLo(samples, V::Table(kGroupScales));
    return V::Or(V::Shuffle(shifted, V::Table(gather.low)), V::Shuffle(shifted, V::Table(gather.high)));
}

template <class Reg>
ZN_LANES_INLINE Reg PackedLsbFirst(Reg samples) {
    return PackedGroups(samples, kGroupsLsbFirst);
}

// Four V210 words (twelve samples) in each half to the 15 packed bytes that
// hold them, byte 15 zero. Each 64-bit lane takes the 30 bits of its low
// word and those of its high word above them (stream bits 0-59 and 60-119);
// the second lane then moves up by the four bits that its first byte shares
// with the first.
template <class Reg>
ZN_LANES_INLINE Reg V210ToGroups(Reg words) {
    using V = LanesOf<Reg>;
    struct Masks {
        uint64_t lanes[V::kBytes / 8];
    };
    // The first 64-bit lane of each half.
    static constexpr Masks kFirstOfHalves = [] {
        Masks masks{};
        for (int i = 0; i < V::kBytes / 8; i += 2) masks.lanes[i] = ~uint64_t{0};
        return masks;
    }();
    const Reg lanes = V::Or(V::And(words, V::Set64(kThreeSamples)),
                            V::And(V::ShiftRight64(words, 2), V::Set64(kThreeSamples << 30)));
    const Reg first = V::And(lanes, V::Lanes64(kFirstOfHalves.lanes));
    const Reg second = V::Shuffle(V::ShiftLeft64(lanes, 4), V::Table(kV210SecondLaneBytes));
    return V::Or(first, second);
}

// Packed bytes to V210 words: in each half, `lanes` holds stream bytes 0-7
// in its first 64-bit lane and bytes 7-14 in its second (the order of
// kPackedToV210Lanes). The second lane moves down four bits to start at
// stream bit 60; each lane then splits into two words of 30 bits.
template <class Reg>
ZN_LANES_INLINE Reg V210WordsOfLanes(Reg lanes) {
    using V = LanesOf<Reg>;
    const Reg aligned = V::ShiftRightSecond64(lanes, 4);
    return V::Or(V::And(aligned, V::Set64(kThreeSamples)),
                 V::And(V::ShiftLeft64(aligned, 2), V::Set64(kThreeSamples << 32)));
}

// The 15 packed bytes (of 16 loaded) in each half to four V210 words.
template <class Reg>
ZN_LANES_INLINE Reg GroupsToV210(Reg bytes) {
    using V = LanesOf<Reg>;
    return V210WordsOfLanes(V::Shuffle(bytes, V::Table(kPackedToV210Lanes)));
}

// Pair swaps as bit moves: every bit of a pair's first sample takes the bit
// ten places further on, every bit of its second sample the bit ten places
// back. Each 64-bit lane of a register gets the stream ten bits on from its
// own bits shifted right by ten and those of a window two bytes on shifted
// left by six (the two give the same bits where both reach), and ten bits
// back likewise; masks pick between the two.
template <class V>
struct PairWindows {
    typename V::Reg here, next2, back2;
};

template <class V>
ZN_LANES_INLINE typename V::Reg SwappedPairs(const PairWindows<V>& w, typename V::Reg firstOfPairs) {
    using Reg = typename V::Reg;
    const Reg next = V::Or(V::ShiftRight64(w.here, 10), V::ShiftLeft64(w.next2, 6));
    const Reg previous = V::Or(V::ShiftLeft64(w.here, 10), V::ShiftRight64(w.back2, 6));
    return V::Or(V::And(firstOfPairs, next), V::AndNot(firstOfPairs, previous));
}

// The windows of the register at p, loaded: reads from p - 2 to p + V::kBytes + 1.
template <class V>
ZN_LANES_INLINE PairWindows<V> WindowsAt(const uint8_t* p) {
    return {V::LoadWhole(p), V::LoadWhole(p + 2), V::LoadWhole(p - 2)};
}

// The same for the first register of a line, which reads nothing before p,
// and for the last one, which reads nothing after its bytes: zeros stand in
// for the stream beyond the line, whose bits the masks drop.
template <class V>
ZN_LANES_INLINE PairWindows<V> WindowsAtLineStart(const uint8_t* p) {
    const typename V::Reg here = V::LoadWhole(p);
    return {here, V::LoadWhole(p + 2), V::template Earlier<2>(here)};
}

template <class V>
ZN_LANES_INLINE PairWindows<V> WindowsAtLineEnd(const uint8_t* p) {
    const typename V::Reg here = V::LoadWhole(p);
    return {here, V::template Later<2>(here), V::LoadWhole(p - 2)};
}

// The bits of the pairs' first samples in a register that starts m bytes
// past a pair boundary, by m % 5 (two pairs take five bytes).
template <class V>
struct FirstOfPairMasks {
    alignas(32) uint64_t lanes[5][V::kBytes / 8];
};

template <class V>
constexpr FirstOfPairMasks<V> kFirstOfPairs = [] {
    FirstOfPairMasks<V> masks{};
    for (int m = 0; m < 5; ++m) {
        for (int i = 0; i < V::kBytes / 8; ++i) masks.lanes[m][i] = FirstOfPairBits(8 * m + 64 * i);
    }
    return masks;
}();

template <class V>
ZN_LANES_INLINE typename V::Reg FirstOfPairsAt(int64_t offset) {
    return V::LoadWhole(reinterpret_cast<const uint8_t*>(kFirstOfPairs<V>.lanes[offset % 5]));
}

// Register k of a run of five, from a pair boundary.
template <class V, int k>
ZN_LANES_INLINE typename V::Reg FirstOfPairsInRun() {
    return V::Lanes64(kFirstOfPairs<V>.lanes[V::kBytes * k % 5]);
}

// The pair swap of the first `bytes` bytes of a packed 10-bit line (whole
// groups) from a group boundary, in registers of V: runs of five registers
// (a period of the pairs' places), then single registers, and the last one
// or two ending where the line and the windows' reach end, over bytes that
// the ones before wrote already (with the same values). A run is loaded
// whole before it is stored: a destination that lies a multiple of 4096
// bytes from the source would otherwise hold each load back behind the store
// before it, whose address looks the same to the processor. The lines below
// the last two registers stream. Converts nothing, and returns 0, below one
// run and the two bytes that its windows reach past it; else returns
// `bytes`.
template <class V>
ZN_LANES_INLINE int64_t SwapPairsLine(const uint8_t* src, uint8_t* dst, int64_t bytes) {
    using Reg = typename V::Reg;
    constexpr int kRunBytes = 5 * V::kBytes;
    constexpr int kReach = 2;
    if (bytes < kRunBytes + kReach) return 0;
    const StreamedLines lines(dst, dst + bytes - V::kBytes - kReach);
    auto run = [&](int64_t at, auto lineStart) {
        const uint8_t* p = src + at;
        PairWindows<V> first;
        if constexpr (decltype(lineStart)::value) {
            first = WindowsAtLineStart<V>(p);
        } else {
            first = WindowsAt<V>(p);
        }
        Reg v[5];
        v[0] = SwappedPairs<V>(first, FirstOfPairsInRun<V, 0>());
        v[1] = SwappedPairs<V>(WindowsAt<V>(p + V::kBytes), FirstOfPairsInRun<V, 1>());
        v[2] = SwappedPairs<V>(WindowsAt<V>(p + 2 * V::kBytes), FirstOfPairsInRun<V, 2>());
        v[3] = SwappedPairs<V>(WindowsAt<V>(p + 3 * V::kBytes), FirstOfPairsInRun<V, 3>());
        v[4] = SwappedPairs<V>(WindowsAt<V>(p + 4 * V::kBytes), FirstOfPairsInRun<V, 4>());
        if (lines.HoldAll(dst + at, kRunBytes)) {
            for (int k = 0; k < 5; ++k) V::Stream(dst + at + k * V::kBytes, v[k]);
        } else {
            for (int k = 0; k < 5; ++k) V::StoreWhole(dst + at + k * V::kBytes, v[k], lines);
        }
    };
    run(0, std::true_type{});
    int64_t done = kRunBytes;
    for (; bytes - done >= kRunBytes + kReach; done += kRunBytes) run(done, std::false_type{});
    for (; bytes - done >= V::kBytes + kReach; done += V::kBytes) {
        V::StoreWhole(dst + done, SwappedPairs<V>(WindowsAt<V>(src + done), FirstOfPairsAt<V>(done)), lines);
    }
    if (done < bytes) {
        // Up to V::kBytes + 1 bytes remain: one more register that ends
        // where the windows' reach allows, where the last does not cover them.
        if (bytes - done > V::kBytes) {
            const int64_t next = bytes - V::kBytes - kReach;
            V::StoreWhole(dst + next, SwappedPairs<V>(WindowsAt<V>(src + next), FirstOfPairsAt<V>(next)));
        }
        const int64_t last = bytes - V::kBytes;
        V::StoreWhole(dst + last, SwappedPairs<V>(WindowsAtLineEnd<V>(src + last), FirstOfPairsAt<V>(last)));
    }
    return bytes;
}

// Eight packed 10-bit samples from a group boundary (16 bytes read of the
// 10 that hold them), one a lane, in the lane order given.
template <class V>
ZN_LANES_INLINE typename V::Reg UnpackEight10(const uint8_t* p, int half, const LaneOrder& order = kSamplesInOrder) {
    return Samples(V::Load16(p, half), order);
}

// Eight lanes below 1024 to the ten packed bytes at the start of each half.
template <class V>
ZN_LANES_INLINE typename V::Reg PackEight10(typename V::Reg lanes) {
    return PackedLsbFirst(lanes);
}

// Eight samples of a line of width W as 10-bit values, one a lane: 16-bit
// words cut to their low ten bits, bytes shifted left by 2. A packed line
// is read 16 bytes at a time, six past its eight samples.
template <class V, Width W>
ZN_LANES_INLINE typename V::Reg ReadEight(const uint8_t* p, int half) {
    if constexpr (W == Width::Bits10) {
        return UnpackEight10<V>(p, half);
    } else if constexpr (W == Width::Bits16) {
        return V::And(V::Load16(p, half), V::Set(0x3FF));
    } else {
        return V::ShiftLeft(V::UnpackLo8(V::Load8(p, half), V::Zero()), 2);
    }
}

// Whether a block's stores may reach past its own bytes on a line: they
// may where a later block of the same call writes those bytes again, the
// last block stores exactly its bytes.
using Spill = std::true_type;
using Exact = std::false_type;

// Eight 10-bit lanes to a line of width W (bytes take the value shifted
// right by 2). A packed chunk of ten bytes is stored with a 16-byte store
// where the block may spill.
template <class V, Width W, class Stores = Exact>
ZN_LANES_INLINE void WriteEight(uint8_t* p, int half, typename V::Reg lanes, Stores = {}) {
    if constexpr (W == Width::Bits10) {
        if constexpr (Stores::value) {
            V::Store16(p, half, PackEight10<V>(lanes));
        } else {
            V::Store10(p, half, PackEight10<V>(lanes));
        }
    } else if constexpr (W == Width::Bits16) {
        V::Store16(p, half, lanes);
    } else {
        V::Store8(p, half, V::PackUnsigned(V::ShiftRight(lanes, 2), V::Zero()));
    }
}

// kChunks sets of eight 10-bit lanes to consecutive packed chunks of ten
// bytes at p (each half's at p and p + half). Spilling stores go in
// ascending addresses, so that each overwrites the spill of the one before.
template <class V, int kChunks, class Stores = Exact>
ZN_LANES_INLINE void WriteChunks10(uint8_t* p, int half, const typename V::Reg (&lanes)[kChunks], Stores = {}) {
    if constexpr (Stores::value) {
        typename V::Reg packed[kChunks];
        for (int c = 0; c < kChunks; ++c) packed[c] = PackEight10<V>(lanes[c]);
        for (int c = 0; c < kChunks; ++c) V::Store16Low(p + 10 * c, packed[c]);
        for (int c = 0; c < kChunks; ++c) V::Store16High(p + half + 10 * c, packed[c]);
    } else {
        for (int c = 0; c < kChunks; ++c) V::Store10(p + 10 * c, half, PackEight10<V>(lanes[c]));
    }
}

// The even samples of two packed groups in lanes 0-3, the odd ones in
// lanes 4-7 (a sample's two bytes and its scale as in kSamplesInOrder).
constexpr LaneOrder kEvenSamplesFirst = {{0, 1, 2, 3, 5, 6, 7, 8, 1, 2, 3, 4, 6, 7, 8, 9},
                                                 {64, 4, 64, 4, 16, 1, 16, 1}};

// Sixteen packed 10-bit samples from a group boundary (20 bytes; the loads
// read six more) to the even ones and the odd ones, in order.
template <class V>
ZN_LANES_INLINE void UnpackSixteenEvenOdd(const uint8_t* p, int half, typename V::Reg& even, typename V::Reg& odd) {
    const auto first = UnpackEight10<V>(p, half, kEvenSamplesFirst);
    const auto second = UnpackEight10<V>(p + 10, half, kEvenSamplesFirst);
    even = V::UnpackLo64(first, second);
    odd = V::UnpackHi64(first, second);
}

// Sixteen samples in lanes 0-7 of a and b to the even ones and the odd ones.
template <class V>
ZN_LANES_INLINE void SplitEvenOdd(typename V::Reg a, typename V::Reg b, typename V::Reg& even,
                                  typename V::Reg& odd) {
    const auto order = V::Table(kEvenLanesFirst);
    const auto x = V::Shuffle(a, order);
    const auto y = V::Shuffle(b, order);
    even = V::UnpackLo64(x, y);
    odd = V::UnpackHi64(x, y);
}

}  // namespace
}  // namespace Blocks
}  // namespace Znapi
