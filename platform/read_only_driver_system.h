// The driver calls of code that only identifies devices: every open asks
// for read access, which is all that identification requests need, so a
// device named by someone else is never opened for writing.
#pragma once

#include "platform/driver_system.h"

namespace Znapi {

class ReadOnlyDriverSystem final : public DriverSystem {
public:
    explicit ReadOnlyDriverSystem(DriverSystem& system) : m_system(system) {}

    HANDLE OpenFile(const char* path, DWORD access, DWORD share, DWORD flags) override;
    BOOL IoControl(HANDLE device, DWORD code, void* in, DWORD inSize, void* out, DWORD outSize,
                   DWORD* returned, OVERLAPPED* overlapped) override;
    BOOL OverlappedResult(HANDLE device, OVERLAPPED* overlapped, DWORD* transferred,
                          BOOL wait) override;
    BOOL Cancel(HANDLE device, OVERLAPPED* overlapped) override;
    BOOL ReadSync(HANDLE device, void* buffer, DWORD length, DWORD* done) override;
    BOOL WriteSync(HANDLE device, const void* buffer, DWORD length, DWORD* done) override;
    BOOL SetTimeouts(HANDLE port, COMMTIMEOUTS* timeouts) override;
    BOOL GetState(HANDLE port, DCB* state) override;
    BOOL SetState(HANDLE port, DCB* state) override;
    BOOL SetMask(HANDLE port, DWORD mask) override;
    [[nodiscard]] ResultCode FindDeviceInterface(const GUID& deviceClass, int index,
                                                 bool withFriendlyName,
                                                 DeviceInterfaceInfo* found) override;

private:
    DriverSystem& m_system;
};

}  // namespace Znapi
