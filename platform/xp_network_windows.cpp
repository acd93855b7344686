#include "platform/xp_network_windows.h"

namespace Znapi {

XpNetworkWindows::XpNetworkWindows() : m_ipHelper(LoadLibraryA("IPHLPAPI.DLL")) {
    if (m_ipHelper.IsValid()) {
        m_resolveIpNetEntry2 = GetProcAddress(m_ipHelper.Get(), "ResolveIpNetEntry2");
        m_getBestRoute2 = GetProcAddress(m_ipHelper.Get(), "GetBestRoute2");
    }
}

// The queries are not offered yet.

ResultCode XpNetworkWindows::GetNextHop(int, bool, const uint8_t*, int, const uint8_t*, uint8_t*) {
    return ResultNotSupported;
}

ResultCode XpNetworkWindows::GetAdapterIpConfig(const uint8_t*, int, int, uint8_t*, uint8_t*,
                                                uint8_t*, int*) {
    return ResultNotSupported;
}

ResultCode XpNetworkWindows::GetNeighbourMac(const uint8_t*, const uint8_t*, bool, int, uint8_t*) {
    return ResultNotSupported;
}

ResultCode XpNetworkWindows::GetAdapterList(int, int*, AdapterRecord*) { return ResultNotSupported; }

ResultCode XpNetworkWindows::FindNicByMac(const uint8_t*, int, int, bool*, int*) {
    return ResultNotSupported;
}

ResultCode XpNetworkWindows::GetLinkStateByMac(const uint8_t*, int, int, bool*) {
    return ResultNotSupported;
}

bool XpNetworkWindows::IsOsVersion6OrLater() { return false; }

ResultCode XpNetworkWindows::AdapterHasAddress(bool, const uint8_t*, int, const uint8_t*) {
    return ResultNotSupported;
}

bool XpNetworkWindows::IsFamilySupported(bool) { return false; }

ResultCode XpNetworkWindows::GetNwDriverVersion(int*, int*, int*, int*) {
    return ResultNotSupported;
}

}  // namespace Znapi
