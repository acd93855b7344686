#pragma once

#include "platform/dal/zn_dal_stream.h"
#include "platform/xp_driver.h"

namespace Znapi {

class ZnBb2Dal_Stream : public ZnDal_Stream {
public:
    explicit ZnBb2Dal_Stream(IXpDriver* driver) : m_driver(driver) {}

    ResultCode ReadData(uint32_t stream, uint8_t* buffer, int bufferSize) override;
    ResultCode Command1(uint32_t value) override;
    ResultCode Query0(uint32_t value, int* x, int* y) override;
    ResultCode Command1Ex(uint32_t value, uint32_t value2) override;
    ResultCode Command2(uint32_t value, uint32_t value2, uint32_t value3) override;
    ResultCode Command3(uint32_t value) override;

private:
    IXpDriver* m_driver;  // owned by the ZnBb2Dal
};

}  // namespace Znapi
