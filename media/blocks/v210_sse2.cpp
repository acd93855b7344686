#include "media/blocks/v210_sse2.h"

#include <emmintrin.h>

#include <cstring>

#include "media/blocks/chunk_stores.h"
#include "media/blocks/v210_scalar.h"

namespace Znapi {
namespace Blocks {
namespace {

int GroupCount(int count) { return count > 0 ? (count + 11) / 12 : 0; }

// A group's four words from its 15 bytes, in the two 64-bit lanes of an SSE2
// register (the baseline of every processor this runs on): stream bits 0-63
// and, four bits lower, 60-119, so that words 0 and 2 lie at bit 0 of their
// lanes and words 1 and 3 at bit 30.
__m128i GroupWords(const uint8_t* src) {
    const __m128i lanes = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(src)),
                                             _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + 7)));
    const __m128i words =
        _mm_castpd_si128(_mm_move_sd(_mm_castsi128_pd(_mm_srli_epi64(lanes, 4)), _mm_castsi128_pd(lanes)));
    const __m128i three = _mm_set1_epi64x(kV210ThreeFields);
    return _mm_or_si128(_mm_and_si128(words, three),
                        _mm_slli_epi64(_mm_and_si128(_mm_srli_epi64(words, 30), three), 32));
}

}  // namespace

void Packed10ToV210Words(const uint8_t* src, uint8_t* dstWords, int count) {
    // Each group fills 16 bytes: from an aligned start every store is
    // aligned, and streams past the caches.
    const StreamedLines streaming = StreamWithin(dstWords, int64_t{16} * GroupCount(count));
    for (int g = GroupCount(count); g > 0; --g, src += 15, dstWords += 16) {
        Store16(dstWords, GroupWords(src), streaming);
    }
}

void V210WordsToPacked10(const uint8_t* srcWords, uint8_t* dst, int count) {
    const __m128i three = _mm_set1_epi32(kV210ThreeFields);
    const __m128i lowWord = _mm_set1_epi64x(0xFFFFFFFF);
    for (int g = GroupCount(count); g > 0; --g, srcWords += 16, dst += 15) {
        const __m128i words =
            _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(srcWords)), three);
        // Sixty bits per lane: words 0 and 1, words 2 and 3.
        const __m128i halves = _mm_or_si128(_mm_and_si128(words, lowWord),
                                            _mm_slli_epi64(_mm_srli_epi64(words, 32), 30));
        // Stream bits 0-63, then 64-119.
        const __m128i low = _mm_or_si128(halves, _mm_srli_si128(_mm_slli_epi64(halves, 60), 8));
        const __m128i high = _mm_srli_epi64(halves, 4);
        const __m128i stream =
            _mm_castpd_si128(_mm_move_sd(_mm_castsi128_pd(high), _mm_castsi128_pd(low)));
        if (g > 1) {
            // The 16th byte is the next group's first: it is written again.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), stream);
        } else {
            uint8_t bytes[16];
            _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), stream);
            std::memcpy(dst, bytes, 15);
        }
    }
}

}  // namespace Blocks
}  // namespace Znapi
