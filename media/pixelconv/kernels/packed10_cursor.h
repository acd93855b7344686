// Cursors over a line of packed 10-bit symbols (symbol k at bits 10k to
// 10k + 9, least significant bit first): a byte pointer and the phase 0 to 3,
// the symbol's place in its five-byte group of four. The symbol at phase p
// starts at bit 2p of the byte the cursor points at and ends in the next one,
// so every access touches exactly those two bytes.
//
// For code compiled for the baseline processor only (the reference and
// baseline kernels, and the routines that finish lines for the vector
// kernels): a vector file that included these inline functions could hand
// its own copies to every caller.
#pragma once

#include <cstdint>

namespace Znapi {
namespace PixelConversions {

constexpr unsigned kSymbol10Mask = 0x3FF;

class Packed10Reader {
public:
    explicit Packed10Reader(const uint8_t* byte, int phase = 0) : byte_(byte), phase_(phase) {}

    unsigned Next() {
        const unsigned window = byte_[0] | byte_[1] << 8;
        const unsigned symbol = (window >> (2 * phase_)) & kSymbol10Mask;
        Advance();
        return symbol;
    }

    const uint8_t* byte() const { return byte_; }
    int phase() const { return phase_; }

private:
    void Advance() {
        ++byte_;
        if (++phase_ == 4) {
            ++byte_;
            phase_ = 0;
        }
    }

    const uint8_t* byte_;
    int phase_;
};

// Writes the low bits of a symbol into the byte at the cursor, clearing the
// bits from the symbol up and keeping those below it (earlier symbols), and
// stores its high bits into the next byte whole: the bits after the symbol
// in that byte become zero, ready for the next symbol.
class Packed10Writer {
public:
    explicit Packed10Writer(uint8_t* byte, int phase = 0) : byte_(byte), phase_(phase) {}

    void Put(unsigned symbol) {
        const int shift = 2 * phase_;
        const unsigned value = symbol & kSymbol10Mask;
        const unsigned keep = (1u << shift) - 1;
        byte_[0] = static_cast<uint8_t>((byte_[0] & keep) | (value << shift));
        byte_[1] = static_cast<uint8_t>(value >> (8 - shift));
        ++byte_;
        if (++phase_ == 4) {
            ++byte_;
            phase_ = 0;
        }
    }

    uint8_t* byte() const { return byte_; }
    int phase() const { return phase_; }

private:
    uint8_t* byte_;
    int phase_;
};

}  // namespace PixelConversions
}  // namespace Znapi
