// The hash an AdapterRecord carries of its adapter's name.
#pragma once

#include <cstdint>

namespace Znapi {

// djb2: 5381, then hash * 33 + c for each byte taken as a signed char, in
// 32-bit arithmetic. An absent name hashes to 5381.
int32_t AdapterNameHash(const char* name);

}  // namespace Znapi
