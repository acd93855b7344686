// One kernel device: a device interface of a driver class, or a serial port.
// Mode 0 opens the device for synchronous requests, mode 1 for overlapped
// ones (IoCtl works in both; the Async operations need mode 1, Read and
// Write mode 0). Requests on a closed object answer ResultNotInitialised.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/interface.h"
#include "platform/result_code.h"
#include "platform/xp_async_io_ctl.h"

namespace Znapi {

class IXpDriver : public IInterface {
public:
    static constexpr int kPathSize = 256;  // with the terminator

    // 115200 baud, 8 data bits, no parity, one stop bit; reads return at once
    // with what has arrived.
    [[nodiscard]] virtual ResultCode OpenSerial(const char* path) = 0;
    [[nodiscard]] virtual ResultCode Open(const char* path, int mode) = 0;
    // The index-th present interface of the object's class, optionally only
    // among those whose friendly name begins with friendlyNamePrefix.
    [[nodiscard]] virtual ResultCode OpenByIndex(int index, int mode, bool shared,
                                   const char* friendlyNamePrefix, std::string* pathOut) = 0;
    virtual void Close() = 0;
    [[nodiscard]] virtual ResultCode GetPath(std::string& path) = 0;
    // *outSize: the output capacity in, the bytes returned out (left alone on
    // an error). *driverStatus receives the driver's own status when it has one.
    [[nodiscard]] virtual ResultCode IoCtl(int code, const void* in, int inSize, void* out, int* outSize,
                             int* driverStatus) = 0;
    // ResultOk when the request completed at once, ResultPending when it runs.
    [[nodiscard]] virtual ResultCode AsyncIoCtl(IXpAsyncIoCtl* request) = 0;
    // Makes the wait for this request end it; other requests run on.
    [[nodiscard]] virtual ResultCode AsyncCancel(IXpAsyncIoCtl* request) = 0;
    // Waits until one request finishes: index receives its position, the
    // result is that request's own (ResultAborted after AsyncCancel).
    [[nodiscard]] virtual ResultCode AsyncWaitAny(const std::vector<IXpAsyncIoCtl*>& requests, int* index) = 0;
    [[nodiscard]] virtual ResultCode AsyncWait(IXpAsyncIoCtl* request) = 0;
    // Operations of other platforms.
    [[nodiscard]] virtual ResultCode UnsupportedOpA(uint32_t a, uint32_t b, uint32_t c, uint32_t d) = 0;
    [[nodiscard]] virtual ResultCode UnsupportedOpB(uint32_t a, uint32_t b) = 0;
    // A new object, owned by the caller, on the same path in the given mode;
    // it is returned even when that open failed (it is then closed).
    virtual IXpDriver* Duplicate(int mode) = 0;
    [[nodiscard]] virtual ResultCode Read(void* buffer, int length, int* bytesRead) = 0;
    [[nodiscard]] virtual ResultCode Write(const void* buffer, int length) = 0;
    virtual void GetPath(char path[kPathSize]) = 0;
};

}  // namespace Znapi
