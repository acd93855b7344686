// The data streams of a device.
#pragma once

#include <cstdint>

#include "platform/interface.h"
#include "platform/result_code.h"

namespace Znapi {

class ZnDal_Stream : public IInterface {
public:
    // The stream's data straight into buffer (capacity bufferSize bytes).
    [[nodiscard]] virtual ResultCode ReadData(uint32_t stream, uint8_t* buffer,
                                              int bufferSize) = 0;
    [[nodiscard]] virtual ResultCode Command1(uint32_t value) = 0;
    [[nodiscard]] virtual ResultCode Query0(uint32_t value, int* x, int* y) = 0;
    [[nodiscard]] virtual ResultCode Command1Ex(uint32_t value, uint32_t value2) = 0;
    [[nodiscard]] virtual ResultCode Command2(uint32_t value, uint32_t value2,
                                              uint32_t value3) = 0;
    [[nodiscard]] virtual ResultCode Command3(uint32_t value) = 0;
};

}  // namespace Znapi
