// Built for AVX2 (its name says so; see media/blocks/README.md). The lines
// are finished by the SSSE3 level, which an AVX2 processor also runs.
#include <immintrin.h>

#include "media/blocks/chunk_stores.h"
#include "media/blocks/lanes.h"
#include "media/blocks/packed10_avx2.h"
#include "media/blocks/streamed_stores_fence.h"
#include "media/pixelconv/kernels/bit_depth_kernels.h"

namespace Znapi {
namespace PixelConversions {
namespace Avx2 {
namespace {

void Packed10ToWords(const uint8_t* src, uint8_t* dst, int count) {
    const Blocks::Alignment alignment = Blocks::AlignmentOf(dst);
    const Blocks::StreamedLines limit = Blocks::StreamWithin(dst, 32 * Blocks::StepsWithRoom(count, 16, 5));
    int done = 0;
    // The second half's load reaches six bytes past the sixteen symbols.
    for (; count - done >= 16 + 5; done += 16, src += 20, dst += 32) {
        Blocks::PrefetchAhead<20>(src);
        const __m256i bytes = Blocks::LoadHalves(src, src + 10);
        Blocks::Store32(dst, Blocks::Samples(bytes, Blocks::kSamplesInOrder), alignment, limit);
    }
    Ssse3::Packed10ToWords(src, dst, count - done);
}

void Packed10ToBytes(const uint8_t* src, uint8_t* dst, int count) {
    const int done = Blocks::Avx2::Unpack10To8(src, dst, count);
    Baseline::Packed10ToBytes(src + done / 4 * 5, dst + done, count - done);
}

void WordsToPacked10(const uint8_t* src, uint8_t* dst, int count) {
    const int done = Blocks::Avx2::Pack16To10(src, dst, count);
    Baseline::WordsToPacked10(src + 2 * done, dst + done / 4 * 5, count - done);
}

// Sixteen bytes widen to sixteen lanes: symbols 0-7 in the low half, 8-15
// in the high one, a packed chunk each; runs of sixteen chunks (160 bytes)
// fitted together in registers.
void BytesToPacked10(const uint8_t* src, uint8_t* dst, int count) {
    const int runs = static_cast<int>(Blocks::StepsWithRoom(count, 128, 0));
    const Blocks::StreamedLines limit = Blocks::StreamWithin(dst, int64_t{runs} * 160);
    for (int run = 0; run < runs; ++run, src += 128, dst += 160) {
        Blocks::PrefetchAhead<128>(src);
        __m128i chunks[16];
        for (int k = 0; k < 8; ++k) {
            const __m256i lanes = _mm256_slli_epi16(_mm256_cvtepu8_epi16(Blocks::Load16(src + 16 * k)), 2);
            const __m256i packed = Blocks::PackedLsbFirst(lanes);
            chunks[2 * k] = Blocks::LowHalf(packed);
            chunks[2 * k + 1] = Blocks::HighHalf(packed);
        }
        Blocks::StoreEightChunks10(dst, chunks, limit);
        Blocks::StoreEightChunks10(dst + 80, chunks + 8, limit);
    }
    Ssse3::BytesToPacked10(src, dst, count - runs * 128);
}

}  // namespace

int32_t Cnv10_16(const PixelConversionJob* job) {
    const Blocks::StreamedStoresFence fence;
    Baseline::ConvertPlanes(job, Packed10ToWords);
    return 0;
}

int32_t Cnv10_8(const PixelConversionJob* job) {
    const Blocks::StreamedStoresFence fence;
    Baseline::ConvertPlanes(job, Packed10ToBytes);
    return 0;
}

int32_t Cnv16_10(const PixelConversionJob* job) {
    const Blocks::StreamedStoresFence fence;
    Baseline::ConvertPlanes(job, WordsToPacked10);
    return 0;
}

int32_t Cnv8_10(const PixelConversionJob* job) {
    const Blocks::StreamedStoresFence fence;
    Baseline::ConvertPlanes(job, BytesToPacked10);
    return 0;
}

}  // namespace Avx2
}  // namespace PixelConversions
}  // namespace Znapi
