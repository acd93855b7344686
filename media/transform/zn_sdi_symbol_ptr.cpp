/*
 * Reads the sample at the cursor's index plus an offset; the width given at construction selects
 * one byte times 4, a little-endian 16-bit word, or ten bits from a packed stream.
 */
#include "media/transform/zn_sdi_symbol_ptr.h"

namespace Znapi {

ZnSdiSymbolPtr::ZnSdiSymbolPtr(const uint8_t* data, int32_t bitOffset, int32_t numSymbols,
                               int32_t bitsPerSymbol, bool msbFirst)
    : data_(data),
      bitOffset_(bitOffset),
      numSymbols_(numSymbols),
      bitsPerSymbol_(bitsPerSymbol),
      msbFirst_(msbFirst) {}

ZnSdiSymbolPtr::~ZnSdiSymbolPtr() = default;

unsigned ZnSdiSymbolPtr::operator[](int32_t j) const {
    const int64_t k = static_cast<int64_t>(index_) + j;
    switch (bitsPerSymbol_) {
        case 8:
            return data_[k] * 4u;
        case 16:
            return data_[2 * k] | data_[2 * k + 1] << 8;
        default: {
            // With bitOffset 0, k = 1 gives p = 10: byte 1, bit 2, so the ten bits span bytes 1
            // and 2.
            const int64_t p = bitOffset_ + 10 * k;
            const uint8_t* at = data_ + p / 8;
            const int bit = static_cast<int>(p % 8);
            if (msbFirst_) return ((at[0] << 8 | at[1]) >> (6 - bit)) & 0x3FF;
            return ((at[1] << (8 - bit)) & 0x3FF) | (at[0] >> bit);
        }
    }
}

}  // namespace Znapi
