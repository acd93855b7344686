/*
 * Serves the maker's network driver with two requests, each of which opens the device through the
 * DriverSystem it is given, sends one buffered control code and holds the handle only for that
 * call. The version request sends no input and reads a 16-byte reply of four integers. The adapter
 * request sends the 12 bytes FillAdapterRequest lays out and reads back one GUID, telling an
 * adapter the driver does not know apart from any other failure.
 */
#include "platform/network_driver.h"

#include <cstring>

#include "platform/little_endian.h"
#include "platform/scoped_handle.h"

namespace Znapi {

const char kNetworkDriverPath[] = "\\\\.\\ZnaNwAp";

namespace {

constexpr DWORD kVersionReplySize = 16;
constexpr DWORD kAdapterRequestSize = 12;
constexpr DWORD kAdapterReplySize = 16;

// The request of IoCtlNwGetAdapterGuid: the hardware address, two zero
// bytes, the index as a 32-bit little-endian integer.
void FillAdapterRequest(const uint8_t mac[6], int driverIndex,
                        uint8_t request[kAdapterRequestSize]) {
    // Zeroing first leaves bytes 6 and 7, the padding between address and index, at zero; for
    // index 2 the bytes 8 to 11 then read 02 00 00 00.
    std::memset(request, 0, kAdapterRequestSize);
    std::memcpy(request, mac, 6);
    StoreLe32(request + 8, static_cast<uint32_t>(driverIndex));
}

}  // namespace

ResultCode ReadNwDriverVersion(DriverSystem& driver, int version[4]) {
    const FileHandle device(driver.OpenFile(kNetworkDriverPath, GENERIC_READ | GENERIC_WRITE,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE,
                                            FILE_ATTRIBUTE_NORMAL));
    if (!device.IsValid()) return ResultNoDriver;
    // Zeroed so that any integer the driver does not fill reads as 0.
    int32_t reply[4] = {};
    DWORD returned = 0;
    if (!driver.IoControl(device.Get(), IoCtlNwGetDriverVersion, nullptr, 0, reply,
                          kVersionReplySize, &returned, nullptr)) {
        return ResultNotSupported;
    }
    for (int i = 0; i < 4; ++i) version[i] = reply[i];
    return ResultOk;
}

AdapterGuidAnswer RequestAdapterGuid(DriverSystem& driver, const uint8_t mac[6], int driverIndex,
                                     GUID* guid) {
    const FileHandle device(
        driver.OpenFile(kNetworkDriverPath, GENERIC_READ, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL));
    if (!device.IsValid()) return AdapterGuidAnswer::kNoDevice;
    uint8_t request[kAdapterRequestSize];
    FillAdapterRequest(mac, driverIndex, request);
    GUID reply{};
    DWORD returned = 0;
    if (!driver.IoControl(device.Get(), IoCtlNwGetAdapterGuid, request, kAdapterRequestSize,
                          &reply, kAdapterReplySize, &returned, nullptr)) {
        // The last error is read straight after the failed request. Only the driver's
        // unknown-adapter status gives kAdapterUnknown; any other error gives kFailed.
        return GetLastError() == kNwStatusAdapterUnknown ? AdapterGuidAnswer::kAdapterUnknown
                                                         : AdapterGuidAnswer::kFailed;
    }
    *guid = reply;
    // The caller's GUID is written only on this path, never on a failure.
    return AdapterGuidAnswer::kReceived;
}

}  // namespace Znapi
