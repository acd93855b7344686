// Reading the little-endian values of a Bb2 reply. The caller has checked
// that the reply holds the bytes read.
#pragma once

#include <cstdint>

namespace Znapi {

inline uint32_t ReplyU8(const uint8_t* at) { return at[0]; }

inline int32_t ReplyS16(const uint8_t* at) {
    return static_cast<int16_t>(static_cast<uint16_t>(at[0] | (at[1] << 8)));
}

inline uint32_t ReplyU16(const uint8_t* at) { return static_cast<uint32_t>(at[0] | (at[1] << 8)); }

inline uint32_t ReplyU32(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) |
           (static_cast<uint32_t>(at[2]) << 16) | (static_cast<uint32_t>(at[3]) << 24);
}

inline int32_t ReplyS32(const uint8_t* at) { return static_cast<int32_t>(ReplyU32(at)); }

inline uint64_t ReplyU64(const uint8_t* at) {
    return ReplyU32(at) | (static_cast<uint64_t>(ReplyU32(at + 4)) << 32);
}

}  // namespace Znapi
