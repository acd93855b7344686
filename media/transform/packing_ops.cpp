// MxTransform: packing and bit-depth conversions between 8-bit, packed 10-bit
// and 16-bit 4:2:2 samples.
//
// Width counts samples (two per pixel). Conversions that keep the sample
// order take any count; those that swap or build pixel pairs take whole pairs.
// Narrowing from 16-bit words keeps the low ten bits of each sample, so no
// sample spills into its neighbours.
#include <emmintrin.h>

#include <cstring>

#include "media/transform/mx_transform.h"
#include "media/transform/packed10_sse2.h"
#include "media/transform/plane_lines.h"
#include "media/transform/unpack10_lines.h"
#include "media/transform/unpack10_to8.h"

namespace Znapi {
namespace Qlx1_0 {
namespace {

int NonNegative(int n) { return n > 0 ? n : 0; }

unsigned Word(const uint8_t* line, int index) { return LoadLe16(line + 2 * index); }

__m128i Load4(const uint8_t* p) {
    int32_t v;
    std::memcpy(&v, p, 4);
    return _mm_cvtsi32_si128(v);
}

__m128i Load8(const uint8_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }

// Two samples at the cursor, the line ending after the second.
void WritePair10(Packed10Cursor& at, unsigned first, unsigned second) {
    WriteSample10Ending(at, first);
    at.Advance(1);
    WriteSample10Ending(at, second);
    at.Advance(1);
}

// Luma and chroma planes of 16-bit samples, pixel by pixel, into one stream:
// chroma sample p, luma sample p, chroma p + 1, luma p + 1, ...
void InterleavePlanesToPacked10(const uint8_t* luma, const uint8_t* chroma, Packed10Cursor out,
                                int pixels) {
    int p = 0;
    for (; p < pixels && !out.AtGroupStart(); ++p) WritePair10(out, Word(chroma, p), Word(luma, p));
    for (; pixels - p >= 4; p += 4, out.byte += 10) {
        PackEightWords10(_mm_unpacklo_epi16(Load8(chroma + 2 * p), Load8(luma + 2 * p)), out.byte);
    }
    for (; pixels - p >= 2; p += 2, out.byte += 5) {
        StoreGroup10(out.byte, Group10(Word(chroma, p), Word(luma, p), Word(chroma, p + 1),
                                       Word(luma, p + 1)));
    }
    for (; p < pixels; ++p) WritePair10(out, Word(chroma, p), Word(luma, p));
}

void PackLine16To10(const uint8_t* src, Packed10Cursor out, int samples) {
    int j = 0;
    for (; j < samples && !out.AtGroupStart(); ++j, out.Advance(1)) {
        WriteSample10Ending(out, Word(src, j));
    }
    for (; samples - j >= 8; j += 8, out.byte += 10) {
        PackEightWords10(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 2 * j)), out.byte);
    }
    for (; samples - j >= 4; j += 4, out.byte += 5) {
        StoreGroup10(out.byte,
                     Group10(Word(src, j), Word(src, j + 1), Word(src, j + 2), Word(src, j + 3)));
    }
    for (; j < samples; ++j, out.Advance(1)) WriteSample10Ending(out, Word(src, j));
}

// Bytes per line: the top eight of the ten bits of words first, first + step,
// first + 2 * step ... of the source line.
void NarrowWordLines(const MxPlaneDescr& src, const MxPlaneDescr& dst, int bytes, int step,
                     int first) {
    PlaneLines in(src), out(dst);
    for (int i = 0; i < dst.NumLines; ++i) {
        for (int j = 0; j < bytes; ++j) {
            out.Line()[j] = static_cast<uint8_t>(Word(in.Line(), step * j + first) >> 2);
        }
        in.Next(2 * static_cast<ptrdiff_t>(step) * bytes);
        out.Next(bytes);
    }
}

// Y0 Cb Y1 Cr, top eight bits of each, from whole pixel pairs.
void Unpack10ToYuyv8Line(Packed10Cursor src, uint8_t* dst, int pairs) {
    auto onePair = [&](int p) {
        const unsigned cb = ReadSample10(src);
        src.Advance(1);
        dst[2 * p] = static_cast<uint8_t>(ReadSample10(src) >> 2);
        dst[2 * p + 1] = static_cast<uint8_t>(cb >> 2);
        src.Advance(1);
    };
    int p = 0;
    for (; p < pairs && !src.AtGroupStart(); ++p) onePair(p);
    // A block reads 13 bytes: at least 11 samples (six pairs) must remain.
    for (; pairs - p >= 6; p += 4, src.byte += 10) NarrowTwoGroups10<1>(src.byte, dst + 2 * p);
    for (; pairs - p >= 2; p += 2, src.byte += 5) {
        const uint64_t group = LoadGroup10(src.byte);
        const uint32_t bytes = (group >> 12 & 0xFF) | (group >> 2 & 0xFF) << 8 |
                               (group >> 32 & 0xFF) << 16 | (group >> 22 & 0xFF) << 24;
        std::memcpy(dst + 2 * p, &bytes, 4);
    }
    for (; p < pairs; ++p) onePair(p);
}

void StoreGroupMsbFirst(uint8_t* dst, uint64_t lsbGroup) {
    const uint64_t msb = static_cast<uint64_t>(GroupSample10(lsbGroup, 0)) << 30 |
                         GroupSample10(lsbGroup, 1) << 20 | GroupSample10(lsbGroup, 2) << 10 |
                         GroupSample10(lsbGroup, 3);
    // The forty bits at the top of a 64-bit number, its bytes reversed: byte 0
    // holds bits 39-32.
    StoreGroup10(dst, __builtin_bswap64(msb << 24));
}

void LsbToMsbLine(Packed10Cursor src, Packed10Cursor dst, int samples) {
    auto oneSample = [&]() {
        WriteSample10MsbEnding(dst, ReadSample10(src));
        src.Advance(1);
        dst.Advance(1);
    };
    int j = 0;
    // Whole groups need both streams at a group boundary at once, which
    // happens only where they stand at the same place in their groups.
    if (src.bit == dst.bit) {
        for (; j < samples && !src.AtGroupStart(); ++j) oneSample();
        for (; samples - j >= 4; j += 4, src.byte += 5, dst.byte += 5) {
            StoreGroupMsbFirst(dst.byte, LoadGroup10(src.byte));
        }
    }
    for (; j < samples; ++j) oneSample();
}

}  // namespace

void MxTransform::Yuv422P16ToUyvy10(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst) {
    // Whole groups only: a pixel left over at the end of a line is not written.
    const int groups = NonNegative(dst.Width) / 4;
    PlaneLines luma(src[0]), cb(src[1]), cr(src[2]), out(dst);
    for (int i = 0; i < dst.NumLines; ++i) {
        int g = 0;
        // Cb and Cr side by side, then with the luma: Cb Y Cr Y.
        for (; groups - g >= 2; g += 2) {
            const __m128i chroma =
                _mm_unpacklo_epi16(Load4(cb.Line() + 2 * g), Load4(cr.Line() + 2 * g));
            PackEightWords10(_mm_unpacklo_epi16(chroma, Load8(luma.Line() + 4 * g)),
                             out.Line() + 5 * g);
        }
        for (; g < groups; ++g) {
            StoreGroup10(out.Line() + 5 * g,
                         Group10(Word(cb.Line(), g), Word(luma.Line(), 2 * g), Word(cr.Line(), g),
                                 Word(luma.Line(), 2 * g + 1)));
        }
        luma.Next(4 * groups);
        cb.Next(2 * groups);
        cr.Next(2 * groups);
        out.Next(5 * groups);
    }
}

void MxTransform::Yuv422P2_16ToUyvy10(const std::vector<MxPlaneDescr>& src,
                                      const MxPlaneDescr& dst) {
    const int pixels = NonNegative(dst.Width) / 2;
    PlaneLines luma(src[0]), chroma(src[1]);
    Packed10Lines out(dst);
    for (int i = 0; i < dst.NumLines; ++i) {
        InterleavePlanesToPacked10(luma.Line(), chroma.Line(), out.Line(), pixels);
        luma.Next(2 * pixels);
        chroma.Next(2 * pixels);
        out.Next(2 * pixels);
    }
}

void MxTransform::Uyvy10ToYuyv8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const int pairs = NonNegative(src.Width) / 2;
    Packed10Lines in(src);
    PlaneLines out(dst);
    for (int i = 0; i < dst.NumLines; ++i) {
        Unpack10ToYuyv8Line(in.Line(), out.Line(), pairs);
        in.Next(2 * pairs);
        out.Next(2 * pairs);
    }
}

void MxTransform::Uyvy10ToYuyv16(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    Unpack10To16Lines(src, dst, SampleOrder::PairsSwapped, nullptr);
}

void MxTransform::Uyvy16ToY8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    // Dst.Width counts luma samples: the second word of each pair.
    NarrowWordLines(src, dst, NonNegative(dst.Width), 2, 1);
}

void MxTransform::Uyvy16ToUyvy8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    NarrowWordLines(src, dst, NonNegative(src.Width), 1, 0);
}

void MxTransform::Uyvy16ToUyvy10(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const int samples = NonNegative(src.Width);
    PlaneLines in(src);
    Packed10Lines out(dst);
    for (int i = 0; i < dst.NumLines; ++i) {
        PackLine16To10(in.Line(), out.Line(), samples);
        in.Next(2 * static_cast<ptrdiff_t>(samples));
        out.Next(samples);
    }
}

void MxTransform::Uyvy10ToUyvy8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const int samples = NonNegative(src.Width);
    Packed10Lines in(src);
    PlaneLines out(dst);
    for (int i = 0; i < dst.NumLines; ++i) {
        Unpack10To8(out.Line(), in.Line().byte, samples, in.Line().bit);
        in.Next(samples);
        out.Next(samples);
    }
}

void MxTransform::Uyvy10ToUyvy16(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    Unpack10To16Lines(src, dst, SampleOrder::Kept, nullptr);
}

void MxTransform::Uyvy10LsbToMsb(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const int samples = NonNegative(src.Width);
    Packed10Lines in(src), out(dst);
    for (int i = 0; i < dst.NumLines; ++i) {
        LsbToMsbLine(in.Line(), out.Line(), samples);
        in.Next(samples);
        out.Next(samples);
    }
}

void MxTransform::Uyvy10ToYuyv10(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    // Whole groups only: a pair left over at the end of a line is not written.
    constexpr uint64_t kFirstOfPairs = 0x3FF | 0x3FFull << 20;
    const int groups = NonNegative(src.Width) / 4;
    const __m128i firstOfPairs = _mm_set1_epi64x(kFirstOfPairs);
    PlaneLines in(src), out(dst);
    for (int i = 0; i < dst.NumLines; ++i) {
        int g = 0;
        // A block reads 13 bytes: three groups must remain.
        for (; groups - g >= 3; g += 2) {
            const __m128i lanes = LoadTwoGroups10(in.Line() + 5 * g);
            StoreTwoGroups10(out.Line() + 5 * g,
                             _mm_or_si128(_mm_slli_epi64(_mm_and_si128(lanes, firstOfPairs), 10),
                                          _mm_and_si128(_mm_srli_epi64(lanes, 10), firstOfPairs)));
        }
        for (; g < groups; ++g) {
            const uint64_t group = LoadGroup10(in.Line() + 5 * g);
            StoreGroup10(out.Line() + 5 * g,
                         (group & kFirstOfPairs) << 10 | (group >> 10 & kFirstOfPairs));
        }
        in.Next(5 * groups);
        out.Next(5 * groups);
    }
}

}  // namespace Qlx1_0
}  // namespace Znapi
