// Integers at fixed offsets of a message, least significant byte first. They
// are stored and read one byte at a time, so that a layout means the same
// bytes in the 32- and the 64-bit builds whatever the host's structures.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Znapi {

inline void StoreU16(uint8_t* bytes, size_t offset, uint16_t value) {
    bytes[offset] = static_cast<uint8_t>(value);
    bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

inline void StoreU32(uint8_t* bytes, size_t offset, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

inline uint16_t LoadU16(const uint8_t* bytes, size_t offset) {
    return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

inline uint32_t LoadU32(const uint8_t* bytes, size_t offset) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value |= uint32_t{bytes[offset + i]} << (8 * i);
    return value;
}

// A 32-bit word of the protocol taken as the signed integer it carries.
inline int32_t LoadI32(const uint8_t* bytes, size_t offset) {
    return static_cast<int32_t>(LoadU32(bytes, offset));
}

inline uint64_t LoadU64(const uint8_t* bytes, size_t offset) {
    return LoadU32(bytes, offset) | (uint64_t{LoadU32(bytes, offset + 4)} << 32);
}

}  // namespace Znapi
