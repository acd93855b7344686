// ZnSdiSymbolPtr: a cursor over one line of 8-, 10- or 16-bit samples, read
// relative to its current sample. 8-bit samples read scaled to ten bits
// (times 4); 10-bit samples lie in a bit stream, least or most significant
// bit first; 16-bit samples are little-endian words.
#pragma once

#include <cstdint>

namespace Znapi {

class ZnSdiSymbolPtr {
public:
    ZnSdiSymbolPtr() = default;
    ZnSdiSymbolPtr(const uint8_t* data, int32_t bitOffset, int32_t numSymbols,
                   int32_t bitsPerSymbol, bool msbFirst);
    virtual ~ZnSdiSymbolPtr();

    // Sample j counted from the current one. A 10-bit read takes the two
    // bytes that hold the sample.
    unsigned operator[](int32_t j) const;

    void Advance(int32_t samples) { index_ += samples; }
    int32_t Index() const { return index_; }
    int32_t NumSymbols() const { return numSymbols_; }

private:
    const uint8_t* data_ = nullptr;
    int32_t bitOffset_ = 0;
    int32_t numSymbols_ = 0;
    int32_t bitsPerSymbol_ = 0;
    int32_t index_ = 0;
    bool msbFirst_ = false;
};

}  // namespace Znapi
