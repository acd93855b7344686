// Device arrival and removal monitor: tells one consumer when a device of the
// maker's four driver classes arrives or is removed, named by its serial.
//
// One thread owns the monitor: it calls Init, then WaitEvent in a loop, then
// Close. Stop is the only operation for other threads.
#pragma once

#include "platform/interface.h"
#include "platform/result_code.h"
#include "platform/zn_event_args.h"

namespace Znapi {

class IXpGlobalEvents : public IInterface {
public:
    // Makes a running (or the next) WaitEvent return ResultAborted. Any
    // thread. After Close there is nothing to stop: the next Init starts
    // with no stop pending.
    [[nodiscard]] virtual ResultCode Stop() = 0;
    // Waits for the next arrival or removal: *type receives kZnEventArrival
    // or kZnEventRemoval, *args (cleared first) the device's kind and serial.
    // ResultAborted once the monitor was stopped; ResultNotInitialised
    // before Init.
    [[nodiscard]] virtual ResultCode WaitEvent(int* type, ZnEventArgs* args) = 0;
    // Starts listening and lists the devices already present (they are not
    // reported). ResultNoResources when the listening cannot be set up.
    [[nodiscard]] virtual ResultCode Init() = 0;
    // Stops listening and lets go of every listed device.
    virtual void Close() = 0;
};

}  // namespace Znapi
