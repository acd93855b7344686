// The maker's network driver and its two requests: the driver's version and
// the GUID of one of the maker's adapters.
#pragma once

#include <cstdint>

#include "platform/driver_system.h"
#include "platform/result_code.h"

namespace Znapi {

extern const char kNetworkDriverPath[];  // \\.\ZnaNwAp

constexpr uint32_t NetworkDriverRequest(uint32_t function) {
    constexpr uint32_t kDeviceType = 0xB02C;
    constexpr uint32_t kReadAccess = 1;
    constexpr uint32_t kBuffered = 0;
    return kDeviceType << 16 | kReadAccess << 14 | function << 2 | kBuffered;
}
constexpr uint32_t IoCtlNwGetAdapterGuid = NetworkDriverRequest(3100);
constexpr uint32_t IoCtlNwGetDriverVersion = NetworkDriverRequest(3101);

// What the driver answers for an adapter it does not know.
constexpr uint32_t kNwStatusAdapterUnknown = 0xE0000006;

// The four integers of the version reply: ResultNoDriver when the device
// cannot be opened, ResultNotSupported when the request fails.
[[nodiscard]] ResultCode ReadNwDriverVersion(DriverSystem& driver, int version[4]);

enum class AdapterGuidAnswer { kReceived, kNoDevice, kAdapterUnknown, kFailed };

// The GUID the driver gives the adapter with hardware address mac at its
// index driverIndex.
AdapterGuidAnswer RequestAdapterGuid(DriverSystem& driver, const uint8_t mac[6], int driverIndex,
                                     GUID* guid);

}  // namespace Znapi
