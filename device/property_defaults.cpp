// The property defaults' data.
#include "device/property_defaults.h"

#include "platform/startup_ranks.h"
#include "platform/startup_step.h"

namespace Znapi {

// Its std::string names need construction, so this array is built by code at start-up under its
// rank rather than being constant data.
const std::array<PropertyDefault, kNumPropertyDefaults> kPropertyDefaults
    ZN_STARTUP_RANK(ZN_RANK_PROPERTY_DEFAULTS) = {{
        // name, value, type code, index
        {"PORT_COUNT", 1, 1, -1},
        {"REF_CLK_FREQ", 54000000, 6, -1},
        {"CAP_IP", 1, 0, 0},
        {"CAP_INTTSRATE", 1, 0, 0},
        {"CAP_TS", 1, 0, 0},
        {"CAP_TRPMODE", 1, 0, 0},
        {"CAP_TX_T2MI", 1, 0, 0},
    }};

namespace {
// It has the table's rank and is defined after it, so it is built once the table is.
const StartupStep kPropertyDefaultsBuilt ZN_STARTUP_RANK(ZN_RANK_PROPERTY_DEFAULTS)(
    "property defaults");
}  // namespace

}  // namespace Znapi
