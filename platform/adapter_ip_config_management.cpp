// The management-service way: address, mask and gateway of an enabled
// configuration, found through the network driver for the maker's own
// adapters and by hardware address for all others.
#include <memory>

#include "platform/adapter_ip_config.h"
#include "platform/management_query.h"
#include "platform/network_driver.h"

namespace Znapi {
namespace {

// How long one result of a query may take; a service that hangs must not
// hang the caller.
constexpr DWORD kResultWaitMs = 15000;

// COM on the calling thread for one query. A thread already in another
// apartment is served as it is, and only an initialisation of ours is
// balanced.
class ComForQuery {
public:
    explicit ComForQuery(ManagementService& management)
        : m_management(management), m_result(management.InitialiseCom()) {}
    ~ComForQuery() {
        if (Balanced()) m_management.UninitialiseCom();
    }
    ComForQuery(const ComForQuery&) = delete;
    ComForQuery& operator=(const ComForQuery&) = delete;

    bool Usable() const { return Balanced() || m_result == RPC_E_CHANGED_MODE; }

private:
    bool Balanced() const { return m_result == S_OK || m_result == S_FALSE; }

    ManagementService& m_management;
    HRESULT m_result;
};

std::unique_ptr<ManagementResults> QueryByHardwareAddress(ManagementConnection& connection,
                                                          const uint8_t mac[6]) {
    ManagementQueryText query;
    if (!BuildQueryByHardwareAddress(mac, &query)) return nullptr;
    return connection.Query(query.text);
}

std::unique_ptr<ManagementResults> QueryByAdapterGuid(ManagementConnection& connection,
                                                      const GUID& guid) {
    ManagementQueryText query;
    if (!BuildQueryByAdapterGuid(guid, &query)) return nullptr;
    return connection.Query(query.text);
}

// The maker's driver knows its own adapters by index; any adapter may be
// found by hardware address when the caller names no index.
[[nodiscard]] ResultCode QueryConfigurations(ManagementConnection& connection, DriverSystem& driver,
                                             const AdapterIpConfigRequest& request,
                                             std::unique_ptr<ManagementResults>* results) {
    GUID guid{};
    ResultCode outcome = ResultConfigQueryFailed;
    switch (RequestAdapterGuid(driver, request.mac, request.driverIndex, &guid)) {
    case AdapterGuidAnswer::kReceived:
        *results = QueryByAdapterGuid(connection, guid);
        return *results ? ResultOk : ResultConfigQueryFailed;
    case AdapterGuidAnswer::kAdapterUnknown:
        outcome = ResultAdapterUnknown;
        break;
    default:
        break;
    }
    if (request.driverIndex != 0) return outcome;
    *results = QueryByHardwareAddress(connection, request.mac);
    return *results ? ResultOk : ResultNoAdapter;
}

[[nodiscard]] ResultCode FindEnabledConfiguration(
    ManagementResults& results, std::unique_ptr<ManagementObject>* configuration) {
    while (true) {
        std::unique_ptr<ManagementObject> object;
        switch (results.Next(kResultWaitMs, &object)) {
        case NextObject::kObject: {
            bool enabled = false;
            if (object->ReadBool(L"IPEnabled", &enabled) == PropertyRead::kValue && enabled) {
                *configuration = std::move(object);
                return ResultOk;
            }
            break;
        }
        case NextObject::kTimedOut:
            return ResultTimeout;
        default:
            return ResultNoAdapter;
        }
    }
}

}  // namespace

ResultCode AdapterIpConfigFromManagement(ManagementService& management, DriverSystem& driver,
                                         const AdapterIpConfigRequest& request) {
    if (request.mac == nullptr) return ResultSystemError;
    const ComForQuery com(management);
    if (!com.Usable()) return ResultWmiFailed;
    const std::unique_ptr<ManagementConnection> connection = management.Connect();
    if (!connection) return ResultWmiFailed;
    std::unique_ptr<ManagementResults> results;
    ZN_RETURN_IF_ERROR(QueryConfigurations(*connection, driver, request, &results));
    std::unique_ptr<ManagementObject> configuration;
    ZN_RETURN_IF_ERROR(FindEnabledConfiguration(*results, &configuration));
    return ReadAdapterConfiguration(*configuration, request) ? ResultOk : ResultNoAddress;
}

}  // namespace Znapi
