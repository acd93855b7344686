// SSE2 blocks of the portable planar conversions. Bytes and 16-bit words are
// separated with masks, shifts, packs and word shuffles, joined with unpacks.
#include <emmintrin.h>

#include "media/blocks/chunk_stores.h"
#include "media/blocks/packed10_sse2.h"
#include "media/transform/planar_blocks.h"

namespace Znapi {
namespace Qlx1_0 {
namespace Sse2 {
namespace {

// Bytes 0, 2, 4 ... of a and then of b.
__m128i EvenBytes(__m128i a, __m128i b) {
    // Masking clears each word's high byte, so every word lies between 0 and 255 and the unsigned
    // saturating pack keeps it as it is: the word 0x3480 becomes the byte 0x80.
    const __m128i low = _mm_set1_epi16(0x00FF);
    return _mm_packus_epi16(_mm_and_si128(a, low), _mm_and_si128(b, low));
}

// Bytes 1, 3, 5 ... of a and then of b.
__m128i OddBytes(__m128i a, __m128i b) {
    // Shifting each word right by 8 brings its high byte down; the values stay below 256, so the
    // pack loses nothing.
    return _mm_packus_epi16(_mm_srli_epi16(a, 8), _mm_srli_epi16(b, 8));
}

// Words 0, 2, 4, 6 then 1, 3, 5, 7.
__m128i WordsEvenThenOdd(__m128i v) {
    // 0xD8 orders each group of four as 0, 2, 1, 3. The two half shuffles give words 0, 2, 1, 3,
    // 4, 6, 5, 7, and the dword shuffle takes pairs 0, 2, 1, 3, which leaves words 0, 2, 4, 6, 1,
    // 3, 5, 7.
    v = _mm_shufflelo_epi16(v, 0xD8);
    v = _mm_shufflehi_epi16(v, 0xD8);
    return _mm_shuffle_epi32(v, 0xD8);
}

// The low 64 bits of each sorted register hold its even words: four from a, then four from b.
__m128i EvenWords(__m128i a, __m128i b) {
    return _mm_unpacklo_epi64(WordsEvenThenOdd(a), WordsEvenThenOdd(b));
}

// The high 64 bits of each sorted register hold its odd words.
__m128i OddWords(__m128i a, __m128i b) {
    return _mm_unpackhi_epi64(WordsEvenThenOdd(a), WordsEvenThenOdd(b));
}

}  // namespace

// Sixteen Uyvy pixels are 32 bytes, alternating chroma and luma, so luma is the odd bytes and the
// interleaved Cb, Cr line the even bytes. The loop reads no byte past 2 * pixels and returns a
// multiple of 16.
int Uyvy8ToYuv422P2_8Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels) {
    const uint8_t* in = src[0];
    uint8_t* luma = dst[0];
    uint8_t* chroma = dst[1];
    // Each output line streams only if its own start is 16-byte aligned. Every store advances by
    // 16 bytes, so that alignment holds along the whole line.
    const bool streamLuma = Blocks::Aligned16(luma), streamChroma = Blocks::Aligned16(chroma);
    int p = 0;
    for (; pixels - p >= 16; p += 16, in += 32, luma += 16, chroma += 16) {
        const __m128i a = Blocks::Load16(in), b = Blocks::Load16(in + 16);
        Blocks::Store16(luma, OddBytes(a, b), streamLuma);
        Blocks::Store16(chroma, EvenBytes(a, b), streamChroma);
    }
    return p;
}

// With 16-bit samples, a 32-byte block is eight pixels.
int Uyvy16ToYuv422P2_16Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels) {
    const uint8_t* in = src[0];
    uint8_t* luma = dst[0];
    uint8_t* chroma = dst[1];
    const bool streamLuma = Blocks::Aligned16(luma), streamChroma = Blocks::Aligned16(chroma);
    int p = 0;
    for (; pixels - p >= 8; p += 8, in += 32, luma += 16, chroma += 16) {
        const __m128i a = Blocks::Load16(in), b = Blocks::Load16(in + 16);
        Blocks::Store16(luma, OddWords(a, b), streamLuma);
        Blocks::Store16(chroma, EvenWords(a, b), streamChroma);
    }
    return p;
}

// Puts a chroma byte before each luma byte: the low halves of the two registers give pixels 0 to
// 7, the high halves pixels 8 to 15.
int Yuv422P2_8ToUyvy8Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels) {
    const uint8_t* luma = src[0];
    const uint8_t* chroma = src[1];
    uint8_t* out = dst[0];
    const bool stream = Blocks::Aligned16(out);
    int p = 0;
    for (; pixels - p >= 16; p += 16, luma += 16, chroma += 16, out += 32) {
        const __m128i y = Blocks::Load16(luma), c = Blocks::Load16(chroma);
        Blocks::Store16(out, _mm_unpacklo_epi8(c, y), stream);
        Blocks::Store16(out + 16, _mm_unpackhi_epi8(c, y), stream);
    }
    return p;
}

// The same interleave on words, eight pixels and 32 output bytes a block.
int Yuv422P2_16ToUyvy16Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels) {
    const uint8_t* luma = src[0];
    const uint8_t* chroma = src[1];
    uint8_t* out = dst[0];
    const bool stream = Blocks::Aligned16(out);
    int p = 0;
    for (; pixels - p >= 8; p += 8, luma += 16, chroma += 16, out += 32) {
        const __m128i y = Blocks::Load16(luma), c = Blocks::Load16(chroma);
        Blocks::Store16(out, _mm_unpacklo_epi16(c, y), stream);
        Blocks::Store16(out + 16, _mm_unpackhi_epi16(c, y), stream);
    }
    return p;
}

// Blocks are 32 pixels so that Cb and Cr each fill a whole 16-byte store. The even bytes of the
// four registers are 32 chroma samples, Cb, Cr, Cb ..., and the second split parts them into 16 of
// each.
int Uyvy8ToYuv422P8Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels) {
    const uint8_t* in = src[0];
    uint8_t *luma = dst[0], *cb = dst[1], *cr = dst[2];
    const bool streamLuma = Blocks::Aligned16(luma), streamCb = Blocks::Aligned16(cb), streamCr = Blocks::Aligned16(cr);
    int p = 0;
    for (; pixels - p >= 32; p += 32, in += 64, luma += 32, cb += 16, cr += 16) {
        const __m128i a = Blocks::Load16(in), b = Blocks::Load16(in + 16), c = Blocks::Load16(in + 32),
                      d = Blocks::Load16(in + 48);
        Blocks::Store16(luma, OddBytes(a, b), streamLuma);
        Blocks::Store16(luma + 16, OddBytes(c, d), streamLuma);
        const __m128i chroma0 = EvenBytes(a, b), chroma1 = EvenBytes(c, d);
        Blocks::Store16(cb, EvenBytes(chroma0, chroma1), streamCb);
        Blocks::Store16(cr, OddBytes(chroma0, chroma1), streamCr);
    }
    return p;
}

// The word form of the 8-bit split: 16 pixels give 32 luma bytes and eight Cb and eight Cr words.
int Uyvy16ToYuv422P16Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels) {
    const uint8_t* in = src[0];
    uint8_t *luma = dst[0], *cb = dst[1], *cr = dst[2];
    const bool streamLuma = Blocks::Aligned16(luma), streamCb = Blocks::Aligned16(cb), streamCr = Blocks::Aligned16(cr);
    int p = 0;
    for (; pixels - p >= 16; p += 16, in += 64, luma += 32, cb += 16, cr += 16) {
        const __m128i a = Blocks::Load16(in), b = Blocks::Load16(in + 16), c = Blocks::Load16(in + 32),
                      d = Blocks::Load16(in + 48);
        Blocks::Store16(luma, OddWords(a, b), streamLuma);
        Blocks::Store16(luma + 16, OddWords(c, d), streamLuma);
        const __m128i chroma0 = EvenWords(a, b), chroma1 = EvenWords(c, d);
        Blocks::Store16(cb, EvenWords(chroma0, chroma1), streamCb);
        Blocks::Store16(cr, OddWords(chroma0, chroma1), streamCr);
    }
    return p;
}

// Unpacking Cb with Cr rebuilds the order Cb, Cr, Cb ...; the second unpack puts each chroma byte
// before its pixel's luma byte. 32 pixels make 64 output bytes.
int Yuv422P8ToUyvy8Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels) {
    const uint8_t *luma = src[0], *cb = src[1], *cr = src[2];
    uint8_t* out = dst[0];
    const bool stream = Blocks::Aligned16(out);
    int p = 0;
    for (; pixels - p >= 32; p += 32, luma += 32, cb += 16, cr += 16, out += 64) {
        const __m128i u = Blocks::Load16(cb), v = Blocks::Load16(cr);
        const __m128i chroma0 = _mm_unpacklo_epi8(u, v), chroma1 = _mm_unpackhi_epi8(u, v);
        const __m128i y0 = Blocks::Load16(luma), y1 = Blocks::Load16(luma + 16);
        Blocks::Store16(out, _mm_unpacklo_epi8(chroma0, y0), stream);
        Blocks::Store16(out + 16, _mm_unpackhi_epi8(chroma0, y0), stream);
        Blocks::Store16(out + 32, _mm_unpacklo_epi8(chroma1, y1), stream);
        Blocks::Store16(out + 48, _mm_unpackhi_epi8(chroma1, y1), stream);
    }
    return p;
}

int Yuv422P16ToUyvy16Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels) {
    const uint8_t *luma = src[0], *cb = src[1], *cr = src[2];
    uint8_t* out = dst[0];
    const bool stream = Blocks::Aligned16(out);
    int p = 0;
    for (; pixels - p >= 16; p += 16, luma += 32, cb += 16, cr += 16, out += 64) {
        const __m128i u = Blocks::Load16(cb), v = Blocks::Load16(cr);
        const __m128i chroma0 = _mm_unpacklo_epi16(u, v), chroma1 = _mm_unpackhi_epi16(u, v);
        const __m128i y0 = Blocks::Load16(luma), y1 = Blocks::Load16(luma + 16);
        Blocks::Store16(out, _mm_unpacklo_epi16(chroma0, y0), stream);
        Blocks::Store16(out + 16, _mm_unpackhi_epi16(chroma0, y0), stream);
        Blocks::Store16(out + 32, _mm_unpacklo_epi16(chroma1, y1), stream);
        Blocks::Store16(out + 48, _mm_unpackhi_epi16(chroma1, y1), stream);
    }
    return p;
}

// Uyvy luma is the odd bytes; the chroma bytes are read and dropped.
int Uyvy8ToY8Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels) {
    const uint8_t* in = src[0];
    uint8_t* luma = dst[0];
    const bool stream = Blocks::Aligned16(luma);
    int p = 0;
    for (; pixels - p >= 16; p += 16, in += 32, luma += 16) {
        Blocks::Store16(luma, OddBytes(Blocks::Load16(in), Blocks::Load16(in + 16)), stream);
    }
    return p;
}

// Yuyv carries luma first in each pair, so the even bytes are kept.
int Yuyv8ToY8Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels) {
    const uint8_t* in = src[0];
    uint8_t* luma = dst[0];
    const bool stream = Blocks::Aligned16(luma);
    int p = 0;
    for (; pixels - p >= 16; p += 16, in += 32, luma += 16) {
        Blocks::Store16(luma, EvenBytes(Blocks::Load16(in), Blocks::Load16(in + 16)), stream);
    }
    return p;
}

int Uyvy16ToY16Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels) {
    const uint8_t* in = src[0];
    uint8_t* luma = dst[0];
    const bool stream = Blocks::Aligned16(luma);
    int p = 0;
    for (; pixels - p >= 8; p += 8, in += 32, luma += 16) {
        Blocks::Store16(luma, OddWords(Blocks::Load16(in), Blocks::Load16(in + 16)), stream);
    }
    return p;
}

// The 4:2:0 blocks read the upper line of a pair from start to end before
// the lower one, each in chunks of up to kChunkPixels: memory then sees one
// sequential stream of source lines instead of two interleaved ones, which
// runs at about twice the speed. The upper line's chroma waits in a buffer
// on the stack for the lower line's.
constexpr int kChunkPixels = 4096;

// Returns a multiple of 16. With 5000 pixels, the first chunk ends at 4096 and the second at 4992,
// and the walker converts the last 8 one by one.
int Uyvy8ToYuv420P2_8Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels) {
    const uint8_t *upper = src[0], *lower = src[1];
    uint8_t *lumaUpper = dst[0], *lumaLower = dst[1], *chroma = dst[2];
    const bool streamUpper = Blocks::Aligned16(lumaUpper), streamLower = Blocks::Aligned16(lumaLower),
               streamChroma = Blocks::Aligned16(chroma);
    const __m128i one = _mm_set1_epi8(1);
    // There is one chroma byte per pixel, so 4096 bytes hold a whole chunk. p - done stays a
    // multiple of 16 below 4096, which keeps the aligned loads and stores inside the buffer.
    alignas(16) uint8_t upperChroma[kChunkPixels];
    int done = 0;
    while (pixels - done >= 16) {
        const int end = done + (pixels - done < kChunkPixels ? (pixels - done) / 16 * 16 : kChunkPixels);
        for (int p = done; p < end; p += 16) {
            const __m128i a = Blocks::Load16(upper + 2 * p), b = Blocks::Load16(upper + 2 * p + 16);
            Blocks::Store16(lumaUpper + p, OddBytes(a, b), streamUpper);
            _mm_store_si128(reinterpret_cast<__m128i*>(upperChroma + p - done), EvenBytes(a, b));
        }
        for (int p = done; p < end; p += 16) {
            const __m128i a = Blocks::Load16(lower + 2 * p), b = Blocks::Load16(lower + 2 * p + 16);
            Blocks::Store16(lumaLower + p, OddBytes(a, b), streamLower);
            const __m128i c0 = _mm_load_si128(reinterpret_cast<const __m128i*>(upperChroma + p - done));
            const __m128i c1 = EvenBytes(a, b);
            // The byte average rounds up; an odd sum takes the one back.
            const __m128i down =
                _mm_sub_epi8(_mm_avg_epu8(c0, c1), _mm_and_si128(_mm_xor_si128(c0, c1), one));
            // For Cb 3 above and 4 below, the byte average gives 4 and the low bit of 3 xor 4 is
            // 1, so 3 is stored, as the walker's (3 + 4) >> 1 gives.
            Blocks::Store16(chroma + p, down, streamChroma);
        }
        done = end;
    }
    return done;
}

// Packed 10-bit source: 10 bytes hold four pixels. Luma loses its two low bits, and chroma is the
// pair's sum shifted right by three, the same values as the walker's per-pixel path.
int Uyvy10ToYuv420P2_8Blocks(const uint8_t* const* src, uint8_t* const* dst, int pixels) {
    const uint8_t *upper = src[0], *lower = src[1];
    uint8_t *lumaUpper = dst[0], *lumaLower = dst[1], *chroma = dst[2];
    const bool streamUpper = Blocks::Aligned16(lumaUpper), streamLower = Blocks::Aligned16(lumaLower),
               streamChroma = Blocks::Aligned16(chroma);
    // Keeps each lane's low word, the chroma sample; the signed saturating pack leaves these
    // 10-bit values unchanged.
    const __m128i lowWord = _mm_set1_epi32(0xFFFF);
    // The upper line's chroma samples, as words.
    alignas(16) uint16_t upperChroma[kChunkPixels];
    // Per four pixels, 32-bit lanes: chroma in the low word, luma in the
    // high word. The luma bytes are the samples' top eight bits.
    auto lumaBytes = [](const __m128i* lanes) {
        // Shifting each lane right by 18 drops the chroma word and the luma's two low bits,
        // leaving 0 to 255, which both packs keep as they are.
        return _mm_packus_epi16(_mm_packs_epi32(_mm_srli_epi32(lanes[0], 18), _mm_srli_epi32(lanes[1], 18)),
                                _mm_packs_epi32(_mm_srli_epi32(lanes[2], 18), _mm_srli_epi32(lanes[3], 18)));
    };
    int done = 0;
    // Sixteen pixels are 40 bytes; the last two-group load reads three more,
    // which eighteen pixels (45 bytes) hold.
    while (pixels - done >= 18) {
        // Two pixels are held back for the extra bytes read by the last load: 33 pixels give (33 -
        // 2) / 16 = 1 block and 34 give 2.
        const int blocks = (pixels - done - 2) / 16;
        const int end = done + 16 * (blocks < kChunkPixels / 16 ? blocks : kChunkPixels / 16);
        for (int p = done; p < end; p += 16) {
            __m128i lanes[4];
            // Each group of four pixels starts 10 bytes after the last; p is a multiple of 16, so
            // 5 * p / 2 is exact.
            for (int q = 0; q < 4; ++q) lanes[q] = Blocks::WidenedTwoGroups10<0>(upper + 5 * p / 2 + 10 * q);
            Blocks::Store16(lumaUpper + p, lumaBytes(lanes), streamUpper);
            for (int h = 0; h < 2; ++h) {
                const __m128i words = _mm_packs_epi32(_mm_and_si128(lanes[2 * h], lowWord),
                                                      _mm_and_si128(lanes[2 * h + 1], lowWord));
                // Lanes 2h and 2h + 1 hold pixels 8h to 8h + 7, and their eight chroma words go to
                // the buffer at the block's offset.
                _mm_store_si128(reinterpret_cast<__m128i*>(upperChroma + p - done + 8 * h), words);
            }
        }
        for (int p = done; p < end; p += 16) {
            __m128i lanes[4];
            for (int q = 0; q < 4; ++q) lanes[q] = Blocks::WidenedTwoGroups10<0>(lower + 5 * p / 2 + 10 * q);
            Blocks::Store16(lumaLower + p, lumaBytes(lanes), streamLower);
            __m128i means[2];
            for (int h = 0; h < 2; ++h) {
                const __m128i words = _mm_packs_epi32(_mm_and_si128(lanes[2 * h], lowWord),
                                                      _mm_and_si128(lanes[2 * h + 1], lowWord));
                const __m128i above =
                    _mm_load_si128(reinterpret_cast<const __m128i*>(upperChroma + p - done + 8 * h));
                // The two lines' sum divided by eight.
                means[h] = _mm_srli_epi16(_mm_add_epi16(words, above), 3);
            }
            // A sum is at most 2046, so each mean is at most 255 and the unsigned pack stores it
            // unchanged.
            Blocks::Store16(chroma + p, _mm_packus_epi16(means[0], means[1]), streamChroma);
        }
        done = end;
    }
    return done;
}

}  // namespace Sse2
}  // namespace Qlx1_0
}  // namespace Znapi
