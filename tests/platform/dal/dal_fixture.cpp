/*
 * Builds test byte buffers from hex text, counting runs and little-endian integers, and joins them
 * with Concat.
 */
#include "tests/platform/dal/dal_fixture.h"

#include <sstream>

namespace zntest {

// Reads whitespace-separated tokens as base-16 numbers; std::stoul throws on a token that is not
// hex, and the cast keeps only the low byte.
Bytes Hex(const std::string& text) {
    std::istringstream in(text);
    Bytes bytes;
    std::string pair;
    while (in >> pair) bytes.push_back(static_cast<uint8_t>(std::stoul(pair, nullptr, 16)));
    return bytes;
}

Bytes Counting(size_t n, uint8_t first) {
    Bytes bytes(n);
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(first + i);
    return bytes;
}

Bytes Le32(uint32_t value) {
    return Bytes{static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                 static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
}

Bytes Le64(uint64_t value) {
    // The low word comes first, so 0x0102030405060708 gives 08 07 06 05 04 03 02 01.
    return Concat({Le32(static_cast<uint32_t>(value)), Le32(static_cast<uint32_t>(value >> 32))});
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes bytes;
    for (const Bytes& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

}  // namespace zntest
