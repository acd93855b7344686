// The maker's drivers fail requests with their own statuses: Windows errors
// with the customer bit 0x20000000 set, of the form 0xE00000nn.
#pragma once

#include <cstdint>

#include "platform/result_code.h"

namespace Znapi {

constexpr uint32_t kDriverStatusBit = 0x20000000;

inline bool IsDriverStatus(uint32_t error) { return (error & kDriverStatusBit) != 0; }

// ResultInternal for a status the table does not list.
[[nodiscard]] ResultCode MapDriverStatus(uint32_t status);

}  // namespace Znapi
