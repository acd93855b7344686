// Device events of a device-access interface: an overlapped request that the
// device completes when it has an event to tell.
#pragma once

#include "platform/interface.h"
#include "platform/result_code.h"
#include "platform/xp_async_io_ctl.h"

namespace Znapi {

class ZnDal_Event : public IInterface {
public:
    // Reads the reply of a collected event request: a receives 4 and b the
    // event code (1 or 2) on success, all three are 0 otherwise.
    // ResultInternal for a failing status, another code or a short reply.
    [[nodiscard]] virtual ResultCode ParseEvent(IXpAsyncIoCtl* request, int* a, int* b,
                                                int* c) = 0;
    // Makes request ask for the next event, with an empty reply; the caller
    // starts it with AsyncIoCtl and collects it with AsyncWait or AsyncWaitAny.
    [[nodiscard]] virtual ResultCode PrepareEventRequest(IXpAsyncIoCtl* request) = 0;
    [[nodiscard]] virtual ResultCode SendEventCommand0() = 0;
    [[nodiscard]] virtual ResultCode SendEventCommand1() = 0;
};

}  // namespace Znapi
