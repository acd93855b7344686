// The two queries of the management service about an adapter's
// configuration. They are built only from constant text and hexadecimal
// digits of bytes, so nothing a caller, a driver or the system says can
// change what a query asks.
#pragma once

#include <cstdint>

struct _GUID;

namespace Znapi {

// The system service name under which the maker's network adapters are
// registered.
extern const wchar_t kMakerAdapterServiceName[];

struct ManagementQueryText {
    static constexpr int kCapacity = 192;  // characters with the terminator
    wchar_t text[kCapacity];
};

// The maker's adapter whose setting identifier is the GUID the network
// driver gave.
bool BuildQueryByAdapterGuid(const _GUID& guid, ManagementQueryText* query);
// Any other adapter, by its hardware address.
bool BuildQueryByHardwareAddress(const uint8_t mac[6], ManagementQueryText* query);

}  // namespace Znapi
