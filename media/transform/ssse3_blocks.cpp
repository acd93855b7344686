// Compiled with SSSE3 enabled: keep every helper here file-local, and use no
// inline function or template from elsewhere, or the linker could hand this
// file's copy to code that runs on any processor.
#include "media/transform/ssse3_blocks.h"

#include <tmmintrin.h>

namespace Znapi {
namespace Qlx1_0 {
namespace Ssse3 {
namespace {

// Blocks store with non-temporal stores where the destination allows it,
// otherwise with ordinary unaligned stores, with the same result.
bool Aligned16(const uint8_t* p) { return (reinterpret_cast<uintptr_t>(p) & 15) == 0; }

void Store16(uint8_t* dst, __m128i v, bool streaming) {
    if (streaming) {
        _mm_stream_si128(reinterpret_cast<__m128i*>(dst), v);
    } else {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), v);
    }
}

__m128i Load16(const uint8_t* src) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
}

// Eight samples of two five-byte groups to eight words. `pickBytes` puts into
// each word the two bytes that hold its sample; multiplying by
// 2^(6 - shift) and shifting right by 6 then keeps the sample's ten bits.
int Unpack10To16Blocks(const uint8_t* src, uint8_t* dst, int samples, __m128i pickBytes,
                       __m128i alignBits) {
    const bool streaming = Aligned16(dst);
    int done = 0;
    for (; samples - done >= 13; done += 8, src += 10, dst += 16) {
        const __m128i words = _mm_shuffle_epi8(Load16(src), pickBytes);
        Store16(dst, _mm_srli_epi16(_mm_mullo_epi16(words, alignBits), 6), streaming);
    }
    return done;
}

// Blocks of 16 samples of `chunks` 16-byte chunks each, every chunk
// rearranged by `swap`.
int SwapPairBlocks(const uint8_t* src, uint8_t* dst, int samples, __m128i swap, int chunks) {
    const bool streaming = Aligned16(dst);
    int done = 0;
    for (; samples - done >= 16; done += 16) {
        for (int c = 0; c < chunks; ++c, src += 16, dst += 16) {
            Store16(dst, _mm_shuffle_epi8(Load16(src), swap), streaming);
        }
    }
    return done;
}

}  // namespace

// Sample k of the two groups starts at bit 10k: byte 10k / 8, bit 10k % 8.
int Uyvy10ToUyvy16Blocks(const uint8_t* src, uint8_t* dst, int samples) {
    return Unpack10To16Blocks(src, dst, samples,
                              _mm_setr_epi8(0, 1, 1, 2, 2, 3, 3, 4, 5, 6, 6, 7, 7, 8, 8, 9),
                              _mm_setr_epi16(64, 16, 4, 1, 64, 16, 4, 1));
}

// Word j takes sample j ^ 1.
int Uyvy10ToYuyv16Blocks(const uint8_t* src, uint8_t* dst, int samples) {
    return Unpack10To16Blocks(src, dst, samples,
                              _mm_setr_epi8(1, 2, 0, 1, 3, 4, 2, 3, 6, 7, 5, 6, 8, 9, 7, 8),
                              _mm_setr_epi16(16, 64, 1, 4, 16, 64, 1, 4));
}

int SwapPairs8Blocks(const uint8_t* src, uint8_t* dst, int samples) {
    return SwapPairBlocks(src, dst, samples,
                          _mm_setr_epi8(1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14), 1);
}

int SwapPairs16Blocks(const uint8_t* src, uint8_t* dst, int samples) {
    return SwapPairBlocks(src, dst, samples,
                          _mm_setr_epi8(2, 3, 0, 1, 6, 7, 4, 5, 10, 11, 8, 9, 14, 15, 12, 13), 2);
}

}  // namespace Ssse3
}  // namespace Qlx1_0
}  // namespace Znapi
