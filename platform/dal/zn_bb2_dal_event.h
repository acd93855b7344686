/*
 * Declares the Bb2 event part. PrepareEventRequest loads an overlapped request with the
 * wait-for-event command, ParseEvent decodes the finished reply, and the two Send methods issue
 * the other event actions.
 */
#pragma once

#include "platform/dal/zn_dal_event.h"
#include "platform/xp_driver.h"

namespace Znapi {

class ZnBb2Dal_Event : public ZnDal_Event {
public:
    explicit ZnBb2Dal_Event(IXpDriver* driver) : m_driver(driver) {}

    [[nodiscard]] ResultCode ParseEvent(IXpAsyncIoCtl* request, int* a, int* b, int* c) override;
    [[nodiscard]] ResultCode PrepareEventRequest(IXpAsyncIoCtl* request) override;
    [[nodiscard]] ResultCode SendEventCommand0() override;
    [[nodiscard]] ResultCode SendEventCommand1() override;

private:
    IXpDriver* m_driver;  // owned by the ZnBb2Dal
};

}  // namespace Znapi
