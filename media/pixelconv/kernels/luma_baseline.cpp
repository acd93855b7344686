#include "media/pixelconv/kernels/luma_kernels.h"

#include "media/blocks/packed10_scalar.h"

namespace Znapi {
namespace PixelConversions {
namespace Baseline {

// Four pixels (two input groups, one output group) per step, then the rest
// one by one.
void Uyvy10ToLuma(const uint8_t* src, uint8_t* dst, int pixels) {
    int i = 0;
    for (; pixels - i >= 4; i += 4) {
        const uint64_t first = Blocks::LoadGroup10(src + 10 * (i / 4));
        const uint64_t second = Blocks::LoadGroup10(src + 10 * (i / 4) + 5);
        Blocks::StoreGroup10(dst + 5 * (i / 4), Blocks::Group10(Blocks::GroupSample10(first, 1), Blocks::GroupSample10(first, 3),
                                                Blocks::GroupSample10(second, 1), Blocks::GroupSample10(second, 3)));
    }
    const Blocks::AlignedBitReader10 in(src);
    Blocks::Packed10Writer out(dst + 5 * (i / 4));
    for (; i < pixels; ++i) out.Put(in.Get(2 * i + 1));
}

// Four luma symbols (one input group, two output groups) per step, then the
// rest one by one.
void LumaToUyvy10(const uint8_t* src, uint8_t* dst, int count) {
    int i = 0;
    for (; count - i >= 4; i += 4, src += 5, dst += 10) {
        const uint64_t luma = Blocks::LoadGroup10(src);
        Blocks::StoreGroup10(dst, Blocks::Group10(kNeutralChroma, Blocks::GroupSample10(luma, 0), kNeutralChroma, Blocks::GroupSample10(luma, 1)));
        Blocks::StoreGroup10(dst + 5, Blocks::Group10(kNeutralChroma, Blocks::GroupSample10(luma, 2), kNeutralChroma,
                                      Blocks::GroupSample10(luma, 3)));
    }
    Blocks::Packed10Reader in(src);
    Blocks::Packed10Writer out(dst);
    for (; i < count; ++i) {
        out.Put(kNeutralChroma);
        out.Put(in.Next());
    }
}

int32_t Uyvy10_Y10(const PixelConversionJob* job) {
    Uyvy10ToLuma(job->in[0].lines[0], job->out[0].lines[0], WholePixels(job->in[0].numSymbols));
    return 0;
}

int32_t Y10_Uyvy10(const PixelConversionJob* job) {
    LumaToUyvy10(job->in[0].lines[0], job->out[0].lines[0], job->in[0].numSymbols);
    return 0;
}

}  // namespace Baseline
}  // namespace PixelConversions
}  // namespace Znapi
