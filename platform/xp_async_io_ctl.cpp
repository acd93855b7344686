/*
 * Helpers for a request's input and output bytes: handing out a vector's first byte and count, and
 * resizing it with failures turned into result codes.
 */
#include "platform/xp_async_io_ctl.h"

#include <new>

namespace Znapi {

uint8_t* IXpAsyncIoCtl::BufferOf(std::vector<uint8_t>& bytes, int* size) {
    if (size != nullptr) *size = static_cast<int>(bytes.size());
    return bytes.empty() ? nullptr : bytes.data();
}

ResultCode IXpAsyncIoCtl::Resize(std::vector<uint8_t>& bytes, int size) {
    if (size < 0) return ResultInvalidArg;
    try {
        bytes.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        return ResultOutOfMemory;
    }
    return ResultOk;
}

}  // namespace Znapi
