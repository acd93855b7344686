// Room for a reply whose size the device or the caller chose: allocated
// without throwing, so that a size beyond memory is a result, not a crash.
#pragma once

#include <cstdint>
#include <new>
#include <vector>

#include "platform/result_code.h"

namespace Znapi {

[[nodiscard]] inline ResultCode SizeReplyBytes(std::vector<uint8_t>& bytes, int size) {
    if (size < 0) return ResultInvalidArg;
    try {
        bytes.assign(static_cast<size_t>(size), 0);
    } catch (const std::bad_alloc&) {
        return ResultOutOfMemory;
    }
    return ResultOk;
}

}  // namespace Znapi
