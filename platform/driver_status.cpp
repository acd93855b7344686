/*
 * Translates a driver's own failure status into the library's ResultCode by an exact lookup in a
 * fixed table. Any status the table does not hold becomes ResultInternal.
 */
#include "platform/driver_status.h"

namespace Znapi {
namespace {

struct StatusMapping {
    uint32_t status;
    ResultCode result;
};

// Keys are unique, but several statuses share one result: 0xE0000005 and 0xE0000010 both give
// ResultNotSupported, and 0xE000001C and 0xE000001E both give ResultDrvStatus1C. Values between
// entries, such as 0xE000000D, are absent and fall through to ResultInternal.
constexpr StatusMapping kDriverStatuses[] = {
    {0xE0000002, ResultOutOfMemory},
    {0xE0000003, ResultDrvStatus03},
    {0xE0000004, ResultInvalidArg},
    {0xE0000005, ResultNotSupported},
    {0xE0000006, ResultNotFound},
    {0xE0000007, ResultTimeout},
    {0xE0000008, ResultNotInitialised},
    {0xE0000009, ResultDrvStatus09},
    {0xE000000A, ResultAlreadyExists},
    {0xE000000B, ResultNoResources},
    {0xE000000C, ResultDrvStatus0C},
    {0xE000000F, ResultDrvStatus0F},
    {0xE0000010, ResultNotSupported},
    {0xE0000011, ResultDrvStatus11},
    {0xE0000012, ResultNoResources},
    {0xE0000013, ResultDrvStatus13},
    {0xE0000014, ResultBufTooSmall},
    {0xE0000015, ResultDrvStatus15},
    {0xE0000017, ResultDrvStatus17},
    {0xE0000018, ResultDrvStatus18},
    {0xE0000019, ResultDrvStatus19},
    {0xE000001A, ResultNotImplemented},
    {0xE000001B, ResultNotImplemented},
    {0xE000001C, ResultDrvStatus1C},
    {0xE000001E, ResultDrvStatus1C},
    {0xE000001F, ResultNotFound},
    {0xE0000022, ResultDrvStatus22},
    {0xE0000023, ResultDrvStatus03},
    {0xE0000024, ResultDrvStatus24},
    {0xE0000025, ResultDrvStatus25},
};

}  // namespace

ResultCode MapDriverStatus(uint32_t status) {
    // Linear scan over thirty entries; the whole 32-bit value must match, so a status that differs
    // in any other bit is not found.
    for (const StatusMapping& mapping : kDriverStatuses) {
        if (mapping.status == status) return mapping.result;
    }
    return ResultInternal;
}

}  // namespace Znapi
