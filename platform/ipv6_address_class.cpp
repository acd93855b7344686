/*
 * Classifies 16-byte IPv6 addresses by prefix tests on their leading bytes, and maps AddressKind
 * values to byte counts and to those classes.
 */
#include "platform/ipv6_address_class.h"

namespace Znapi {

bool IsLinkLocal(const uint8_t address[16]) {
    // The top two bits of the second byte must be 10: fe80 and febf pass, fec0 does not.
    return address[0] == 0xFE && (address[1] & 0xC0) == 0x80;
}

bool IsUniqueLocal(const uint8_t address[16]) { return (address[0] & 0xFE) == 0xFC; }

bool IsGlobalUnicast(const uint8_t address[16]) { return (address[0] & 0xE0) == 0x20; }

bool IsLoopback(const uint8_t address[16]) {
    return IsAllZero(address, 15) && address[15] == 1;
}

bool IsMulticast(const uint8_t address[16]) { return address[0] == 0xFF; }

bool IsUnclassified(const uint8_t address[16]) {
    return !IsGlobalUnicast(address) && !IsLinkLocal(address) && !IsLoopback(address) &&
           !IsMulticast(address) && !IsUniqueLocal(address);
}

bool IsAllZero(const uint8_t* bytes, int count) {
    for (int i = 0; i < count; ++i) {
        if (bytes[i] != 0) return false;
    }
    return true;
}

bool IsKnownAddressKind(int kind) { return kind >= kAddressIpv4 && kind <= kAddressMatching; }

// Any value but kAddressIpv4 counts, including values outside the enum, so AddressBytes(7) is 16.
bool IsIpv6Kind(int kind) { return kind != kAddressIpv4; }

int AddressBytes(int kind) { return IsIpv6Kind(kind) ? 16 : 4; }

bool IsOfKindClass(int kind, const uint8_t address[16]) {
    switch (kind) {
    case kAddressLinkLocal:
        return IsLinkLocal(address);
    case kAddressUniqueLocal:
        return IsUniqueLocal(address);
    case kAddressGlobal:
        return IsGlobalUnicast(address);
    // kAddressIpv4, kAddressMatching and unknown kinds all give false.
    default:
        return false;
    }
}

}  // namespace Znapi
