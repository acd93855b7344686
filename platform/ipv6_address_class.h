// The classes of IPv6 addresses that the adapter queries tell apart, and the
// address kinds a caller of GetAdapterIpConfig asks for. Addresses are 16
// bytes in network order.
#pragma once

#include <cstdint>

namespace Znapi {

bool IsLinkLocal(const uint8_t address[16]);     // fe80::/10
bool IsUniqueLocal(const uint8_t address[16]);   // fc00::/7
bool IsGlobalUnicast(const uint8_t address[16]); // 2000::/3
bool IsLoopback(const uint8_t address[16]);      // ::1
bool IsMulticast(const uint8_t address[16]);     // ff00::/8
// None of the five classes above: what an all-zero address of kind
// kAddressMatching asks for.
bool IsUnclassified(const uint8_t address[16]);
bool IsAllZero(const uint8_t* bytes, int count);

enum AddressKind {
    kAddressIpv4 = 0,
    kAddressLinkLocal = 1,
    kAddressUniqueLocal = 2,
    kAddressGlobal = 3,
    kAddressMatching = 4,  // matches the address the caller passes in
};

bool IsKnownAddressKind(int kind);
bool IsIpv6Kind(int kind);
int AddressBytes(int kind);  // 4 or 16
// Kinds 1 to 3: whether the address is of the kind's class.
bool IsOfKindClass(int kind, const uint8_t address[16]);

}  // namespace Znapi
