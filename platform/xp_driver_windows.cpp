/*
 * Implements a kernel device over one Windows file handle, opened by path, by device-interface
 * index or as a serial port, with every device call going through the m_system object. Each open
 * first closes, so a failed open leaves the object empty with its path cleared. Synchronous
 * handles serve IoCtl, Read and Write; overlapped handles serve IoCtl, with a private event per
 * call, and the Async operations. An Async request is started by AsyncIoCtl, may be flagged by
 * AsyncCancel, and is finished by AsyncWaitAny or AsyncWait, which hand it to Collect; failures
 * map to results through ResultOfFailure.
 */
#include "platform/xp_driver_windows.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/driver_status.h"
#include "platform/wait_any.h"

namespace Znapi {
namespace {

constexpr DWORD kReadWrite = GENERIC_READ | GENERIC_WRITE;
constexpr DWORD kSharedReadWrite = FILE_SHARE_READ | FILE_SHARE_WRITE;
constexpr DWORD kSerialBaudRate = 115200;

// Only 0 and 1 are modes; any other value is rejected as an invalid argument before anything is
// opened.
bool IsValidMode(int mode) { return mode == 0 || mode == 1; }

// The path and its terminator must fit in kPathSize bytes: a path of 255 characters fits, one of
// 256 does not.
bool FitsPath(const char* path) { return std::strlen(path) < IXpDriver::kPathSize; }

// When a request failed: as it was started, or in the result collected after
// its wait, the only place where an abort means the request was cancelled.
enum class FailedWhen { AtStart, AfterWait };

// A failed request: the driver's own status goes through the status table and
// to the caller; everything else is a system failure.
[[nodiscard]] ResultCode ResultOfFailure(DWORD error, int* driverStatus, FailedWhen when) {
    // An error that the status table recognises as the driver's own goes to the caller raw through
    // driverStatus and mapped as the result; for system errors driverStatus is left alone.
    if (IsDriverStatus(error)) {
        if (driverStatus != nullptr) *driverStatus = static_cast<int>(error);
        return MapDriverStatus(error);
    }
    if (error == ERROR_NO_SYSTEM_RESOURCES) return ResultNoResources;
    // An abort reported while the request is being started is not a cancel by this object, so it
    // falls through to ResultIoError.
    if (error == ERROR_OPERATION_ABORTED && when == FailedWhen::AfterWait) return ResultAborted;
    return ResultIoError;
}

XpAsyncIoCtlWindows* AsWindowsRequest(IXpAsyncIoCtl* request) {
    // Null for a null request or one of another implementation, which every caller turns into
    // ResultInvalidArg.
    return dynamic_cast<XpAsyncIoCtlWindows*>(request);
}

}  // namespace

XpDriverWindows::XpDriverWindows(const DriverClassDesc& driverClass, DriverSystem& system)
    : m_class(driverClass.classGuid), m_system(system) {}

XpDriverWindows::~XpDriverWindows() { Close(); }

ResultCode XpDriverWindows::OpenSerial(const char* path) {
    // Closing comes first, even before the arguments are checked, so any failure below leaves the
    // object closed.
    Close();
    if (path == nullptr) return ResultInvalidArg;
    if (!FitsPath(path)) return ResultBufTooSmall;
    // A serial port is opened for synchronous requests and without sharing.
    const ResultCode opened = OpenDevice(path, kSynchronous, 0);
    if (opened != ResultOk) return opened;
    // A port that cannot be configured is closed again, so the object is never left open with
    // unknown settings.
    if (!ConfigureSerialPort()) {
        Close();
        return ResultSystemError;
    }
    return ResultOk;
}

bool XpDriverWindows::ConfigureSerialPort() {
    // A read returns at once with whatever has arrived.
    COMMTIMEOUTS timeouts = {MAXDWORD, 0, 0, 0, 0};
    if (!m_system.SetTimeouts(m_device.Get(), &timeouts)) return false;

    // Only the settings named here change; the port keeps the others.
    DCB state{};
    state.DCBlength = sizeof state;
    if (!m_system.GetState(m_device.Get(), &state)) return false;
    state.BaudRate = kSerialBaudRate;
    state.ByteSize = 8;
    state.Parity = NOPARITY;
    state.StopBits = ONESTOPBIT;
    state.XonLim = 2048;
    state.XoffLim = 1024;
    state.fBinary = TRUE;
    state.fParity = TRUE;
    state.fDtrControl = DTR_CONTROL_ENABLE;
    state.fRtsControl = RTS_CONTROL_ENABLE;
    state.fOutxDsrFlow = FALSE;
    state.fOutX = FALSE;
    state.fInX = FALSE;
    state.fAbortOnError = FALSE;
    if (!m_system.SetState(m_device.Get(), &state)) return false;

    // Watches only for received characters; any step above that fails returns false, and
    // OpenSerial then closes the port.
    return m_system.SetMask(m_device.Get(), EV_RXCHAR) != FALSE;
}

ResultCode XpDriverWindows::Open(const char* path, int mode) {
    Close();
    // Unlike OpenSerial, Open lets other handles read and write the same device.
    if (path == nullptr || !IsValidMode(mode)) return ResultInvalidArg;
    if (!FitsPath(path)) return ResultBufTooSmall;
    return OpenDevice(path, mode, kSharedReadWrite);
}

ResultCode XpDriverWindows::OpenByIndex(int index, int mode, bool shared,
                                        const char* friendlyNamePrefix, std::string* pathOut) {
    Close();
    // The index lookup needs the class identifier the object was built with.
    if (m_class == nullptr || !IsValidMode(mode)) return ResultInvalidArg;
    DeviceInterfaceInfo found;
    const ResultCode result =
        m_system.FindDeviceInterface(*m_class, index, friendlyNamePrefix != nullptr, &found);
    if (result != ResultOk) return result;
    // The prefix is compared with the start of the friendly name: prefix "Cam" matches "Camera 2"
    // but not "Webcam"; an interface with no friendly name never matches, and an empty prefix
    // matches any that has one.
    if (friendlyNamePrefix != nullptr &&
        (!found.hasFriendlyName ||
         found.friendlyName.compare(0, std::strlen(friendlyNamePrefix), friendlyNamePrefix) != 0)) {
        return ResultNotFound;
    }
    if (!FitsPath(found.path.c_str())) return ResultBufTooSmall;
    // The path is handed out before the open, so the caller gets it even when the open fails.
    if (pathOut != nullptr) *pathOut = found.path;
    return OpenDevice(found.path.c_str(), mode, shared ? kSharedReadWrite : 0);
}

ResultCode XpDriverWindows::OpenDevice(const char* path, int mode, DWORD share) {
    // The overlapped mode adds FILE_FLAG_OVERLAPPED; the mode is fixed for the handle's life and
    // decides which operations below are allowed.
    const DWORD flags = FILE_ATTRIBUTE_NORMAL | (mode == kOverlapped ? FILE_FLAG_OVERLAPPED : 0);
    // Reset closes any earlier handle; a failed open leaves m_path and m_mode as they were, which
    // after the callers' Close means an empty path.
    m_device.Reset(m_system.OpenFile(path, kReadWrite, share, flags));
    if (!m_device.IsValid()) return ResultAccessFailed;
    std::memcpy(m_path, path, std::strlen(path) + 1);  // callers checked that it fits
    // m_mode is set only on success, and IoCtl, Read, Write and AsyncIoCtl all choose their path
    // from it.
    m_mode = mode;
    return ResultOk;
}

void XpDriverWindows::Close() {
    // Clearing the path makes GetPath report an empty string and keeps Duplicate from reopening
    // anything.
    m_device.Reset();
    std::memset(m_path, 0, sizeof m_path);
}

ResultCode XpDriverWindows::GetPath(std::string& path) {
    path = m_path;
    return ResultOk;
}

// strncpy fills the caller's kPathSize bytes after the path with zeros.
void XpDriverWindows::GetPath(char path[kPathSize]) { std::strncpy(path, m_path, kPathSize); }

ResultCode XpDriverWindows::IoCtl(int code, const void* in, int inSize, void* out, int* outSize,
                                  int* driverStatus) {
    // The driver status reads 0 unless a failure below reports the driver's own.
    if (driverStatus != nullptr) *driverStatus = 0;
    if (!m_device.IsValid()) return ResultNotInitialised;
    // Without an output buffer or size the capacity is 0, so the driver is told there is no room;
    // a negative input size or capacity is rejected.
    const int capacity = (out != nullptr && outSize != nullptr) ? *outSize : 0;
    if (inSize < 0 || capacity < 0) return ResultInvalidArg;

    DWORD returned = 0;
    void* input = const_cast<void*>(in);
    const ResultCode result =
        m_mode == kOverlapped
            ? IoCtlOverlapped(static_cast<DWORD>(code), input, static_cast<DWORD>(inSize), out,
                              static_cast<DWORD>(capacity), &returned, driverStatus)
            : IoCtlSynchronous(static_cast<DWORD>(code), input, static_cast<DWORD>(inSize), out,
                               static_cast<DWORD>(capacity), &returned, driverStatus);
    // On an error *outSize keeps the capacity the caller passed in.
    if (!IsError(result) && outSize != nullptr) *outSize = static_cast<int>(returned);
    return result;
}

ResultCode XpDriverWindows::IoCtlSynchronous(DWORD code, void* in, DWORD inSize, void* out,
                                             DWORD outSize, DWORD* returned, int* driverStatus) {
    // Without an OVERLAPPED record the call blocks and fills returned itself.
    if (m_system.IoControl(m_device.Get(), code, in, inSize, out, outSize, returned, nullptr)) {
        return ResultOk;
    }
    return ResultOfFailure(GetLastError(), driverStatus, FailedWhen::AtStart);
}

// Each call has its own event and OVERLAPPED record, so that several threads
// can send requests on one overlapped handle at the same time.
ResultCode XpDriverWindows::IoCtlOverlapped(DWORD code, void* in, DWORD inSize, void* out,
                                            DWORD outSize, DWORD* returned, int* driverStatus) {
    // A manual-reset event that starts unset; it is set when the request ends.
    KernelHandle done(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    if (!done.IsValid()) return ResultNoResources;
    OVERLAPPED overlapped{};
    overlapped.hEvent = done.Get();
    // The count is not asked for here: with an OVERLAPPED record it is read from OverlappedResult
    // after the wait.
    if (!m_system.IoControl(m_device.Get(), code, in, inSize, out, outSize, nullptr, &overlapped)) {
        const DWORD error = GetLastError();
        // ERROR_IO_PENDING only means the request runs on; any other error ends it at once.
        if (error != ERROR_IO_PENDING) return ResultOfFailure(error, driverStatus, FailedWhen::AtStart);
    }
    if (WaitForSingleObject(done.Get(), INFINITE) != WAIT_OBJECT_0) {
        // The record lives on this stack: the request must end before it does.
        m_system.Cancel(m_device.Get(), &overlapped);
        m_system.OverlappedResult(m_device.Get(), &overlapped, returned, TRUE);
        return ResultIoError;
    }
    // FALSE because the event is already set, so the result is read without waiting; a failure
    // here counts as AfterWait, where an abort means a cancel.
    if (!m_system.OverlappedResult(m_device.Get(), &overlapped, returned, FALSE)) {
        return ResultOfFailure(GetLastError(), driverStatus, FailedWhen::AfterWait);
    }
    return ResultOk;
}

ResultCode XpDriverWindows::AsyncIoCtl(IXpAsyncIoCtl* request) {
    XpAsyncIoCtlWindows* r = AsWindowsRequest(request);
    if (r == nullptr) return ResultInvalidArg;
    if (!m_device.IsValid()) return ResultNotInitialised;
    // A handle opened for synchronous requests cannot run a request in the background.
    if (m_mode != kOverlapped) return ResultSystemError;
    // A request that still runs, or has finished but not yet been collected by a wait, cannot be
    // started again.
    if (r->m_pending) return ResultAsyncState;

    // A request object is started again and again: forget the last abort.
    ResetEvent(r->m_abort.Get());
    ResetEvent(r->m_completion.Get());
    // Zeroing the record clears the previous run's status and offsets, and with them hEvent, which
    // is put back next.
    r->m_overlapped = OVERLAPPED{};
    r->m_overlapped.hEvent = r->m_completion.Get();
    r->m_lastError = 0;

    int inSize = 0;
    int outSize = 0;
    // The buffers are taken as they are now; an empty vector gives a null pointer and a size of 0.
    uint8_t* in = r->GetInBuffer(&inSize);
    uint8_t* out = r->GetOutBuffer(&outSize);
    if (m_system.IoControl(m_device.Get(), static_cast<DWORD>(r->GetIoCtlCode()), in,
                           static_cast<DWORD>(inSize), out, static_cast<DWORD>(outSize), nullptr,
                           &r->m_overlapped)) {
        // Even a request that finished at once stays pending, so that a wait collects it and trims
        // its output like any other.
        r->m_pending = true;
        return ResultOk;
    }
    r->m_lastError = GetLastError();
    if (r->m_lastError == ERROR_IO_PENDING) {
        r->m_pending = true;
        return ResultPending;
    }
    // A request that failed at start is not pending, so it may be started again but cannot be
    // waited for.
    return ResultOfFailure(r->m_lastError, nullptr, FailedWhen::AtStart);
}

ResultCode XpDriverWindows::AsyncCancel(IXpAsyncIoCtl* request) {
    XpAsyncIoCtlWindows* r = AsWindowsRequest(request);
    if (r == nullptr) return ResultInvalidArg;
    // Only a started, uncollected request can be cancelled; the device handle is not needed here,
    // since the system cancel happens in AsyncWaitAny.
    if (!r->m_pending) return ResultAsyncState;
    // The abort event stays set until the next AsyncIoCtl resets it.
    SetEvent(r->m_abort.Get());
    return ResultOk;
}

ResultCode XpDriverWindows::AsyncWaitAny(const std::vector<IXpAsyncIoCtl*>& requests, int* index) {
    if (index == nullptr || requests.empty()) return ResultInvalidArg;
    if (!m_device.IsValid()) return ResultNotInitialised;
    // For request i: its completion at 2i, its abort at 2i + 1.
    std::vector<HANDLE> handles;
    handles.reserve(requests.size() * 2);
    // Every request is checked before any wait, so one foreign or idle request fails the whole
    // call with nothing waited on.
    for (IXpAsyncIoCtl* request : requests) {
        XpAsyncIoCtlWindows* r = AsWindowsRequest(request);
        if (r == nullptr) return ResultInvalidArg;
        if (!r->m_pending) return ResultAsyncState;
        // Both events are manual-reset, which WaitForAnyHandle needs once there are more than
        // MAXIMUM_WAIT_OBJECTS handles, that is more than half that many requests.
        handles.push_back(r->m_completion.Get());
        handles.push_back(r->m_abort.Get());
    }
    size_t position = 0;
    // A failed wait leaves every request pending.
    if (!WaitForAnyHandle(handles, &position)) return ResultIoError;

    // Example: with three requests, position 4 is request 2's completion and 5 its abort. The
    // lowest signalled position wins, so a request's completion outranks its own abort and earlier
    // requests outrank later ones.
    XpAsyncIoCtlWindows& picked = *AsWindowsRequest(requests[position / 2]);
    if (position % 2 == 1) {
        // Cancel this request alone, then wait for it to end: it may also
        // have completed in the meantime, and then its transfer counts.
        m_system.Cancel(m_device.Get(), &picked.m_overlapped);
        if (WaitForSingleObject(picked.m_completion.Get(), INFINITE) != WAIT_OBJECT_0) {
            return ResultIoError;
        }
    }
    *index = static_cast<int>(position / 2);
    // Both a completed and an aborted request end in Collect, which clears pending and reports the
    // request's own result.
    return Collect(picked);
}

ResultCode XpDriverWindows::AsyncWait(IXpAsyncIoCtl* request) {
    int index = 0;
    return AsyncWaitAny(std::vector<IXpAsyncIoCtl*>{request}, &index);
}

// The output keeps exactly the bytes transferred; a request that failed or
// was cancelled reports why.
ResultCode XpDriverWindows::Collect(XpAsyncIoCtlWindows& request) {
    // Pending is cleared first, so the request can be started again whatever the outcome.
    request.m_pending = false;
    DWORD transferred = 0;
    const BOOL succeeded =
        m_system.OverlappedResult(m_device.Get(), &request.m_overlapped, &transferred, FALSE);
    // The error stays readable through LastError after this call.
    request.m_lastError = succeeded ? 0 : GetLastError();
    int capacity = 0;
    request.GetOutBuffer(&capacity);
    // Example: with 512 output bytes and 100 transferred, the buffer shrinks to 100; a full
    // transfer leaves it as it is.
    if (transferred < static_cast<DWORD>(capacity)) {
        // Shrinking gives back memory and cannot fail.
        static_cast<void>(request.ResizeOutBuffer(static_cast<int>(transferred)));
    }
    return succeeded ? ResultOk : ResultOfFailure(request.m_lastError, nullptr, FailedWhen::AfterWait);
}

ResultCode XpDriverWindows::UnsupportedOpA(uint32_t, uint32_t, uint32_t, uint32_t) {
    // Returns ResultNotSupported whatever the arguments; UnsupportedOpB does the same.
    return ResultNotSupported;
}

ResultCode XpDriverWindows::UnsupportedOpB(uint32_t, uint32_t) { return ResultNotSupported; }

IXpDriver* XpDriverWindows::Duplicate(int mode) {
    // The copy keeps this object's class and system object, so OpenByIndex also works on it.
    XpDriverWindows* copy = new (std::nothrow) XpDriverWindows(DriverClassDesc{m_class, 0}, m_system);
    // A copy that cannot be opened stays empty: its operations then answer
    // ResultNotInitialised, which is how the caller learns of it.
    if (copy != nullptr && m_path[0] != '\0') static_cast<void>(copy->Open(m_path, mode));
    return copy;
}

ResultCode XpDriverWindows::Read(void* buffer, int length, int* bytesRead) {
    // *bytesRead is 0 on every early return, and after a failed read holds whatever count the
    // system reported.
    if (bytesRead != nullptr) *bytesRead = 0;
    if (!m_device.IsValid()) return ResultNotInitialised;
    // ReadFile without an OVERLAPPED record is undefined on an overlapped handle.
    if (m_mode != kSynchronous) return ResultSystemError;
    // A null buffer is allowed only for a read of zero bytes.
    if (length < 0 || (buffer == nullptr && length > 0)) return ResultInvalidArg;
    DWORD done = 0;
    const BOOL read = m_system.ReadSync(m_device.Get(), buffer, static_cast<DWORD>(length), &done);
    if (bytesRead != nullptr) *bytesRead = static_cast<int>(done);
    return read ? ResultOk : ResultSystemError;
}

ResultCode XpDriverWindows::Write(const void* buffer, int length) {
    // A zero or negative length succeeds before the handle or the buffer is looked at.
    if (length <= 0) return ResultOk;
    if (!m_device.IsValid()) return ResultNotInitialised;
    if (m_mode != kSynchronous) return ResultSystemError;
    if (buffer == nullptr) return ResultInvalidArg;
    const uint8_t* next = static_cast<const uint8_t*>(buffer);
    DWORD remaining = static_cast<DWORD>(length);
    // A write may take fewer bytes than offered: 10 bytes taken as 4 and then 6 go out in two
    // calls, the second starting where the first stopped.
    while (remaining > 0) {
        DWORD done = 0;
        if (!m_system.WriteSync(m_device.Get(), next, remaining, &done)) return ResultSystemError;
        // A device that takes nothing would keep this loop going for ever.
        if (done == 0) return ResultIoError;
        // The clamp keeps remaining from wrapping below zero should a count ever exceed what was
        // offered.
        done = std::min(done, remaining);
        next += done;
        remaining -= done;
    }
    return ResultOk;
}

}  // namespace Znapi
