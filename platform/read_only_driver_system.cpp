/*
 * Forwards every DriverSystem call to the wrapped system unchanged, except OpenFile, which always
 * asks for GENERIC_READ whatever access was requested. The wrapped system is held by reference, so
 * it must outlive this wrapper.
 */
#include "platform/read_only_driver_system.h"

namespace Znapi {

// The requested access is dropped while the share mode and flags pass through.
// ReadNwDriverVersion's GENERIC_READ | GENERIC_WRITE open thus reaches the wrapped system as
// GENERIC_READ alone.
HANDLE ReadOnlyDriverSystem::OpenFile(const char* path, DWORD, DWORD share, DWORD flags) {
    return m_system.OpenFile(path, GENERIC_READ, share, flags);
}

BOOL ReadOnlyDriverSystem::IoControl(HANDLE device, DWORD code, void* in, DWORD inSize, void* out,
                                     DWORD outSize, DWORD* returned, OVERLAPPED* overlapped) {
    return m_system.IoControl(device, code, in, inSize, out, outSize, returned, overlapped);
}

BOOL ReadOnlyDriverSystem::OverlappedResult(HANDLE device, OVERLAPPED* overlapped,
                                            DWORD* transferred, BOOL wait) {
    return m_system.OverlappedResult(device, overlapped, transferred, wait);
}

BOOL ReadOnlyDriverSystem::Cancel(HANDLE device, OVERLAPPED* overlapped) {
    return m_system.Cancel(device, overlapped);
}

BOOL ReadOnlyDriverSystem::ReadSync(HANDLE device, void* buffer, DWORD length, DWORD* done) {
    return m_system.ReadSync(device, buffer, length, done);
}

BOOL ReadOnlyDriverSystem::WriteSync(HANDLE device, const void* buffer, DWORD length,
                                     DWORD* done) {
    return m_system.WriteSync(device, buffer, length, done);
}

BOOL ReadOnlyDriverSystem::SetTimeouts(HANDLE port, COMMTIMEOUTS* timeouts) {
    return m_system.SetTimeouts(port, timeouts);
}

BOOL ReadOnlyDriverSystem::GetState(HANDLE port, DCB* state) {
    return m_system.GetState(port, state);
}

BOOL ReadOnlyDriverSystem::SetState(HANDLE port, DCB* state) {
    return m_system.SetState(port, state);
}

BOOL ReadOnlyDriverSystem::SetMask(HANDLE port, DWORD mask) { return m_system.SetMask(port, mask); }

ResultCode ReadOnlyDriverSystem::FindDeviceInterface(const GUID& deviceClass, int index,
                                                     bool withFriendlyName,
                                                     DeviceInterfaceInfo* found) {
    return m_system.FindDeviceInterface(deviceClass, index, withFriendlyName, found);
}

}  // namespace Znapi
