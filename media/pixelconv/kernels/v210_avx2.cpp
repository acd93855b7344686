// Built for AVX2 (its name says so; see media/blocks/README.md). The shared
// AVX2 V210 blocks, then the baseline line routine for what is left of the
// line.
#include "media/blocks/packed10_avx2.h"
#include "media/blocks/streamed_stores_fence.h"
#include "media/pixelconv/kernels/v210_kernels.h"

namespace Znapi {
namespace PixelConversions {
namespace Avx2 {

// The blocks store non-temporally where the output is aligned: the fence
// orders those stores before the call returns.
int32_t Uyvy10_V210(const PixelConversionJob* job) {
    const Blocks::StreamedStoresFence fence;
    const uint8_t* src = job->in[0].lines[0];
    uint8_t* dstWords = job->out[0].lines[0];
    const int count = job->in[0].numSymbols;
    const int done = Blocks::Avx2::Packed10ToV210(src, dstWords, count);
    Baseline::Packed10ToV210(src + done / 12 * 15, dstWords + done / 12 * 16, count - done);
    return 0;
}

}  // namespace Avx2
}  // namespace PixelConversions
}  // namespace Znapi
