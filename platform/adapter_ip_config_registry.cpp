// The registry fallback: a network card that is down keeps its static
// address in the registry.
#include <cstring>
#include <string>

#include "platform/adapter_ip_config.h"
#include "platform/ip_address_text.h"
#include "platform/xp_functions.h"

namespace Znapi {
namespace {

constexpr char kNetworkCardsKey[] = "software\\Microsoft\\Windows NT\\CurrentVersion\\NetworkCards";
constexpr char kInterfacesKey[] =
    "System\\CurrentControlSet\\Services\\tcpip\\parameters\\interfaces\\";
constexpr size_t kMaxValueBytes = 260;

}  // namespace

bool IsRegisteredNetworkCard(NetworkSystem& system, const char* adapterName) {
    const int nameLength = static_cast<int>(std::strlen(adapterName));
    std::string card;
    for (DWORD index = 0; system.MachineSubKey(kNetworkCardsKey, index, &card); ++index) {
        std::string serviceName;
        if (system.ReadMachineText(std::string(kNetworkCardsKey) + "\\" + card, "ServiceName",
                                   kMaxValueBytes, &serviceName) &&
            XpStrNICmp(serviceName.c_str(), adapterName, nameLength) == 0) {
            return true;
        }
    }
    return false;
}

bool ReadStaticIpv4Address(NetworkSystem& system, const char* adapterName, uint8_t address[4]) {
    std::string text;
    // The value holds a list of addresses; the first one counts.
    return system.ReadMachineText(kInterfacesKey + std::string(adapterName), "IPAddress",
                                  kMaxValueBytes, &text) &&
           ParseIpv4Text(text, address);
}

}  // namespace Znapi
