// Built for SSE4.1 (its name says so; see media/blocks/README.md). The V210
// blocks are the shared SSSE3 ones (an SSE4.1 processor runs them); the
// baseline line routines finish each line.
#include "media/blocks/packed10_ssse3.h"
#include "media/blocks/streamed_stores_fence.h"
#include "media/pixelconv/kernels/v210_kernels.h"

namespace Znapi {
namespace PixelConversions {
namespace Sse41 {
namespace {

void Packed10ToV210(const uint8_t* src, uint8_t* dstWords, int count) {
    const int done = Blocks::Ssse3::Packed10ToV210(src, dstWords, count);
    Baseline::Packed10ToV210(src + done / 12 * 15, dstWords + done / 12 * 16, count - done);
}

void V210ToPacked10(const uint8_t* srcWords, uint8_t* dst, int count) {
    const int done = Blocks::Ssse3::V210ToPacked10(srcWords, dst, count);
    Baseline::V210ToPacked10(srcWords + done / 12 * 16, dst + done / 12 * 15, count - done);
}

}  // namespace

// The blocks store non-temporally where the output is aligned: the fence
// orders those stores before the call returns.
int32_t Uyvy10_V210(const PixelConversionJob* job) {
    const Blocks::StreamedStoresFence fence;
    Packed10ToV210(job->in[0].lines[0], job->out[0].lines[0], job->in[0].numSymbols);
    return 0;
}

int32_t V210_Uyvy10(const PixelConversionJob* job) {
    const Blocks::StreamedStoresFence fence;
    V210ToPacked10(job->in[0].lines[0], job->out[0].lines[0], job->in[0].numSymbols);
    return 0;
}

}  // namespace Sse41
}  // namespace PixelConversions
}  // namespace Znapi
