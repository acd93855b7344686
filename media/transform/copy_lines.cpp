/*
 * Copies lines of bytes with non-temporal 16-byte stores. Each line's destination is first brought
 * to alignment, and CopyLines repeats the copy for every line with the given strides.
 */
#include "media/transform/copy_lines.h"

#include <emmintrin.h>

namespace Znapi {
namespace Qlx1_0 {
namespace {

bool AlignedTo(const uint8_t* p, uintptr_t alignment) {
    return (reinterpret_cast<uintptr_t>(p) & (alignment - 1)) == 0;
}

void Stream16(uint8_t* dst, const uint8_t* src) {
    _mm_stream_si128(reinterpret_cast<__m128i*>(dst),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(src)));
}

}  // namespace

// The streaming stores always land on aligned addresses, and the copy never
// passes the line's end.
void CopyLineBytes(uint8_t* dst, const uint8_t* src, int n) {
    // Stream stores need a 16-byte-aligned destination, so single bytes go first. For example, dst
    // ending in 0x05 with n = 100 copies 11 bytes, then three blocks reach 0x40, two more blocks
    // follow, and 9 single bytes finish.
    for (; n > 0 && !AlignedTo(dst, 16); --n) *dst++ = *src++;
    for (; n >= 16 && !AlignedTo(dst, 64); n -= 16, dst += 16, src += 16) Stream16(dst, src);
    for (; n >= 64; n -= 64, dst += 64, src += 64) {
        Stream16(dst, src);
        Stream16(dst + 16, src + 16);
        Stream16(dst + 32, src + 32);
        Stream16(dst + 48, src + 48);
    }
    for (; n >= 16; n -= 16, dst += 16, src += 16) Stream16(dst, src);
    for (; n > 0; --n) *dst++ = *src++;
}

void CopyLines(uint8_t* dst, const uint8_t* src, int bytesPerLine, int numLines, int srcStride,
               int dstStride) {
    for (int i = 0; i < numLines; ++i, src += srcStride, dst += dstStride) {
        CopyLineBytes(dst, src, bytesPerLine);
    }
}

}  // namespace Qlx1_0
}  // namespace Znapi
