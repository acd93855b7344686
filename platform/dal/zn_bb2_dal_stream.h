/*
 * Declares the Bb2 stream part, whose overrides each send one request through a driver pointer
 * that the owner supplies and this class never deletes. ReadData and Query0 bring data back, while
 * the Command methods return only a result.
 */
#pragma once

#include "platform/dal/zn_dal_stream.h"
#include "platform/xp_driver.h"

namespace Znapi {

class ZnBb2Dal_Stream : public ZnDal_Stream {
public:
    explicit ZnBb2Dal_Stream(IXpDriver* driver) : m_driver(driver) {}

    [[nodiscard]] ResultCode ReadData(uint32_t stream, uint8_t* buffer, int bufferSize) override;
    [[nodiscard]] ResultCode Command1(uint32_t value) override;
    [[nodiscard]] ResultCode Query0(uint32_t value, int* x, int* y) override;
    [[nodiscard]] ResultCode Command1Ex(uint32_t value, uint32_t value2) override;
    [[nodiscard]] ResultCode Command2(uint32_t value, uint32_t value2, uint32_t value3) override;
    [[nodiscard]] ResultCode Command3(uint32_t value) override;

private:
    IXpDriver* m_driver;  // owned by the ZnBb2Dal
};

}  // namespace Znapi
