// Reading one adapter configuration of the management service.
#include <cstring>
#include <string>
#include <vector>

#include "platform/adapter_ip_config.h"
#include "platform/ip_address_text.h"
#include "platform/ipv6_address_class.h"
#include "platform/prefix_mask.h"

namespace Znapi {
namespace {

using Texts = std::vector<std::wstring>;

// Parses the text as IPv6 or IPv4 according to the kind into the caller's 16-byte buffer.
bool ParseAddressOfKind(int kind, const std::wstring& text, uint8_t address[16]) {
    return IsIpv6Kind(kind) ? ParseIpv6Text(text, address) : ParseIpv4Text(text, address);
}

// The mask at a position of "IPSubnet": dotted for IPv4, a prefix length for
// IPv6.
bool MaskAt(const Texts& subnets, size_t position, int kind, uint8_t mask[16]) {
    // IPSubnet runs parallel to IPAddress, so the mask for address i is entry i; a shorter list
    // has none for it.
    if (position >= subnets.size()) return false;
    if (!IsIpv6Kind(kind)) return ParseIpv4Text(subnets[position], mask);
    int prefix = 0;
    if (!ParsePrefixLength(subnets[position], &prefix)) return false;
    PrefixToMask(prefix, true, mask);
    return true;
}

bool EqualUnderMask(const uint8_t* a, const uint8_t* b, const uint8_t* mask, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        if ((a[i] & mask[i]) != (b[i] & mask[i])) return false;
    }
    return true;
}

bool Qualifies(const AdapterIpConfigRequest& request, const uint8_t candidate[16],
               const Texts& subnets, size_t position) {
    switch (request.kind) {
    case kAddressIpv4:
        return true;
    // Needs the subnet at the candidate's own position, else the candidate is rejected; a non-zero
    // address is compared under that whole mask, not by its first two bytes.
    case kAddressMatching: {
        uint8_t mask[16];
        if (!MaskAt(subnets, position, request.kind, mask)) return false;
        return IsAllZero(request.address, 16)
                   ? IsUnclassified(candidate)
                   : EqualUnderMask(candidate, request.address, mask, 16);
    }
    default:
        return IsOfKindClass(request.kind, candidate);
    }
}

// A missing property gives index 0 and success; any other failed read fails the whole
// configuration.
bool ReadInterfaceIndex(ManagementObject& configuration, int* interfaceIndex) {
    uint32_t index = 0;
    switch (configuration.ReadUnsigned(L"InterfaceIndex", &index)) {
    case PropertyRead::kValue:
        *interfaceIndex = int(index);
        return true;
    case PropertyRead::kMissing:  // older systems lack the property
        *interfaceIndex = 0;
        return true;
    default:
        return false;
    }
}

// Takes the first address that parses as the kind and qualifies, and hands out its position so the
// mask comes from the same entry of IPSubnet.
bool ReadAddress(ManagementObject& configuration, const AdapterIpConfigRequest& request,
                 size_t* position) {
    Texts addresses;
    if (configuration.ReadTexts(L"IPAddress", &addresses) != PropertyRead::kValue) return false;
    Texts subnets;
    // Subnets are read only for kAddressMatching, the one kind that checks a mask; a failed read
    // leaves the list empty, so every candidate then fails.
    if (request.kind == kAddressMatching) configuration.ReadTexts(L"IPSubnet", &subnets);
    for (size_t i = 0; i < addresses.size(); ++i) {
        uint8_t candidate[16];
        if (!ParseAddressOfKind(request.kind, addresses[i], candidate) ||
            !Qualifies(request, candidate, subnets, i)) {
            continue;
        }
        if (request.address != nullptr) {
            std::memcpy(request.address, candidate, AddressBytes(request.kind));
        }
        *position = i;
        return true;
    }
    return false;
}

// Reads IPSubnet again and copies AddressBytes(kind) of the mask at the found position; a missing
// entry fails the request.
bool ReadMask(ManagementObject& configuration, int kind, size_t position, uint8_t* mask) {
    Texts subnets;
    uint8_t read[16];
    if (configuration.ReadTexts(L"IPSubnet", &subnets) != PropertyRead::kValue ||
        !MaskAt(subnets, position, kind, read)) {
        return false;
    }
    std::memcpy(mask, read, AddressBytes(kind));
    return true;
}

// No gateway is no failure: the gateway stays cleared.
void ReadGateway(ManagementObject& configuration, int kind, uint8_t* gateway) {
    std::memset(gateway, 0, AddressBytes(kind));
    Texts gateways;
    if (configuration.ReadTexts(L"DefaultIPGateway", &gateways) != PropertyRead::kValue) return;
    // The first entry that parses as the kind wins; entries of the other family are skipped.
    for (const std::wstring& text : gateways) {
        uint8_t parsed[16];
        if (ParseAddressOfKind(kind, text, parsed)) {
            std::memcpy(gateway, parsed, AddressBytes(kind));
            return;
        }
    }
}

}  // namespace

// The order matters: the index is read first, then the address fixes the position the mask is
// taken from; the gateway comes last and cannot fail.
bool ReadAdapterConfiguration(ManagementObject& configuration,
                              const AdapterIpConfigRequest& request) {
    if (request.interfaceIndex != nullptr &&
        !ReadInterfaceIndex(configuration, request.interfaceIndex)) {
        return false;
    }
    size_t position = 0;
    if (!ReadAddress(configuration, request, &position)) return false;
    if (request.mask != nullptr && !ReadMask(configuration, request.kind, position, request.mask)) {
        return false;
    }
    if (request.gateway != nullptr) ReadGateway(configuration, request.kind, request.gateway);
    return true;
}

}  // namespace Znapi
