/*
 * Builds the network object and answers the questions not tied to routes or adapter lists. The
 * constructors chain down to one that takes the loaded IP helper library, takes its two function
 * pointers and keeps its module. GetAdapterIpConfig checks the request, then hands it either to
 * the management service with the network driver or to the adapter list. Version questions go to
 * the system calls, and the driver version to the network driver.
 */
#include "platform/xp_network_windows.h"

#include "platform/adapter_ip_config.h"
#include "platform/ipv6_address_class.h"
#include "platform/network_driver.h"

namespace Znapi {

XpNetworkWindows::XpNetworkWindows()
    : XpNetworkWindows(SystemNetworkCalls(), SystemDriverCalls(), SystemManagementService()) {}

XpNetworkWindows::XpNetworkWindows(NetworkSystem& system, DriverSystem& driver,
                                   ManagementService& management)
    : XpNetworkWindows(system, driver, management, system.LoadIpHelper()) {}

// Members initialise in declaration order, so both pointers are read from library before its
// module is moved into m_ipHelper.
XpNetworkWindows::XpNetworkWindows(NetworkSystem& system, DriverSystem& driver,
                                   ManagementService& management, IpHelperLibrary library)
    : m_resolveIpNetEntry2(library.resolveIpNetEntry2),
      m_getBestRoute2(library.getBestRoute2),
      m_ipHelper(std::move(library.module)),
      m_system(system),
      m_driver(driver),
      m_management(management) {}

ResultCode XpNetworkWindows::GetAdapterIpConfig(const uint8_t mac[6], int driverIndex, int kind,
                                                uint8_t* address, uint8_t* mask, uint8_t* gateway,
                                                int* interfaceIndex) {
    // The kind is checked before anything else, and a matching request without an address is
    // refused up front.
    if (!IsKnownAddressKind(kind)) return ResultInvalidArg;
    if (kind == kAddressMatching && address == nullptr) return ResultInvalidArg;
    const AdapterIpConfigRequest request{mac, driverIndex, kind, address,
                                         mask, gateway, interfaceIndex};
    if (!UsesAdapterList(request)) {
        return AdapterIpConfigFromManagement(m_management, m_driver, request);
    }
    // A null hardware address is refused only on the adapter-list path; the management path
    // receives the request as it is.
    if (mac == nullptr) return ResultSystemError;
    return AdapterIpConfigFromList(m_system, request);
}

bool XpNetworkWindows::IsOsVersion6OrLater() { return m_system.MajorVersionAtLeast(6); }

bool XpNetworkWindows::IsFamilySupported(bool ipv6) { return !ipv6 || IsOsVersion6OrLater(); }

// The version is read into a local array first, so no output changes when the read fails, and null
// outputs are skipped.
ResultCode XpNetworkWindows::GetNwDriverVersion(int* v1, int* v2, int* v3, int* v4) {
    int version[4] = {};
    ZN_RETURN_IF_ERROR(ReadNwDriverVersion(m_driver, version));
    int* const outputs[4] = {v1, v2, v3, v4};
    for (int i = 0; i < 4; ++i) {
        if (outputs[i] != nullptr) *outputs[i] = version[i];
    }
    return ResultOk;
}

}  // namespace Znapi
