// Sends one request on a channel of the Bb2 driver interface through the
// driver object, in the driver's mode.
#pragma once

#include "platform/dal/bb2_request.h"
#include "platform/result_code.h"
#include "platform/xp_driver.h"

namespace Znapi {

// A request without a reply.
[[nodiscard]] ResultCode SendCommand(IXpDriver* driver, int channel, const Bb2Request& request);

// A request whose reply has exactly replySize bytes: a shorter reply is
// ResultInternal, never a record with bytes the device did not send.
[[nodiscard]] ResultCode SendQuery(IXpDriver* driver, int channel, const Bb2Request& request,
                                   void* reply, int replySize);

// A request whose reply has up to capacity bytes; *returned receives the count.
[[nodiscard]] ResultCode SendRead(IXpDriver* driver, int channel, const Bb2Request& request,
                                  void* reply, int capacity, int* returned);

}  // namespace Znapi
