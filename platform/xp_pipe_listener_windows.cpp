#include "platform/xp_pipe_listener_windows.h"

#include <cstring>
#include <new>

#include "platform/pipe_security.h"
#include "platform/xp_pipe_connection_windows.h"

namespace Znapi {
namespace {

// Message pipes for local clients only.
constexpr DWORD kPipeMode =
    PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS;
constexpr DWORD kOpenMode = PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED;

}  // namespace

ResultCode XpPipeListenerWindows::Init(const char* name, int) {
    if (m_initialised) return ResultAlreadyExists;
    if (!IsPipeName(name)) return ResultInvalidArg;
    const std::string fullName = FullPipeName(name);
    if (fullName.size() >= sizeof m_fullName) return ResultBufTooSmall;

    KernelHandle abortEvent(CreateEventA(nullptr, FALSE, FALSE, nullptr));
    KernelHandle connectEvent(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    KernelHandle listeningEvent(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    if (!abortEvent.IsValid() || !connectEvent.IsValid() || !listeningEvent.IsValid()) {
        return ResultSystemError;
    }
    m_abortEvent = std::move(abortEvent);
    m_connectEvent = std::move(connectEvent);
    m_listeningEvent = std::move(listeningEvent);
    std::memcpy(m_fullName, fullName.c_str(), fullName.size() + 1);
    m_initialised = true;
    return ResultOk;
}

XpPipeListenerWindows::~XpPipeListenerWindows() {
    // The waiting instance's connect uses this object's record and event.
    if (m_next.pipe.IsValid() && !m_next.connected) StopConnect(m_next.pipe.Get());
}

ResultCode XpPipeListenerWindows::Accept(IXpPipeConnection** connection) {
    if (!m_initialised) return ResultNotInitialised;
    if (connection == nullptr) return ResultInvalidArg;

    Instance current = std::move(m_next);
    m_next = Instance();
    ResultCode result = current.pipe.IsValid() ? ResultOk : PrepareInstance(false, &current);
    NoteListening(result);
    if (result == ResultOk && !current.connected) result = WaitForClient(current.pipe.Get());
    // The next instance waits before this one is handed out or closed: the
    // name always has one for clients, and it stays this listener's own.
    // Should it fail, the next Accept makes one.
    if (current.pipe.IsValid() && PrepareInstance(true, &m_next) != ResultOk) m_next = Instance();
    if (result != ResultOk) return result;

    XpPipeConnectionWindows* server = new (std::nothrow) XpPipeConnectionWindows(current.pipe.Get());
    if (server == nullptr) {
        DisconnectNamedPipe(current.pipe.Get());
        return ResultOutOfMemory;
    }
    current.pipe.Release();  // the connection owns it now
    result = server->Init();
    if (result != ResultOk) {
        delete server;
        *connection = nullptr;
        return result;
    }
    *connection = server;
    return ResultOk;
}

// Creates an instance and starts its wait for a client.
ResultCode XpPipeListenerWindows::PrepareInstance(bool joinOwnPipe, Instance* instance) {
    ResultCode result = CreateInstance(joinOwnPipe, &instance->pipe);
    if (result != ResultOk) return result;
    OnInstanceCreated();
    result = StartConnect(instance->pipe.Get(), &instance->connected);
    if (result != ResultOk) instance->pipe.Reset();
    return result;
}

// The listener's first instance must also be the pipe's first: a name another
// process holds already is refused. Later instances join the pipe, but only
// while the caller holds one of the listener's own: it is then the listener's
// own pipe they join, never one that another process made meanwhile.
ResultCode XpPipeListenerWindows::CreateInstance(bool joinOwnPipe, FileHandle* instance) {
    PipeSecurity security;
    if (!security.Build()) return ResultSystemError;
    const DWORD first = joinOwnPipe ? 0 : FILE_FLAG_FIRST_PIPE_INSTANCE;
    instance->Reset(CreateNamedPipeA(m_fullName, kOpenMode | first, kPipeMode, PIPE_UNLIMITED_INSTANCES,
                                     kBufferSize, kBufferSize, 0, security.Attributes()));
    return instance->IsValid() ? ResultOk : ResultSystemError;
}

// Starts waiting for a client; *connected is set when one came before.
ResultCode XpPipeListenerWindows::StartConnect(HANDLE instance, bool* connected) {
    ResetEvent(m_connectEvent.Get());
    m_overlapped = OVERLAPPED{};
    m_overlapped.hEvent = m_connectEvent.Get();
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (ConnectNamedPipe(instance, &m_overlapped)) return ResultSystemError;
        switch (GetLastError()) {
            case ERROR_IO_PENDING:
                return ResultOk;
            case ERROR_PIPE_CONNECTED:
                // Already a connection: nothing more will complete on the record.
                *connected = true;
                return ResultOk;
            case ERROR_NO_DATA:
                // A client came and went: free the instance for the next one.
                if (attempt == 0 && DisconnectNamedPipe(instance)) continue;
                return ResultSystemError;
            default:
                return ResultSystemError;
        }
    }
    return ResultSystemError;
}

// Waits for the client of an instance whose wait has started. A wait that
// another thread started ends when that thread does (the system cancels it):
// it is started again here.
ResultCode XpPipeListenerWindows::WaitForClient(HANDLE instance) {
    const HANDLE events[] = {m_connectEvent.Get(), m_abortEvent.Get()};
    for (;;) {
        const DWORD waited = WaitForMultipleObjects(2, events, FALSE, INFINITE);
        if (waited != WAIT_OBJECT_0) {
            StopConnect(instance);
            return waited == WAIT_OBJECT_0 + 1 ? ResultAborted : ResultSystemError;
        }
        DWORD unused = 0;
        if (GetOverlappedResult(instance, &m_overlapped, &unused, FALSE)) return ResultOk;
        if (GetLastError() != ERROR_OPERATION_ABORTED) return ResultSystemError;
        bool connected = false;
        const ResultCode restarted = StartConnect(instance, &connected);
        if (restarted != ResultOk || connected) return restarted;
    }
}

void XpPipeListenerWindows::StopConnect(HANDLE instance) {
    // The system holds the record until the cancelled connect has ended.
    CancelIoEx(instance, &m_overlapped);
    DWORD unused = 0;
    GetOverlappedResult(instance, &m_overlapped, &unused, TRUE);
}

// Wakes WaitListening: with ResultOk once an Accept listens, or with the
// failure of an Accept (or Abort) that came before any listened.
void XpPipeListenerWindows::NoteListening(ResultCode outcome) {
    if (outcome == ResultOk) {
        m_listening = ResultOk;
    } else {
        ResultCode expected = ResultNotInitialised;
        m_listening.compare_exchange_strong(expected, outcome);
    }
    SetEvent(m_listeningEvent.Get());
}

ResultCode XpPipeListenerWindows::WaitListening() {
    if (!m_initialised) return ResultNotInitialised;
    if (WaitForSingleObject(m_listeningEvent.Get(), INFINITE) != WAIT_OBJECT_0) {
        return ResultSystemError;
    }
    return m_listening;
}

ResultCode XpPipeListenerWindows::Abort() {
    if (!m_initialised) return ResultNotInitialised;
    if (!SetEvent(m_abortEvent.Get())) return ResultSystemError;
    NoteListening(ResultAborted);
    return ResultOk;
}

}  // namespace Znapi
