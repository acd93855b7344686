// The packed-symbol accessors. They work byte by byte: on this little-endian
// platform that is the same bit order as 16-bit units, and it never touches a
// byte that holds no bit of the symbol.
#include "media/pixelconv/symbol_ptr.h"

namespace Znapi {
namespace PixelConversions {
namespace {

// Bytes spanned by `width` bits that start `shift` bits into a byte.
int SpannedBytes(int shift, int width) { return (shift + width + 7) / 8; }

uint32_t LowBitsMask(int width) { return (uint32_t{1} << width) - 1; }

uint32_t ReadBits(const unsigned char* stream, int64_t bit, int width) {
    const unsigned char* bytes = stream + (bit >> 3);
    const int shift = static_cast<int>(bit & 7);
    uint32_t gathered = 0;
    for (int k = 0; k < SpannedBytes(shift, width); ++k) {
        gathered |= uint32_t{bytes[k]} << (8 * k);
    }
    return (gathered >> shift) & LowBitsMask(width);
}

void WriteBits(unsigned char* stream, int64_t bit, int width, uint32_t value) {
    unsigned char* bytes = stream + (bit >> 3);
    const int shift = static_cast<int>(bit & 7);
    const uint32_t mask = LowBitsMask(width) << shift;
    const uint32_t bits = (value << shift) & mask;
    for (int k = 0; k < SpannedBytes(shift, width); ++k) {
        const uint32_t byteMask = (mask >> (8 * k)) & 0xFF;
        const uint32_t byteBits = (bits >> (8 * k)) & 0xFF;
        bytes[k] = static_cast<unsigned char>((bytes[k] & ~byteMask) | byteBits);
    }
}

}  // namespace

template <typename Unit, int Width>
int SymbolPtrImpl<Unit, Width>::Init(void* buffer, int count, int payloadBits, int strideBits) {
    data = static_cast<Unit*>(buffer);
    groupPayloadBits = payloadBits;
    groupStrideBits = strideBits;
    // Below one symbol per group the addressing would divide by zero.
    symbolsPerGroup = payloadBits >= Width ? payloadBits / Width : 0;
    return symbolsPerGroup;
}

template <typename Unit, int Width>
int64_t SymbolPtrImpl<Unit, Width>::FirstBit(int i) const {
    return int64_t{i / symbolsPerGroup} * groupStrideBits + int64_t{i % symbolsPerGroup} * Width;
}

template <typename Unit, int Width>
uint32_t SymbolPtrImpl<Unit, Width>::DoGet(int i) const {
    if (symbolsPerGroup == 0) return 0;
    return ReadBits(reinterpret_cast<const unsigned char*>(data), FirstBit(i), Width);
}

template <typename Unit, int Width>
void SymbolPtrImpl<Unit, Width>::Set(int i, uint32_t value) {
    if (symbolsPerGroup == 0) return;
    WriteBits(reinterpret_cast<unsigned char*>(data), FirstBit(i), Width, value);
}

template class SymbolPtrImpl<unsigned char, 8>;
template class SymbolPtrImpl<unsigned short, 10>;
template class SymbolPtrImpl<unsigned short, 16>;

}  // namespace PixelConversions
}  // namespace Znapi
