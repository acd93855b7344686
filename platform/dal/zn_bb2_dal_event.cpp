#include "platform/dal/zn_bb2_dal_event.h"

#include <cstring>

#include "platform/bb2_channels.h"
#include "platform/dal/bb2_channel.h"
#include "platform/dal/bb2_reply_records.h"

namespace Znapi {
namespace {

constexpr uint8_t kEventCommand = 0x09;
enum EventAction : uint8_t { kAction0 = 0x00, kAction1 = 0x01, kWaitForEvent = 0x02 };

// What ParseEvent reports for a device event.
constexpr int kEventSource = 4;
// The event codes that ParseEvent passes on.
constexpr uint32_t kEventCode1 = 1;
constexpr uint32_t kEventCode2 = 2;

Bb2Request EventRequest(uint8_t action) { return Bb2Request(kEventCommand).U8(action).U8(0); }

}  // namespace

ResultCode ZnBb2Dal_Event::PrepareEventRequest(IXpAsyncIoCtl* request) {
    if (request == nullptr) return ResultInvalidArg;
    const Bb2Request wait = EventRequest(kWaitForEvent);
    ZN_RETURN_IF_ERROR(request->ResizeInBuffer(wait.Size()));
    int size = 0;
    std::memcpy(request->GetInBuffer(&size), wait.Data(), static_cast<size_t>(wait.Size()));
    // The reply starts empty, so that a request that never ran cannot be
    // read as the previous event.
    ZN_RETURN_IF_ERROR(request->ResizeOutBuffer(0));
    ZN_RETURN_IF_ERROR(request->ResizeOutBuffer(kEventReplySize));
    request->SetIoCtlCode(IoCtlBb2Device);
    return ResultOk;
}

ResultCode ZnBb2Dal_Event::ParseEvent(IXpAsyncIoCtl* request, int* a, int* b, int* c) {
    if (request == nullptr || a == nullptr || b == nullptr || c == nullptr) return ResultInvalidArg;
    *a = 0;
    *b = 0;
    *c = 0;
    // After a wait the reply holds exactly the bytes the device sent.
    int size = 0;
    const uint8_t* reply = request->GetOutBuffer(&size);
    uint32_t code = 0;
    ZN_RETURN_IF_ERROR(DecodeEvent(reply, size, &code));
    // A device event, even one whose code this side does not know.
    *a = kEventSource;
    if (code != kEventCode1 && code != kEventCode2) return ResultInternal;
    *b = static_cast<int>(code);
    return ResultOk;
}

ResultCode ZnBb2Dal_Event::SendEventCommand0() {
    return SendCommand(m_driver, IoCtlBb2Device, EventRequest(kAction0));
}

ResultCode ZnBb2Dal_Event::SendEventCommand1() {
    return SendCommand(m_driver, IoCtlBb2Device, EventRequest(kAction1));
}

}  // namespace Znapi
