// The library's fraction constants and its map of fraction names.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "device/zn_fraction.h"

namespace Znapi {

extern const ZnFraction kFraction45000000;           // 45000000/1
extern const ZnFraction kFraction4600000000Over96;   // held as 143750000/3

// Names by a 12-byte key; the library starts it empty and adds nothing.
using ZnFractionNameKey = std::array<uint32_t, 3>;
using ZnFractionNames = std::map<ZnFractionNameKey, std::string>;

extern const ZnFractionNames kFractionNames;

}  // namespace Znapi
