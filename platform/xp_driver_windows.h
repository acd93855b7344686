#pragma once

#include "platform/driver_class_desc.h"
#include "platform/driver_system.h"
#include "platform/scoped_handle.h"
#include "platform/xp_async_io_ctl_windows.h"
#include "platform/xp_driver.h"

namespace Znapi {

class XpDriverWindows : public IXpDriver {
public:
    explicit XpDriverWindows(const DriverClassDesc& driverClass,
                             DriverSystem& system = SystemDriverCalls());
    ~XpDriverWindows() override;
    XpDriverWindows(const XpDriverWindows&) = delete;
    XpDriverWindows& operator=(const XpDriverWindows&) = delete;

    ResultCode OpenSerial(const char* path) override;
    ResultCode Open(const char* path, int mode) override;
    ResultCode OpenByIndex(int index, int mode, bool shared, const char* friendlyNamePrefix,
                           std::string* pathOut) override;
    void Close() override;
    ResultCode GetPath(std::string& path) override;
    ResultCode IoCtl(int code, const void* in, int inSize, void* out, int* outSize,
                     int* driverStatus) override;
    ResultCode AsyncIoCtl(IXpAsyncIoCtl* request) override;
    ResultCode AsyncCancel(IXpAsyncIoCtl* request) override;
    ResultCode AsyncWaitAny(const std::vector<IXpAsyncIoCtl*>& requests, int* index) override;
    ResultCode AsyncWait(IXpAsyncIoCtl* request) override;
    ResultCode UnsupportedOpA(uint32_t a, uint32_t b, uint32_t c, uint32_t d) override;
    ResultCode UnsupportedOpB(uint32_t a, uint32_t b) override;
    IXpDriver* Duplicate(int mode) override;
    ResultCode Read(void* buffer, int length, int* bytesRead) override;
    ResultCode Write(const void* buffer, int length) override;
    void GetPath(char path[kPathSize]) override;

private:
    enum Mode { kSynchronous = 0, kOverlapped = 1 };

    ResultCode OpenDevice(const char* path, int mode, DWORD share);
    bool ConfigureSerialPort();
    ResultCode IoCtlSynchronous(DWORD code, void* in, DWORD inSize, void* out, DWORD outSize,
                                DWORD* returned, int* driverStatus);
    ResultCode IoCtlOverlapped(DWORD code, void* in, DWORD inSize, void* out, DWORD outSize,
                               DWORD* returned, int* driverStatus);
    ResultCode Collect(XpAsyncIoCtlWindows& request);

    FileHandle m_device;
    const _GUID* m_class;
    int m_mode = kSynchronous;
    char m_path[kPathSize] = {};
    DriverSystem& m_system;
};

}  // namespace Znapi
