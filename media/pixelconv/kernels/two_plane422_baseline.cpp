/*
 * Splits one packed 10-bit 4:2:2 line into a luma line and a chroma line with Cb and Cr
 * alternating, and joins them back, leaving every sample unchanged. Each direction handles two
 * groups' worth in 64-bit words per step and finishes the rest with symbol readers and writers.
 */
#include "media/pixelconv/kernels/two_plane422_kernels.h"

#include "media/blocks/packed10_scalar.h"
#include "media/pixelconv/kernels/planar422_kernels.h"

namespace Znapi {
namespace PixelConversions {
namespace Baseline {

// Two input groups (four luma, four chroma) per step, then a last group.
void Uyvy10ToTwoPlanes(const uint8_t* src, uint8_t* luma, uint8_t* chroma, int groups) {
    int k = 0;
    for (; groups - k >= 2; k += 2) {
        const uint64_t first = Blocks::LoadGroup10(src + 5 * k);
        const uint64_t second = Blocks::LoadGroup10(src + 5 * k + 5);
        // Positions 0 to 3 come from the first group and 4 to 7 from the second.
        const auto at = [&](int i) { return Blocks::GroupSample10(i < 4 ? first : second, i % 4); };
        Blocks::StoreGroup10(luma + 5 * (k / 2), Blocks::Group10(at(1), at(3), at(5), at(7)));
        Blocks::StoreGroup10(chroma + 5 * (k / 2), Blocks::Group10(at(0), at(2), at(4), at(6)));
    }
    // The tail reader starts at the line and is indexed in symbol pairs, so pair i is symbols 2i
    // and 2i + 1 and the tail begins at pair 2k. At most one group remains, which is two pairs;
    // with an even group count the loop below does not run.
    const Blocks::AlignedBitReader10 in(src);
    Blocks::Packed10Writer lumaOut(luma + 5 * (k / 2));
    Blocks::Packed10Writer chromaOut(chroma + 5 * (k / 2));
    for (int i = 2 * k; i < 2 * groups; ++i) {
        chromaOut.Put(in.Get(2 * i));
        lumaOut.Put(in.Get(2 * i + 1));
    }
}

// Four luma and four chroma samples (two output groups) per step, then the
// rest one by one.
void TwoPlanesToUyvy10(const uint8_t* luma, const uint8_t* chroma, uint8_t* dst, int count) {
    int i = 0;
    // Four luma and four chroma symbols make eight output symbols, or two groups, so the output
    // advances 10 bytes per 5 bytes of each input.
    for (; count - i >= 4; i += 4, luma += 5, chroma += 5, dst += 10) {
        const uint64_t y = Blocks::LoadGroup10(luma);
        const uint64_t c = Blocks::LoadGroup10(chroma);
        Blocks::StoreGroup10(dst, Blocks::Group10(Blocks::GroupSample10(c, 0), Blocks::GroupSample10(y, 0), Blocks::GroupSample10(c, 1), Blocks::GroupSample10(y, 1)));
        Blocks::StoreGroup10(dst + 5,
                     Blocks::Group10(Blocks::GroupSample10(c, 2), Blocks::GroupSample10(y, 2), Blocks::GroupSample10(c, 3), Blocks::GroupSample10(y, 3)));
    }
    Blocks::Packed10Reader lumaIn(luma);
    Blocks::Packed10Reader chromaIn(chroma);
    Blocks::Packed10Writer out(dst);
    for (; i < count; ++i) {
        // Each leftover luma symbol follows its chroma symbol, keeping Cb Y Cr Y order.
        out.Put(chromaIn.Next());
        out.Put(lumaIn.Next());
    }
}

int32_t Uyvy10_Yuv422P2_10(const PixelConversionJob* job) {
    // The group count comes from WholeGroups of the input symbol count.
    Uyvy10ToTwoPlanes(job->in[0].lines[0], job->out[0].lines[0], job->out[1].lines[0],
                      WholeGroups(job->in[0].numSymbols));
    return 0;
}

int32_t Yuv422P2_10_Uyvy10(const PixelConversionJob* job) {
    // The count is the luma plane's symbol count, and the chroma plane must hold as many symbols.
    TwoPlanesToUyvy10(job->in[0].lines[0], job->in[1].lines[0], job->out[0].lines[0], job->in[0].numSymbols);
    return 0;
}

}  // namespace Baseline
}  // namespace PixelConversions
}  // namespace Znapi
