/*
 * Implements IXpNetwork over injected system calls, network driver and management service. Routes
 * and neighbours use the newer IP helper functions when the loaded library provides them and
 * otherwise fall back to IPv4-only calls. The three services are held by reference, so each must
 * outlive the object.
 */
#pragma once

#include "platform/driver_system.h"
#include "platform/management_service.h"
#include "platform/network_system.h"
#include "platform/scoped_handle.h"
#include "platform/xp_network.h"

namespace Znapi {

class XpNetworkWindows : public IXpNetwork {
public:
    // Loads the IP helper library and looks up the two functions that older
    // systems lack; a missing one leaves its pointer null.
    XpNetworkWindows();
    // The same over other system calls, the network driver and the
    // management service.
    XpNetworkWindows(NetworkSystem& system, DriverSystem& driver, ManagementService& management);
    ~XpNetworkWindows() override = default;
    XpNetworkWindows(const XpNetworkWindows&) = delete;
    XpNetworkWindows& operator=(const XpNetworkWindows&) = delete;

    [[nodiscard]] ResultCode GetNextHop(int interfaceIndex, bool ipv6, const uint8_t* source,
                                        int unused, const uint8_t* destination,
                                        uint8_t* nextHop) override;
    // Kinds outside 0 to 4, and kind 4 without the address to match, are
    // refused with ResultInvalidArg.
    [[nodiscard]] ResultCode GetAdapterIpConfig(const uint8_t mac[6], int driverIndex, int kind,
                                                uint8_t* address, uint8_t* mask,
                                                uint8_t* gateway, int* interfaceIndex) override;
    [[nodiscard]] ResultCode GetNeighbourMac(const uint8_t* source, const uint8_t* neighbour,
                                             bool ipv6, int interfaceIndex,
                                             uint8_t mac[6]) override;
    [[nodiscard]] ResultCode GetAdapterList(int capacity, int* count,
                                            AdapterRecord* records) override;
    [[nodiscard]] ResultCode FindNicByMac(const uint8_t mac[6], int unused1, int unused2,
                                          bool* adminUp, int* interfaceIndex) override;
    [[nodiscard]] ResultCode GetLinkStateByMac(const uint8_t mac[6], int unused1, int unused2,
                                               bool* linkUp) override;
    bool IsOsVersion6OrLater() override;
    [[nodiscard]] ResultCode AdapterHasAddress(bool ipv6, const uint8_t mac[6], int unused,
                                               const uint8_t* address) override;
    bool IsFamilySupported(bool ipv6) override;
    [[nodiscard]] ResultCode GetNwDriverVersion(int* v1, int* v2, int* v3, int* v4) override;

    // Without it, GetNeighbourMac answers ResultIpv6NotAvailable for IPv6 and resolves IPv4
    // through SendArp.
    bool HasResolveIpNetEntry2() const { return m_resolveIpNetEntry2 != nullptr; }
    // Without it, GetNextHop answers ResultNotSupported for IPv6 and routes IPv4 through
    // BestRoute.
    bool HasGetBestRoute2() const { return m_getBestRoute2 != nullptr; }

private:
    // Takes the library by value so that the library is loaded once and its pointers and module
    // arrive together.
    XpNetworkWindows(NetworkSystem& system, DriverSystem& driver, ManagementService& management,
                     IpHelperLibrary library);

    // Declared before m_ipHelper so that it is initialised from the library before the module
    // moves.
    ResolveIpNetEntry2Function m_resolveIpNetEntry2;
    GetBestRoute2Function m_getBestRoute2;
    // Keeps the library loaded for as long as the two function pointers may be called.
    ModuleHandle m_ipHelper;
    // Not owned: kept by reference for the object's lifetime.
    NetworkSystem& m_system;
    DriverSystem& m_driver;
    ManagementService& m_management;
};

}  // namespace Znapi
