// The IO-configuration table: the configuration groups of a port, the values
// each group allows and the sub-values some values allow.
#pragma once

#include <array>

#include "device/capability_set.h"

namespace Znapi {

struct IoConfigDescr {
    const char* name = nullptr;
    int capability = -1;  // the capability of the same name, -1 where there is none
    bool isBoolean = false;   // a TRUE/FALSE group or one of its two values
    bool isGroup = false;     // one of the ten configuration groups
    bool firstFlag = false;   // as the capability of the same name has them
    bool secondFlag = false;
    CapabilitySet children;   // positions in this table, not capability numbers
};

constexpr int kIoConfigTableSize = 113;

extern const std::array<IoConfigDescr, kIoConfigTableSize> kIoConfigTable;

}  // namespace Znapi
