// Finding an Ethernet interface by its hardware address in the system's
// interface table.
#pragma once

#include <cstdint>

#include "platform/network_system.h"
#include "platform/result_code.h"

namespace Znapi {

bool IsEthernetWithAddress(const MIB_IFROW& row, const uint8_t mac[6]);
bool IsOperational(const MIB_IFROW& row);  // any status but non-operational

// The first operational Ethernet row with that hardware address, else the
// last non-operational one. ResultSystemError when the table cannot be read,
// is empty, or has no such row.
[[nodiscard]] ResultCode MatchInterfaceByMac(NetworkSystem& system, const uint8_t mac[6],
                                             MIB_IFROW* row);

}  // namespace Znapi
