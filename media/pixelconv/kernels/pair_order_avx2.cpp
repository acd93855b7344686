// Built for AVX2 (its name says so; see media/blocks/README.md). The AVX2
// pair-order kernel.
#include "media/blocks/packed10_avx2.h"
#include "media/blocks/streamed_stores_fence.h"
#include "media/pixelconv/kernels/pair_order_blocks.h"
#include "media/pixelconv/kernels/pair_order_kernels.h"

namespace Znapi {
namespace PixelConversions {
namespace Avx2 {

int32_t SwapSymbolPairs10(const PixelConversionJob* job) {
    const Blocks::StreamedStoresFence fence;
    SwapPairsOfLine<Blocks::Avx2::SwapPairs10>(job);
    return 0;
}

}  // namespace Avx2
}  // namespace PixelConversions
}  // namespace Znapi
