// Network masks from prefix lengths.
#pragma once

#include <cstdint>

namespace Znapi {

constexpr int kIpv4MaskBytes = 4;
constexpr int kIpv6MaskBytes = 16;

// Writes exactly 4 bytes (IPv4) or 16 (IPv6): the leading `prefix` bits set,
// the others clear. A prefix outside the family's range is clamped to it
// (below 0: no bit; beyond 32 or 128: every bit).
void PrefixToMask(int prefix, bool ipv6, uint8_t* mask);

}  // namespace Znapi
