/*
 * Every request here goes through SendRead. SendRead checks the driver, the reply buffer and the
 * request's build state, makes one IoCtl call and refuses a reported size outside the room it
 * gave. SendCommand and SendQuery are thin wrappers over it.
 */
#include "platform/dal/bb2_channel.h"

namespace Znapi {

ResultCode SendCommand(IXpDriver* driver, int channel, const Bb2Request& request) {
    int returned = 0;
    return SendRead(driver, channel, request, nullptr, 0, &returned);
}

ResultCode SendQuery(IXpDriver* driver, int channel, const Bb2Request& request, void* reply,
                     int replySize) {
    int returned = 0;
    const ResultCode result = SendRead(driver, channel, request, reply, replySize, &returned);
    if (IsError(result)) return result;
    // A short reply fails even when the driver succeeded: with replySize 16 and 12 bytes returned,
    // the result is ResultInternal.
    return returned == replySize ? result : ResultInternal;
}

ResultCode SendRead(IXpDriver* driver, int channel, const Bb2Request& request, void* reply,
                    int capacity, int* returned) {
    *returned = 0;
    if (driver == nullptr) return ResultNotInitialised;
    if (capacity < 0 || (reply == nullptr && capacity > 0)) return ResultInvalidArg;
    const ResultCode encoded = request.State();
    if (encoded != ResultOk) return encoded;
    int size = capacity;
    // A zero capacity passes a null reply, so the driver never gets a buffer for a command.
    const ResultCode result = driver->IoCtl(channel, request.Data(), request.Size(),
                                            capacity > 0 ? reply : nullptr, &size, nullptr);
    if (IsError(result)) return result;
    // A driver that claims more than it was given room for is not believed.
    if (size < 0 || size > capacity) return ResultInternal;
    *returned = size;
    return result;
}

}  // namespace Znapi
