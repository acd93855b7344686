/*
 * Windows implementation of IXpDriver that owns one device handle along with the driver class it
 * was built for, the open mode and the path last opened. Every system call goes through the
 * DriverSystem reference, which defaults to SystemDriverCalls() and can be replaced at
 * construction. Private helpers split control requests into a synchronous and an overlapped path,
 * matching the two values m_mode can hold.
 */
#pragma once

#include "platform/driver_class_desc.h"
#include "platform/driver_system.h"
#include "platform/scoped_handle.h"
#include "platform/xp_async_io_ctl_windows.h"
#include "platform/xp_driver.h"

namespace Znapi {

class XpDriverWindows : public IXpDriver {
public:
    // The system object is kept by reference in m_system, not copied, so the object passed must
    // outlive the driver.
    explicit XpDriverWindows(const DriverClassDesc& driverClass,
                             DriverSystem& system = SystemDriverCalls());
    ~XpDriverWindows() override;
    // Because the copy operations are user-declared, no move operations are generated either, so a
    // driver can be neither copied nor moved and its handle has a single owner.
    XpDriverWindows(const XpDriverWindows&) = delete;
    XpDriverWindows& operator=(const XpDriverWindows&) = delete;

    [[nodiscard]] ResultCode OpenSerial(const char* path) override;
    [[nodiscard]] ResultCode Open(const char* path, int mode) override;
    [[nodiscard]] ResultCode OpenByIndex(int index, int mode, bool shared,
                                         const char* friendlyNamePrefix,
                                         std::string* pathOut) override;
    void Close() override;
    [[nodiscard]] ResultCode GetPath(std::string& path) override;
    [[nodiscard]] ResultCode IoCtl(int code, const void* in, int inSize, void* out, int* outSize,
                                   int* driverStatus) override;
    [[nodiscard]] ResultCode AsyncIoCtl(IXpAsyncIoCtl* request) override;
    [[nodiscard]] ResultCode AsyncCancel(IXpAsyncIoCtl* request) override;
    [[nodiscard]] ResultCode AsyncWaitAny(const std::vector<IXpAsyncIoCtl*>& requests,
                                          int* index) override;
    [[nodiscard]] ResultCode AsyncWait(IXpAsyncIoCtl* request) override;
    [[nodiscard]] ResultCode UnsupportedOpA(uint32_t a, uint32_t b, uint32_t c,
                                            uint32_t d) override;
    [[nodiscard]] ResultCode UnsupportedOpB(uint32_t a, uint32_t b) override;
    IXpDriver* Duplicate(int mode) override;
    [[nodiscard]] ResultCode Read(void* buffer, int length, int* bytesRead) override;
    [[nodiscard]] ResultCode Write(const void* buffer, int length) override;
    void GetPath(char path[kPathSize]) override;

private:
    enum Mode { kSynchronous = 0, kOverlapped = 1 };

    [[nodiscard]] ResultCode OpenDevice(const char* path, int mode, DWORD share);
    bool ConfigureSerialPort();
    [[nodiscard]] ResultCode IoCtlSynchronous(DWORD code, void* in, DWORD inSize, void* out,
                                              DWORD outSize, DWORD* returned, int* driverStatus);
    [[nodiscard]] ResultCode IoCtlOverlapped(DWORD code, void* in, DWORD inSize, void* out,
                                             DWORD outSize, DWORD* returned, int* driverStatus);
    [[nodiscard]] ResultCode Collect(XpAsyncIoCtlWindows& request);

    FileHandle m_device;
    const _GUID* m_class;
    // Holds one of the Mode values and is synchronous by default.
    int m_mode = kSynchronous;
    // Zero-filled, so the buffer holds a terminated string before any open.
    char m_path[kPathSize] = {};
    DriverSystem& m_system;
};

}  // namespace Znapi
