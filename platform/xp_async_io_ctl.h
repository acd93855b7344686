// One overlapped IOCTL request that can be started, waited for (alone or
// together with others) and started again: its code, input and output bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/interface.h"
#include "platform/result_code.h"

namespace Znapi {

class IXpAsyncIoCtl : public IInterface {
public:
    void SetIoCtlCode(int code) { m_code = code; }
    int GetIoCtlCode() const { return m_code; }

    // The first byte, or null when there is none; size receives the count.
    uint8_t* GetInBuffer(int* size) { return BufferOf(m_in, size); }
    // After a wait: exactly the bytes the request transferred.
    uint8_t* GetOutBuffer(int* size) { return BufferOf(m_out, size); }

    // New bytes are zero. ResultOutOfMemory when the bytes cannot be had.
    [[nodiscard]] ResultCode ResizeInBuffer(int size) { return Resize(m_in, size); }
    [[nodiscard]] ResultCode ResizeOutBuffer(int size) { return Resize(m_out, size); }

protected:
    IXpAsyncIoCtl() = default;

private:
    static uint8_t* BufferOf(std::vector<uint8_t>& bytes, int* size);
    [[nodiscard]] static ResultCode Resize(std::vector<uint8_t>& bytes, int size);

    int m_code = 0;
    std::vector<uint8_t> m_in;
    std::vector<uint8_t> m_out;
};

}  // namespace Znapi
