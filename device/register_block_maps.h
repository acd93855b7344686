// The names of the register fields of the device firmware's register blocks,
// and the names of the values of the fields that hold an enumerated setting.
// A field name is "Register.Field" or a bare register name.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Znapi {

using RegisterFieldNames = std::vector<std::string>;

// Field name and its value names, in the block's own order (not sorted).
using RegisterValueNames = std::vector<std::pair<std::string, std::vector<std::string>>>;

enum class RegisterBlockKind {
    StreamFifo = 1,
    TestPatternWithDataCheck = 2,
    TestPatternWithoutDataCheck = 3,
    EnableOnlyFirst = 4,
    EnableOnlySecond = 5,
    DataWidthConverter = 6,
    GainControl = 7,
    NumericallyControlledOscillator = 8,
    RateRatio = 9,
    CoefFilterWithBypass = 10,
    CoefFilterWithoutBypass = 11,
    Inverter = 12,
    IqSampler = 13,
    PowerMeter = 14,
    MsixInterrupt = 15,
    SpiRegisterMaster = 16,
    Switch = 17,
    TimeOfDayClock = 18,
    FirmwareBuildInfo = 19,
};

constexpr int kNumRegisterBlockKinds = 19;

struct RegisterBlockMaps {
    RegisterFieldNames fieldNames;
    RegisterValueNames valueNames;  // empty for blocks without enumerated fields
};

// The maps of one block kind, built at start-up and released at exit; null
// for a number that is not one of the nineteen kinds.
const RegisterBlockMaps* FindRegisterBlockMaps(RegisterBlockKind kind);

}  // namespace Znapi
