// The capability table: the names of what a device or port can do, indexed
// by capability number.
#pragma once

#include <array>

#include "device/capability_set.h"

namespace Znapi {

struct CapabilityDescr {
    const char* name = nullptr;  // null where no capability has the number
    bool firstFlag = false;
    bool secondFlag = false;
    CapabilitySet group;  // the capabilities that belong to this one
};

// One entry per capability number; the named ones lie between 23 and 229.
extern const std::array<CapabilityDescr, CapabilitySet::kNumCapabilities> kCapabilityTable;

}  // namespace Znapi
