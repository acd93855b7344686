// Little-endian numbers of two, four and eight bytes at any address, for the
// scalar code of the media library.
#pragma once

#include <cstdint>
#include <cstring>

namespace Znapi {
namespace Blocks {

inline unsigned LoadLe16(const uint8_t* p) { return p[0] | p[1] << 8; }

inline void StoreLe16(uint8_t* p, unsigned v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

inline uint32_t LoadLe32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline void StoreLe32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

inline uint64_t LoadLe64(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

inline void StoreLe64(uint8_t* p, uint64_t v) { std::memcpy(p, &v, 8); }

}  // namespace Blocks
}  // namespace Znapi
