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
    if (name == nullptr) return ResultInvalidArg;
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

ResultCode XpPipeListenerWindows::Accept(IXpPipeConnection** connection) {
    if (!m_initialised) return ResultNotInitialised;
    if (connection == nullptr) return ResultInvalidArg;

    FileHandle instance;
    ResultCode result = CreateInstance(&instance);
    bool connected = false;
    if (result == ResultOk) {
        OnInstanceCreated();
        result = StartConnect(instance.Get(), &connected);
    }
    NoteListening(result);
    if (result != ResultOk) return result;
    if (!connected) {
        result = WaitForClient(instance.Get());
        if (result != ResultOk) return result;
    }

    XpPipeConnectionWindows* server = new (std::nothrow) XpPipeConnectionWindows(instance.Get());
    if (server == nullptr) {
        DisconnectNamedPipe(instance.Get());
        return ResultOutOfMemory;
    }
    instance.Release();  // the connection owns it now
    result = server->Init();
    if (result != ResultOk) {
        delete server;
        *connection = nullptr;
        return result;
    }
    *connection = server;
    return ResultOk;
}

// The first instance this listener makes must also be the pipe's first: a
// name another process holds already is refused. Later instances may join
// the listener's own earlier ones when those are still open.
ResultCode XpPipeListenerWindows::CreateInstance(FileHandle* instance) {
    PipeSecurity security;
    if (!security.Build()) return ResultSystemError;
    const auto create = [&](DWORD extraFlags) {
        return CreateNamedPipeA(m_fullName, kOpenMode | extraFlags, kPipeMode,
                                PIPE_UNLIMITED_INSTANCES, kBufferSize, kBufferSize, 0,
                                security.Attributes());
    };
    instance->Reset(create(FILE_FLAG_FIRST_PIPE_INSTANCE));
    if (!instance->IsValid() && m_madeAnInstance && GetLastError() == ERROR_ACCESS_DENIED) {
        instance->Reset(create(0));
    }
    if (!instance->IsValid()) return ResultSystemError;
    m_madeAnInstance = true;
    return ResultOk;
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

ResultCode XpPipeListenerWindows::WaitForClient(HANDLE instance) {
    const HANDLE events[] = {m_connectEvent.Get(), m_abortEvent.Get()};
    const DWORD waited = WaitForMultipleObjects(2, events, FALSE, INFINITE);
    DWORD unused = 0;
    if (waited == WAIT_OBJECT_0) {
        return GetOverlappedResult(instance, &m_overlapped, &unused, FALSE) ? ResultOk
                                                                            : ResultSystemError;
    }
    // The system holds the record until the cancelled connect has ended.
    CancelIoEx(instance, &m_overlapped);
    GetOverlappedResult(instance, &m_overlapped, &unused, TRUE);
    return waited == WAIT_OBJECT_0 + 1 ? ResultAborted : ResultSystemError;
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
