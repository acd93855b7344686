// Built for SSSE3 (its name says so; see media/blocks/README.md). The lines
// are finished by the baseline line routines, which run on any processor.
#include <tmmintrin.h>

#include "media/blocks/chunk_stores.h"
#include "media/blocks/lanes.h"
#include "media/blocks/packed10_ssse3.h"
#include "media/blocks/streamed_stores_fence.h"
#include "media/pixelconv/kernels/bit_depth_kernels.h"

namespace Znapi {
namespace PixelConversions {
namespace Ssse3 {
namespace {

using Blocks::Load16;
using Blocks::PackedLsbFirst;

// Bytes to 16-bit lanes holding the byte shifted left by 2.
__m128i WidenedLow(__m128i bytes) { return _mm_slli_epi16(_mm_unpacklo_epi8(bytes, _mm_setzero_si128()), 2); }
__m128i WidenedHigh(__m128i bytes) { return _mm_slli_epi16(_mm_unpackhi_epi8(bytes, _mm_setzero_si128()), 2); }

// The block routine reports the symbols it converted, and the baseline picks up from a group
// boundary, so the packed input moves done / 4 * 5 bytes while the byte output moves done bytes;
// for example, done 64 gives input byte 80 and output byte 64.
void Packed10ToBytes(const uint8_t* src, uint8_t* dst, int count) {
    const int done = Blocks::Ssse3::Unpack10To8(src, dst, count);
    Baseline::Packed10ToBytes(src + done / 4 * 5, dst + done, count - done);
}

// Each input word is two bytes, so the input moves 2 * done bytes while the packed output moves
// done / 4 * 5 bytes, the same group arithmetic as the other direction.
void WordsToPacked10(const uint8_t* src, uint8_t* dst, int count) {
    const int done = Blocks::Ssse3::Pack16To10(src, dst, count);
    Baseline::WordsToPacked10(src + 2 * done, dst + done / 4 * 5, count - done);
}

}  // namespace

// This one is also declared in the header, and its output moves two bytes per converted symbol.
void Packed10ToWords(const uint8_t* src, uint8_t* dst, int count) {
    const int done = Blocks::Ssse3::Unpack10To16(src, dst, count);
    Baseline::Packed10ToWords(src + done / 4 * 5, dst + 2 * done, count - done);
}

void BytesToPacked10(const uint8_t* src, uint8_t* dst, int count) {
    // One run reads eight 16-byte vectors, 128 symbols, and packs each half vector into one
    // ten-byte chunk, which fills 160 bytes, exactly 128 packed symbols.
    auto storeRun = [&](uint8_t* buffer) {
        for (int k = 0; k < 8; ++k) {
            const __m128i bytes = Load16(src + 16 * k);
            Blocks::StoreChunk(buffer + 20 * k, PackedLsbFirst(WidenedLow(bytes)));
            Blocks::StoreChunk(buffer + 20 * k + 10, PackedLsbFirst(WidenedHigh(bytes)));
        }
    };
    // A single chunk takes eight input bytes, giving eight symbols in ten packed bytes.
    auto oneChunk = [&] { return PackedLsbFirst(WidenedLow(Blocks::Load8(src))); };
    // The advance callback moves src eight bytes per chunk written, which keeps the input in step
    // with the chunks stored.
    const int done = Blocks::WriteChunks<10, 16>(dst, count, 8, 0, storeRun, oneChunk,
                                                 [&](int chunks) { src += 8 * chunks; });
    // src has already been moved by the callback, so only dst needs the offset of the symbols
    // done.
    Baseline::BytesToPacked10(src, dst + done / 4 * 5, count - done);
}

int32_t Cnv10_16(const PixelConversionJob* job) {
    // The fence lives for the whole call, so the line routines' stores on every plane are ordered
    // before the kernel returns.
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

}  // namespace Ssse3
}  // namespace PixelConversions
}  // namespace Znapi
