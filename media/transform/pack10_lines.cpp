#include "media/transform/pack10_lines.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>

#include "media/blocks/packed10_sse2.h"
#include "media/transform/line_prefetch.h"
#include "media/transform/plane_lines.h"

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
void WritePair10(Blocks::Packed10Cursor& at, unsigned first, unsigned second) {
    Blocks::WriteSample10Ending(at, first);
    at.Advance(1);
    Blocks::WriteSample10Ending(at, second);
    at.Advance(1);
}

// Luma and chroma planes of 16-bit samples, pixel by pixel, into one stream:
// chroma sample p, luma sample p, chroma p + 1, luma p + 1, ...
void InterleavePlanesToPacked10(const uint8_t* luma, const uint8_t* chroma, Blocks::Packed10Cursor out,
                                int pixels, TwoPlanesBlockRun run) {
    auto twoPixels = [&](int p) {
        Blocks::StoreGroup10(out.byte, Blocks::Group10(Word(chroma, p), Word(luma, p), Word(chroma, p + 1),
                                       Word(luma, p + 1)));
        out.byte += 5;
    };
    int p = 0;
    for (; p < pixels && !out.AtGroupStart(); ++p) WritePair10(out, Word(chroma, p), Word(luma, p));
    if (run != nullptr && p < pixels) {
        for (int g = UnitsBeforeAlignedStores(out.byte, 5); g > 0 && pixels - p >= 2; --g) {
            twoPixels(p);
            p += 2;
        }
        const int converted = run(luma + 2 * p, chroma + 2 * p, out.byte, pixels - p);
        p += converted;
        out.byte += converted / 2 * 5;
    }
    for (; pixels - p >= 4; p += 4, out.byte += 10) {
        Blocks::PackEightWords10(_mm_unpacklo_epi16(Load8(chroma + 2 * p), Load8(luma + 2 * p)), out.byte);
    }
    for (; pixels - p >= 2; p += 2) twoPixels(p);
    for (; p < pixels; ++p) WritePair10(out, Word(chroma, p), Word(luma, p));
}

void PackLine16To10(const uint8_t* src, Blocks::Packed10Cursor out, int samples, BlockRun run) {
    auto oneGroup = [&](int j) {
        Blocks::StoreGroup10(out.byte,
                     Blocks::Group10(Word(src, j), Word(src, j + 1), Word(src, j + 2), Word(src, j + 3)));
        out.byte += 5;
    };
    int j = 0;
    for (; j < samples && !out.AtGroupStart(); ++j, out.Advance(1)) {
        Blocks::WriteSample10Ending(out, Word(src, j));
    }
    if (run != nullptr && j < samples) {
        for (int g = UnitsBeforeAlignedStores(out.byte, 5); g > 0 && samples - j >= 4; --g) {
            oneGroup(j);
            j += 4;
        }
        const int converted = run(src + 2 * j, out.byte, samples - j);
        j += converted;
        out.byte += converted / 4 * 5;
    }
    for (; samples - j >= 8; j += 8, out.byte += 10) {
        Blocks::PackEightWords10(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 2 * j)), out.byte);
    }
    for (; samples - j >= 4; j += 4) oneGroup(j);
    for (; j < samples; ++j, out.Advance(1)) Blocks::WriteSample10Ending(out, Word(src, j));
}

// Group g of a line: Cb g, Y 2g, Cr g, Y 2g + 1.
void PackPlanarGroup(const uint8_t* luma, const uint8_t* cb, const uint8_t* cr, uint8_t* out,
                     int g) {
    Blocks::StoreGroup10(out + 5 * g,
                 Blocks::Group10(Word(cb, g), Word(luma, 2 * g), Word(cr, g), Word(luma, 2 * g + 1)));
}

}  // namespace

void PackThreePlanes16To10Line(const uint8_t* luma, const uint8_t* cb, const uint8_t* cr, uint8_t* out,
                         int groups, ThreePlanesBlockRun run) {
    int g = 0;
    if (run != nullptr) {
        for (int head = UnitsBeforeAlignedStores(out, 5); head > 0 && g < groups; --head, ++g) {
            PackPlanarGroup(luma, cb, cr, out, g);
        }
        g += run(luma + 4 * g, cb + 2 * g, cr + 2 * g, out + 5 * g, 2 * (groups - g)) / 2;
    }
    // Cb and Cr side by side, then with the luma: Cb Y Cr Y.
    for (; groups - g >= 2; g += 2) {
        const __m128i chroma = _mm_unpacklo_epi16(Load4(cb + 2 * g), Load4(cr + 2 * g));
        Blocks::PackEightWords10(_mm_unpacklo_epi16(chroma, Load8(luma + 4 * g)), out + 5 * g);
    }
    for (; g < groups; ++g) PackPlanarGroup(luma, cb, cr, out, g);
}

void Pack16To10Lines(const MxPlaneDescr& src, const MxPlaneDescr& dst, BlockRun run) {
    const int samples = NonNegative(src.Width);
    PlaneLines in(src);
    Packed10Lines out(dst);
    // The start of the next line is asked for before this line's work: a
    // line that does not continue the one before (a view of half a frame
    // line) would otherwise begin on misses while the processor's own
    // prefetch learns the new stream.
    const ptrdiff_t lineStart = std::min<ptrdiff_t>(2 * static_cast<ptrdiff_t>(samples), 1024);
    for (int i = 0; i < dst.NumLines; ++i) {
        const uint8_t* line = in.Line();
        in.Next(2 * static_cast<ptrdiff_t>(samples));
        if (i + 1 < dst.NumLines) {
            const uint8_t* next = in.Line();
            PrefetchLines(&next, 1, lineStart);
        }
        PackLine16To10(line, out.Line(), samples, run);
        out.Next(samples);
    }
}

void PackTwoPlanes16To10Lines(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst,
                              TwoPlanesBlockRun run) {
    const int pixels = NonNegative(dst.Width) / 2;
    PlaneLines luma(src[0]), chroma(src[1]);
    Packed10Lines out(dst);
    for (int i = 0; i < dst.NumLines; ++i) {
        InterleavePlanesToPacked10(luma.Line(), chroma.Line(), out.Line(), pixels, run);
        luma.Next(2 * pixels);
        chroma.Next(2 * pixels);
        out.Next(2 * pixels);
    }
}

void PackThreePlanes16To10Lines(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst,
                                ThreePlanesBlockRun run) {
    // Whole groups only: a pixel left over at the end of a line is not written.
    const int groups = NonNegative(dst.Width) / 4;
    PlaneLines luma(src[0]), cb(src[1]), cr(src[2]), out(dst);
    for (int i = 0; i < dst.NumLines; ++i) {
        PackThreePlanes16To10Line(luma.Line(), cb.Line(), cr.Line(), out.Line(), groups, run);
        luma.Next(4 * groups);
        cb.Next(2 * groups);
        cr.Next(2 * groups);
        out.Next(5 * groups);
    }
}

}  // namespace Qlx1_0
}  // namespace Znapi
