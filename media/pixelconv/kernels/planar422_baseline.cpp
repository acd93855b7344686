/*
 * Splits packed 10-bit 4:2:2 lines into Y, Cb and Cr planes and joins them back without vector
 * code. Each direction has two stages. A fast loop first moves whole five-byte groups as 64-bit
 * words. Cursors then finish the remaining symbols one at a time from where the loop stopped. The
 * kernels only take line pointers from the job and counts from WholeGroups or WholePixels.
 */
#include "media/pixelconv/kernels/planar422_kernels.h"

#include "media/blocks/packed10_scalar.h"
#include "media/pixelconv/kernels/luma_kernels.h"

namespace Znapi {
namespace PixelConversions {
namespace Baseline {

// Four input groups (eight luma, four Cb, four Cr) per step, then the rest
// group by group.
void Uyvy10ToPlanes(const uint8_t* src, uint8_t* y, uint8_t* cb, uint8_t* cr, int groups) {
    int k = 0;
    // Four input groups fill exactly two Y groups, one Cb group and one Cr group, so every store
    // lands on a group boundary. For example, 10 groups run the loop at k = 0 and 4, and the tail
    // does groups 8 and 9.
    for (; groups - k >= 4; k += 4) {
        uint64_t in[4];
        for (int g = 0; g < 4; ++g) in[g] = Blocks::LoadGroup10(src + 5 * (k + g));
        // at(g, i) is symbol i (0 Cb, 1 Y0, 2 Cr, 3 Y1) of loaded group g.
        const auto at = [&](int g, int i) { return Blocks::GroupSample10(in[g], i); };
        Blocks::StoreGroup10(y + 5 * (k / 2), Blocks::Group10(at(0, 1), at(0, 3), at(1, 1), at(1, 3)));
        Blocks::StoreGroup10(y + 5 * (k / 2) + 5, Blocks::Group10(at(2, 1), at(2, 3), at(3, 1), at(3, 3)));
        Blocks::StoreGroup10(cb + 5 * (k / 4), Blocks::Group10(at(0, 0), at(1, 0), at(2, 0), at(3, 0)));
        Blocks::StoreGroup10(cr + 5 * (k / 4), Blocks::Group10(at(0, 2), at(1, 2), at(2, 2), at(3, 2)));
    }
    // k is a multiple of four here, so the tail starts Y at k/2 groups and chroma at k/4 groups,
    // both group boundaries; in reads by absolute symbol index from src.
    const Blocks::AlignedBitReader10 in(src);
    Blocks::Packed10Writer yOut(y + 5 * (k / 2));
    Blocks::Packed10Writer cbOut(cb + 5 * (k / 4));
    Blocks::Packed10Writer crOut(cr + 5 * (k / 4));
    // Each leftover group puts one Cb, two Y and one Cr symbol, in line order.
    for (; k < groups; ++k) {
        cbOut.Put(in.Get(4 * k));
        yOut.Put(in.Get(4 * k + 1));
        crOut.Put(in.Get(4 * k + 2));
        yOut.Put(in.Get(4 * k + 3));
    }
}

// Four pairs (two luma groups, one Cb and one Cr group) per step, then the
// rest pair by pair.
void PlanesToUyvy10(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, uint8_t* dst, int pairs) {
    int k = 0;
    // Pair p of the step takes Cb and Cr sample p and two luma samples from y0 (p 0, 1) or y1 (p
    // 2, 3); for example, p = 3 uses y1 samples 2 and 3.
    for (; pairs - k >= 4; k += 4) {
        const uint64_t y0 = Blocks::LoadGroup10(y + 5 * (k / 2));
        const uint64_t y1 = Blocks::LoadGroup10(y + 5 * (k / 2) + 5);
        const uint64_t b = Blocks::LoadGroup10(cb + 5 * (k / 4));
        const uint64_t r = Blocks::LoadGroup10(cr + 5 * (k / 4));
        for (int p = 0; p < 4; ++p) {
            const uint64_t luma = p < 2 ? y0 : y1;
            Blocks::StoreGroup10(dst + 5 * (k + p), Blocks::Group10(Blocks::GroupSample10(b, p), Blocks::GroupSample10(luma, 2 * (p % 2)),
                                                    Blocks::GroupSample10(r, p), Blocks::GroupSample10(luma, 2 * (p % 2) + 1)));
        }
    }
    // The readers start on group boundaries because k is a multiple of four; each output pair is
    // one five-byte group, at 5k bytes.
    Blocks::Packed10Reader yIn(y + 5 * (k / 2));
    Blocks::Packed10Reader cbIn(cb + 5 * (k / 4));
    Blocks::Packed10Reader crIn(cr + 5 * (k / 4));
    Blocks::Packed10Writer out(dst + 5 * k);
    for (; k < pairs; ++k) {
        out.Put(cbIn.Next());
        out.Put(yIn.Next());
        out.Put(crIn.Next());
        out.Put(yIn.Next());
    }
}

// Whole groups only: a 7-symbol line converts one group and leaves the last three symbols
// unconverted.
int32_t Uyvy10_Yuv422P10(const PixelConversionJob* job) {
    Uyvy10ToPlanes(job->in[0].lines[0], job->out[0].lines[0], job->out[1].lines[0], job->out[2].lines[0],
                   WholeGroups(job->in[0].numSymbols));
    return 0;
}

// The pair count comes from the Y plane's symbol count.
int32_t Yuv422P10_Uyvy10(const PixelConversionJob* job) {
    PlanesToUyvy10(job->in[0].lines[0], job->in[1].lines[0], job->in[2].lines[0], job->out[0].lines[0],
                   WholePixels(job->in[0].numSymbols));
    return 0;
}

}  // namespace Baseline
}  // namespace PixelConversions
}  // namespace Znapi
