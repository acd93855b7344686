// Compiled with AVX2 enabled: keep every helper here file-local, and use no
// inline function or template from elsewhere, or the linker could hand this
// file's copy to code that runs on any processor.
//
// AVX2 blocks of the planar conversions.
#include <immintrin.h>

#include "media/transform/planar_blocks.h"

namespace Znapi {
namespace Qlx1_0 {
namespace Avx2 {
namespace {

bool Aligned32(const uint8_t* p) { return (reinterpret_cast<uintptr_t>(p) & 31) == 0; }

__m128i Load16(const uint8_t* src) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
}

// Sixteen bytes from `low` in the lower half, sixteen from `high` in the
// upper half.
__m256i LoadHalves(const uint8_t* low, const uint8_t* high) {
    return _mm256_inserti128_si256(_mm256_castsi128_si256(Load16(low)), Load16(high), 1);
}

void Store32(uint8_t* dst, __m256i v, bool streaming) {
    if (streaming) {
        _mm256_stream_si256(reinterpret_cast<__m256i*>(dst), v);
    } else {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), v);
    }
}

// Sixteen pixels of packed 10-bit samples (40 bytes) at `in`: pixels 0-7 in
// the lower half, 8-15 in the upper. Each half takes its first four pixels
// from a load at its first byte and the next four from six bytes into a load
// four bytes later, so that no load leaves the 40 bytes. The shuffles put
// the two bytes that hold a sample into a word; multiplying by 2^(6 - shift)
// moves the sample to the word's top ten bits.
struct Sixteen10 {
    __m256i atStart, fourLater;
};

Sixteen10 LoadSixteen10(const uint8_t* in) {
    return Sixteen10{LoadHalves(in, in + 20), LoadHalves(in + 4, in + 24)};
}

__m256i SampleWords(const Sixteen10& px, __m128i pickStart, __m128i pickLater, __m128i align) {
    const __m256i words =
        _mm256_or_si256(_mm256_shuffle_epi8(px.atStart, _mm256_broadcastsi128_si256(pickStart)),
                        _mm256_shuffle_epi8(px.fourLater, _mm256_broadcastsi128_si256(pickLater)));
    return _mm256_mullo_epi16(words, _mm256_broadcastsi128_si256(align));
}

// The luma samples' top eight bits, as words.
__m256i LumaWords(const Sixteen10& px) {
    return _mm256_srli_epi16(
        SampleWords(px, _mm_setr_epi8(1, 2, 3, 4, 6, 7, 8, 9, -1, -1, -1, -1, -1, -1, -1, -1),
                    _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, 7, 8, 9, 10, 12, 13, 14, 15),
                    _mm_setr_epi16(16, 1, 16, 1, 16, 1, 16, 1)),
        8);
}

// The chroma samples (Cb, Cr, Cb, Cr ...), ten bits in words.
__m256i ChromaWords(const Sixteen10& px) {
    return _mm256_srli_epi16(
        SampleWords(px, _mm_setr_epi8(0, 1, 2, 3, 5, 6, 7, 8, -1, -1, -1, -1, -1, -1, -1, -1),
                    _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, 6, 7, 8, 9, 11, 12, 13, 14),
                    _mm_setr_epi16(64, 4, 64, 4, 64, 4, 64, 4)),
        6);
}

// Two registers of sixteen words (pixels 0-15, 16-31) to 32 bytes in order.
__m256i Bytes32(__m256i first, __m256i second) {
    return _mm256_permute4x64_epi64(_mm256_packus_epi16(first, second), _MM_SHUFFLE(3, 1, 2, 0));
}

// The upper line of a pair is read from start to end before the lower one,
// in chunks of up to kChunkPixels, so that memory sees one sequential stream
// of source lines; the upper line's chroma waits on the stack.
constexpr int kChunkPixels = 4096;

}  // namespace

int Uyvy10ToYuv420P2_8Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels) {
    const uint8_t *upper = src[0], *lower = src[1];
    uint8_t *lumaUpper = dst[0], *lumaLower = dst[1], *chroma = dst[2];
    const bool streamUpper = Aligned32(lumaUpper), streamLower = Aligned32(lumaLower),
               streamChroma = Aligned32(chroma);
    alignas(32) uint16_t upperChroma[kChunkPixels];
    int done = 0;
    // Thirty-two pixels (80 bytes) a block.
    while (pixels - done >= 32) {
        const int blocks = (pixels - done) / 32;
        const int end = done + 32 * (blocks < kChunkPixels / 32 ? blocks : kChunkPixels / 32);
        for (int p = done; p < end; p += 32) {
            const Sixteen10 first = LoadSixteen10(upper + 5 * p / 2);
            const Sixteen10 second = LoadSixteen10(upper + 5 * p / 2 + 40);
            Store32(lumaUpper + p, Bytes32(LumaWords(first), LumaWords(second)), streamUpper);
            __m256i* above = reinterpret_cast<__m256i*>(upperChroma + p - done);
            _mm256_store_si256(above, ChromaWords(first));
            _mm256_store_si256(above + 1, ChromaWords(second));
        }
        for (int p = done; p < end; p += 32) {
            const Sixteen10 first = LoadSixteen10(lower + 5 * p / 2);
            const Sixteen10 second = LoadSixteen10(lower + 5 * p / 2 + 40);
            Store32(lumaLower + p, Bytes32(LumaWords(first), LumaWords(second)), streamLower);
            const __m256i* above = reinterpret_cast<const __m256i*>(upperChroma + p - done);
            // The two lines' sum divided by eight.
            const __m256i mean0 =
                _mm256_srli_epi16(_mm256_add_epi16(_mm256_load_si256(above), ChromaWords(first)), 3);
            const __m256i mean1 = _mm256_srli_epi16(
                _mm256_add_epi16(_mm256_load_si256(above + 1), ChromaWords(second)), 3);
            Store32(chroma + p, Bytes32(mean0, mean1), streamChroma);
        }
        done = end;
    }
    return done;
}

}  // namespace Avx2
}  // namespace Qlx1_0
}  // namespace Znapi
