// The system calls a driver object makes, behind one interface: the program
// uses the system's own, tests put a simulated device behind it.
#pragma once

#include <string>

#include "platform/result_code.h"
#include "platform/win32.h"

namespace Znapi {

// One device interface found by the class enumeration.
struct DeviceInterfaceInfo {
    std::string path;
    bool hasFriendlyName = false;
    std::string friendlyName;
};

class DriverSystem {
public:
    virtual ~DriverSystem() = default;

    // CreateFileA with OPEN_EXISTING and no security attributes.
    virtual HANDLE OpenFile(const char* path, DWORD access, DWORD share, DWORD flags) = 0;
    virtual BOOL IoControl(HANDLE device, DWORD code, void* in, DWORD inSize, void* out,
                           DWORD outSize, DWORD* returned, OVERLAPPED* overlapped) = 0;
    virtual BOOL OverlappedResult(HANDLE device, OVERLAPPED* overlapped, DWORD* transferred,
                                  BOOL wait) = 0;
    // CancelIoEx: one request when overlapped is given.
    virtual BOOL Cancel(HANDLE device, OVERLAPPED* overlapped) = 0;
    // Synchronous ReadFile and WriteFile.
    virtual BOOL ReadSync(HANDLE device, void* buffer, DWORD length, DWORD* done) = 0;
    virtual BOOL WriteSync(HANDLE device, const void* buffer, DWORD length, DWORD* done) = 0;
    virtual BOOL SetTimeouts(HANDLE port, COMMTIMEOUTS* timeouts) = 0;
    virtual BOOL GetState(HANDLE port, DCB* state) = 0;
    virtual BOOL SetState(HANDLE port, DCB* state) = 0;
    virtual BOOL SetMask(HANDLE port, DWORD mask) = 0;
    // The index-th present interface of the class, with its friendly name
    // when asked for: ResultSystemError when the class list cannot be had,
    // ResultNotFound when there is no such index.
    [[nodiscard]] virtual ResultCode FindDeviceInterface(const GUID& deviceClass, int index,
                                                         bool withFriendlyName,
                                                         DeviceInterfaceInfo* found) = 0;
};

DriverSystem& SystemDriverCalls();

}  // namespace Znapi
