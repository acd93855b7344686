// Integers stored least significant byte first, read and written at any
// address: wire formats, device replies and packed samples mean the same
// bytes in the 32- and the 64-bit builds. Each access is one memcpy, which
// the compiler turns into a single unaligned load or store.
//
// The functions are static so that every translation unit keeps its own
// copy: one compiled for a vector instruction set must not be the copy the
// linker picks for baseline code.
#pragma once

#include <cstdint>
#include <cstring>

namespace Znapi {

#if defined(__BYTE_ORDER__)
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "Windows runs little-endian: a memcpy is the little-endian order");
#endif

static inline uint16_t LoadLe16(const void* at) {
    uint16_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

static inline uint32_t LoadLe32(const void* at) {
    uint32_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

static inline uint64_t LoadLe64(const void* at) {
    uint64_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// Signed values, sign-extended from their width.
static inline int16_t LoadLeI16(const void* at) { return static_cast<int16_t>(LoadLe16(at)); }
static inline int32_t LoadLeI32(const void* at) { return static_cast<int32_t>(LoadLe32(at)); }
static inline int64_t LoadLeI64(const void* at) { return static_cast<int64_t>(LoadLe64(at)); }

static inline void StoreLe16(void* at, uint16_t value) { std::memcpy(at, &value, sizeof value); }
static inline void StoreLe32(void* at, uint32_t value) { std::memcpy(at, &value, sizeof value); }
static inline void StoreLe64(void* at, uint64_t value) { std::memcpy(at, &value, sizeof value); }

}  // namespace Znapi
