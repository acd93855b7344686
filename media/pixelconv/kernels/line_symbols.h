// The reference kernels' view of a line: a packed-symbol accessor laid over
// it with one symbol per group, so symbol k sits at bit k * width. Writes
// change only the bits of the symbol written.
#pragma once

#include <cstdint>

#include "media/pixelconv/symbol_ptr.h"

namespace Znapi {
namespace PixelConversions {

using Symbols8 = SymbolPtrImpl<unsigned char, 8>;
using Symbols10 = SymbolPtrImpl<unsigned short, 10>;
using Symbols16 = SymbolPtrImpl<unsigned short, 16>;

template <typename Accessor, int kWidth>
Accessor LineOf(const uint8_t* line, int count) {
    Accessor symbols;
    // The accessor type serves reads and writes alike; a line read through
    // it is never written.
    symbols.Init(const_cast<uint8_t*>(line), count, kWidth, kWidth);
    return symbols;
}

inline Symbols8 Line8(const uint8_t* line, int count) { return LineOf<Symbols8, 8>(line, count); }
inline Symbols10 Line10(const uint8_t* line, int count) { return LineOf<Symbols10, 10>(line, count); }
inline Symbols16 Line16(const uint8_t* line, int count) { return LineOf<Symbols16, 16>(line, count); }

}  // namespace PixelConversions
}  // namespace Znapi
