// The default values of the library's device properties.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Znapi {

struct PropertyDefault {
    std::string name;
    int64_t value;
    int32_t typeCode;
    int32_t index;
};

constexpr int kNumPropertyDefaults = 7;

// Built at start-up, released at exit.
extern const std::array<PropertyDefault, kNumPropertyDefaults> kPropertyDefaults;

}  // namespace Znapi
