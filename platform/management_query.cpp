/*
 * Formats WQL queries over Win32_NetworkAdapterConfiguration into a fixed-capacity buffer. One
 * query names an adapter of the maker's service by its interface GUID; the other finds adapters of
 * other services by hardware address. Each builder returns true only when XpSwPrintF reports
 * ResultOk.
 */
#include "platform/management_query.h"

#include "platform/win32.h"
#include "platform/xp_functions.h"

namespace Znapi {

const wchar_t kMakerAdapterServiceName[] = L"ZNANWAMP";

namespace {

constexpr wchar_t kQueryByGuid[] =
    L"SELECT * FROM Win32_NetworkAdapterConfiguration WHERE ServiceName%ls'%ls' AND "
    L"SettingID='{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}'";
constexpr wchar_t kQueryByHardwareAddress[] =
    L"SELECT * FROM Win32_NetworkAdapterConfiguration WHERE ServiceName%ls'%ls' AND "
    L"MACAddress='%02X:%02X:%02X:%02X:%02X:%02X'";

// Widens a byte to the unsigned each %02X expects, so 0x0A prints as 0A.
unsigned Hex(uint8_t byte) { return byte; }

}  // namespace

bool BuildQueryByAdapterGuid(const GUID& guid, ManagementQueryText* query) {
    const uint8_t* tail = guid.Data4;
    // The comparison operator is passed as an argument: "=" here, "<>" in the address query, so
    // that query leaves out the maker's own service. Data1 to Data3 and the eight Data4 bytes fill
    // the braced GUID text.
    return XpSwPrintF(query->text, ManagementQueryText::kCapacity, kQueryByGuid, L"=",
                      kMakerAdapterServiceName, static_cast<unsigned>(guid.Data1),
                      static_cast<unsigned>(guid.Data2), static_cast<unsigned>(guid.Data3),
                      Hex(tail[0]), Hex(tail[1]), Hex(tail[2]), Hex(tail[3]), Hex(tail[4]),
                      Hex(tail[5]), Hex(tail[6]), Hex(tail[7])) == ResultOk;
}

bool BuildQueryByHardwareAddress(const uint8_t mac[6], ManagementQueryText* query) {
    return XpSwPrintF(query->text, ManagementQueryText::kCapacity, kQueryByHardwareAddress,
                      L"<>", kMakerAdapterServiceName, Hex(mac[0]), Hex(mac[1]), Hex(mac[2]),
                      Hex(mac[3]), Hex(mac[4]), Hex(mac[5])) == ResultOk;
}

}  // namespace Znapi
