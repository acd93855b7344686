// Accessors of 8-, 10- and 16-bit video samples ("symbols") packed in a bit
// stream, least significant bit first: bit k of the stream is bit k % 8 of
// byte k / 8. Symbols may come in groups with spare bits between groups (a
// group of payload bits, then spare bits up to the group stride), as in
// formats that put three 10-bit samples into each 32-bit word.
#pragma once

#include <cstdint>

namespace Znapi {
namespace PixelConversions {

class SymbolPtr {
public:
    // Addresses `buffer` with groups of payloadBits of symbols every
    // strideBits; returns the number of symbols per group. A payload smaller
    // than one symbol gives 0 and an accessor that reads 0 and writes nothing.
    // `count` documents how many symbols the caller means to touch; it is not
    // checked.
    virtual int Init(void* buffer, int count, int payloadBits, int strideBits) = 0;
    virtual uint32_t Get(int i) const { return DoGet(i); }
    // Stores the low bits of value into symbol i; every other bit is kept.
    virtual void Set(int i, uint32_t value) = 0;
    virtual uint32_t DoGet(int i) const = 0;
    virtual ~SymbolPtr() = default;
};

// Unit is the storage unit of the stream, Width the bits of one symbol. Only
// the bytes that hold bits of the symbol are read or written, so a symbol
// that ends in the last byte of an odd-length buffer is safe to access.
template <typename Unit, int Width>
class SymbolPtrImpl : public SymbolPtr {
public:
    static_assert(Width >= 1 && Width <= 16, "symbols are 1 to 16 bits wide");

    int Init(void* buffer, int count, int payloadBits, int strideBits) override;
    void Set(int i, uint32_t value) override;
    uint32_t DoGet(int i) const override;

private:
    // Position of the first bit of symbol i in the stream.
    int64_t FirstBit(int i) const;

    Unit* data = nullptr;
    int32_t groupPayloadBits = 0;
    int32_t groupStrideBits = 0;
    int32_t symbolsPerGroup = 0;
};

extern template class SymbolPtrImpl<unsigned char, 8>;
extern template class SymbolPtrImpl<unsigned short, 10>;
extern template class SymbolPtrImpl<unsigned short, 16>;

}  // namespace PixelConversions
}  // namespace Znapi
