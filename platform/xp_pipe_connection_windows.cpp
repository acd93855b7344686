#include "platform/xp_pipe_connection_windows.h"

#include <algorithm>

#include "platform/srw_lock.h"

namespace Znapi {
namespace {

constexpr DWORD kConnectAttempts = 10;
constexpr DWORD kBusyWaitMs = 1000;
constexpr DWORD kDrainChunk = 100;

// The client reads and writes through OVERLAPPED records, so that time-outs
// and Abort hold; the server learns who connects but may not act as them.
constexpr DWORD kClientFlags = FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION;

bool ReadCompleted(BOOL result) { return result || GetLastError() == ERROR_MORE_DATA; }

}  // namespace

// One transfer on the pipe, registered so that Close waits until it has left.
class XpPipeConnectionWindows::Transfer {
public:
    Transfer(XpPipeConnectionWindows& connection, bool refuseWhenAborted)
        : m_connection(connection) {
        ExclusiveSrwHold hold(connection.m_stateLock);
        if (!connection.m_pipe.IsValid() || connection.m_closing || !connection.m_ioEvent.IsValid() ||
            !connection.m_abortEvent.IsValid() || !connection.m_closeEvent.IsValid()) {
            m_refusal = ResultNotInitialised;
        } else if (refuseWhenAborted && connection.m_aborted) {
            m_refusal = ResultAborted;
        } else {
            ++connection.m_transfers;
            m_pipe = connection.m_pipe.Get();
        }
    }
    ~Transfer() {
        if (m_pipe == INVALID_HANDLE_VALUE) return;
        ExclusiveSrwHold hold(m_connection.m_stateLock);
        if (--m_connection.m_transfers == 0) WakeAllConditionVariable(&m_connection.m_transfersEnded);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    [[nodiscard]] ResultCode Refusal() const { return m_refusal; }
    HANDLE Pipe() const { return m_pipe; }

private:
    XpPipeConnectionWindows& m_connection;
    ResultCode m_refusal = ResultOk;
    HANDLE m_pipe = INVALID_HANDLE_VALUE;
};

XpPipeConnectionWindows::XpPipeConnectionWindows(HANDLE serverInstance)
    : m_pipe(serverInstance), m_serverEnd(true) {}

XpPipeConnectionWindows::~XpPipeConnectionWindows() { Close(); }

ResultCode XpPipeConnectionWindows::Init() {
    KernelHandle ioEvent;
    KernelHandle closeEvent;
    if (!m_ioEvent.IsValid()) ioEvent.Reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    if (!m_closeEvent.IsValid()) closeEvent.Reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    if ((!m_ioEvent.IsValid() && !ioEvent.IsValid()) ||
        (!m_closeEvent.IsValid() && !closeEvent.IsValid())) {
        return ResultSystemError;
    }
    if (m_abortEvent.IsValid()) {
        ResetEvent(m_abortEvent.Get());
    } else {
        m_abortEvent.Reset(CreateEventA(nullptr, FALSE, FALSE, nullptr));
        if (!m_abortEvent.IsValid()) return ResultSystemError;  // new events close here
    }
    if (ioEvent.IsValid()) m_ioEvent = std::move(ioEvent);
    if (closeEvent.IsValid()) m_closeEvent = std::move(closeEvent);
    m_overlapped.hEvent = m_ioEvent.Get();
    m_aborted = false;
    return ResultOk;
}

ResultCode XpPipeConnectionWindows::Connect(const char* name, bool flag) {
    if (IsOpen()) return ResultAlreadyExists;
    if (flag) return ResultNotSupported;
    if (!IsPipeName(name)) return ResultInvalidArg;
    const std::string fullName = FullPipeName(name);
    if (fullName.size() > kMaxFullNameLength) return ResultBufTooSmall;

    // A busy pipe is waited for, up to a second at a time, for as long as ten
    // such waits could take in all: where many clients wait for the next free
    // instance, each wait ends for all of them and one takes it, so a client
    // may lose that race more than ten times and still be served in time. A
    // name with no server, and a wait that finds no free instance in time,
    // end it at once.
    const DWORD budget = kConnectAttempts * kBusyWaitMs;
    const DWORD start = GetTickCount();
    FileHandle pipe;
    for (;;) {
        pipe.Reset(CreateFileA(fullName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                               OPEN_EXISTING, kClientFlags, nullptr));
        if (pipe.IsValid() || GetLastError() != ERROR_PIPE_BUSY) break;
        const DWORD spent = GetTickCount() - start;  // unsigned: right across the wrap
        if (spent >= budget || !WaitNamedPipeA(fullName.c_str(), std::min(kBusyWaitMs, budget - spent))) break;
    }
    if (!pipe.IsValid()) return ResultNotFound;

    ExclusiveSrwHold hold(m_stateLock);
    m_pipe = std::move(pipe);
    m_serverEnd = false;
    // An Abort ended a transfer of the connection before this one.
    if (m_abortEvent.IsValid()) ResetEvent(m_abortEvent.Get());
    m_aborted = false;
    return ResultOk;
}

ResultCode XpPipeConnectionWindows::Write(const void* buffer, int length, int timeoutMs) {
    Transfer transfer(*this, true);
    if (transfer.Refusal() != ResultOk) return transfer.Refusal();
    if (length < 0 || (buffer == nullptr && length > 0)) return ResultInvalidArg;
    const HANDLE pipe = transfer.Pipe();

    m_overlapped.Offset = 0;
    m_overlapped.OffsetHigh = 0;
    if (!WriteFile(pipe, buffer, static_cast<DWORD>(length), nullptr, &m_overlapped) &&
        GetLastError() != ERROR_IO_PENDING) {
        return ResultSystemError;
    }
    const ResultCode waited = AwaitTransfer(pipe, timeoutMs);
    if (waited != ResultOk) return waited;
    DWORD written = 0;
    if (!GetOverlappedResult(pipe, &m_overlapped, &written, FALSE)) return ResultSystemError;
    return written == static_cast<DWORD>(length) ? ResultOk : ResultIoError;
}

ResultCode XpPipeConnectionWindows::Read(void* buffer, int length, int timeoutMs) {
    int done = 0;
    const ResultCode read = ReadPart(buffer, length, timeoutMs, &done);
    if (read != ResultOk) return read;
    return done == length ? ResultOk : ResultIoError;
}

ResultCode XpPipeConnectionWindows::ReadPart(void* buffer, int length, int timeoutMs, int* done) {
    if (done == nullptr) return ResultInvalidArg;
    *done = 0;
    Transfer transfer(*this, true);
    if (transfer.Refusal() != ResultOk) return transfer.Refusal();
    if (length < 0 || (buffer == nullptr && length > 0)) return ResultInvalidArg;
    const HANDLE pipe = transfer.Pipe();

    int remainingMs = timeoutMs;
    if (timeoutMs >= 0) {
        const ResultCode arrived = WaitForData(pipe, &remainingMs);
        if (arrived != ResultOk) return arrived;
    }
    DWORD read = 0;
    const ResultCode result =
        ReadOnce(pipe, buffer, static_cast<DWORD>(length), remainingMs, &read);
    if (result == ResultOk) *done = static_cast<int>(read);
    return result;
}

// One ReadFile through the connection's record. A message longer than the
// buffer counts as read: its rest stays in the pipe.
ResultCode XpPipeConnectionWindows::ReadOnce(HANDLE pipe, void* buffer, DWORD length,
                                             int timeoutMs, DWORD* done) {
    m_overlapped.Offset = 0;
    m_overlapped.OffsetHigh = 0;
    if (!ReadCompleted(ReadFile(pipe, buffer, length, nullptr, &m_overlapped)) &&
        GetLastError() != ERROR_IO_PENDING) {
        return ResultSystemError;
    }
    const ResultCode waited = AwaitTransfer(pipe, timeoutMs);
    if (waited != ResultOk) return waited;
    return ReadCompleted(GetOverlappedResult(pipe, &m_overlapped, done, FALSE)) ? ResultOk
                                                                               : ResultSystemError;
}

// Polls until bytes wait in the pipe, for at most *remainingMs; what is left
// of the time stays in *remainingMs.
ResultCode XpPipeConnectionWindows::WaitForData(HANDLE pipe, int* remainingMs) {
    const HANDLE stops[] = {m_abortEvent.Get(), m_closeEvent.Get()};
    DWORD last = GetTickCount();
    for (;;) {
        DWORD available = 0;
        if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr)) return ResultSystemError;
        if (available > 0) return ResultOk;
        if (*remainingMs == 0) return ResultTimeout;
        OnTransfer(TransferMoment::kWaiting);
        const DWORD waited = WaitForMultipleObjects(2, stops, FALSE, 1);
        if (waited != WAIT_TIMEOUT) {
            OnTransfer(TransferMoment::kWoken);
            return waited == WAIT_OBJECT_0 ? ResultAborted : ResultSystemError;  // or closing
        }
        const DWORD now = GetTickCount();
        const DWORD elapsed = now - last;  // unsigned: right across the wrap
        last = now;
        *remainingMs = static_cast<int>(std::max<int64_t>(0, int64_t{*remainingMs} - elapsed));
    }
}

// Waits for the transfer started on m_overlapped. Whatever ends the wait, the
// transfer is over when this returns: a stopped one is cancelled and waited
// for, since the system writes to the caller's buffer until then; one that
// completed meanwhile counts as done (ResultOk).
ResultCode XpPipeConnectionWindows::AwaitTransfer(HANDLE pipe, int timeoutMs) {
    const HANDLE events[] = {m_ioEvent.Get(), m_abortEvent.Get(), m_closeEvent.Get()};
    OnTransfer(TransferMoment::kWaiting);
    const DWORD waited = WaitForMultipleObjects(
        3, events, FALSE, timeoutMs < 0 ? INFINITE : static_cast<DWORD>(timeoutMs));
    if (waited == WAIT_OBJECT_0) return ResultOk;

    OnTransfer(TransferMoment::kWoken);
    CancelIoEx(pipe, &m_overlapped);
    DWORD transferred = 0;
    if (ReadCompleted(GetOverlappedResult(pipe, &m_overlapped, &transferred, TRUE))) {
        return ResultOk;
    }
    return waited == WAIT_TIMEOUT ? ResultTimeout : ResultSystemError;
}

ResultCode XpPipeConnectionWindows::Drain() {
    Transfer transfer(*this, false);
    if (transfer.Refusal() != ResultOk) return transfer.Refusal();
    const HANDLE pipe = transfer.Pipe();
    DWORD waiting = 0;
    if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &waiting, nullptr)) return ResultOk;
    while (waiting > 0) {
        char discard[kDrainChunk];
        DWORD done = 0;
        // A failed read, or one that moves nothing (the other end went), ends it.
        if (ReadOnce(pipe, discard, std::min(waiting, kDrainChunk), IXpPipeConnection::kNoTimeout,
                     &done) != ResultOk ||
            done == 0) {
            break;
        }
        waiting -= std::min(waiting, done);
    }
    return ResultOk;
}

ResultCode XpPipeConnectionWindows::Abort() {
    m_aborted = true;
    if (m_abortEvent.IsValid()) SetEvent(m_abortEvent.Get());
    return ResultOk;
}

ResultCode XpPipeConnectionWindows::ResetAbort() {
    if (!IsOpen()) return ResultNotInitialised;
    if (!m_abortEvent.IsValid() || !ResetEvent(m_abortEvent.Get())) return ResultSystemError;
    m_aborted = false;
    return ResultOk;
}

bool XpPipeConnectionWindows::IsOpen() {
    SharedSrwHold hold(m_stateLock);
    return m_pipe.IsValid();
}

void XpPipeConnectionWindows::Close() {
    ExclusiveSrwHold hold(m_stateLock);
    if (!m_pipe.IsValid() || m_closing) return;
    m_closing = true;
    if (m_transfers > 0) {
        // Wake the transfer wherever it waits (it cancels its own I/O), and
        // let it leave before the handle goes: a closed handle's value may
        // soon name something else.
        SetEvent(m_closeEvent.Get());
        while (m_transfers > 0) hold.Wait(m_transfersEnded);
        ResetEvent(m_closeEvent.Get());
    }
    // A server end is not disconnected first: that would throw away what the
    // client has not read yet, such as a reply written just before. Closed,
    // it leaves the client to read what waits and then find the pipe broken;
    // and Close never waits on a client that does not read.
    m_pipe.Reset();
    m_closing = false;
}

bool XpPipeConnectionWindows::Probe(uint32_t, uint32_t) { return true; }

}  // namespace Znapi
