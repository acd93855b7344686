// The event channel: this process's event pipe, to which only the service
// that answers on the request pipe may connect, and the events read from it.
#include "device/zne_event_reader.h"
#include "device/zne_request.h"
#include "device/zne_svc_client.h"
#include "platform/win32.h"
#include "platform/xp.h"
#include "platform/xp_functions.h"

namespace Znapi {

// What the accept thread works with and leaves behind.
class ZneSvcClient::AcceptRun {
public:
    AcceptRun(IXpPipeListener& listener, uint32_t serviceProcessId, IXpEvent& ended)
        : listener(listener), serviceProcessId(serviceProcessId), ended(ended) {}

    IXpPipeListener& listener;
    const uint32_t serviceProcessId;
    IXpEvent& ended;
    std::unique_ptr<IXpPipeConnection> accepted;
    ResultCode result = ResultNotInitialised;
};

// Accepts connections until the service's own comes: the pipe's name can be
// guessed, and whoever else connects is turned away.
void* ZneSvcClient::AcceptThread(void* argument) {
    AcceptRun& run = *static_cast<AcceptRun*>(argument);
    for (;;) {
        IXpPipeConnection* connection = nullptr;
        run.result = run.listener.Accept(&connection);
        if (run.result != ResultOk) break;
        std::unique_ptr<IXpPipeConnection> accepted(connection);
        uint32_t client = 0;
        if (accepted->PeerProcessId(&client) == ResultOk && client == run.serviceProcessId) {
            run.accepted = std::move(accepted);
            break;
        }
    }
    // EnableEvents waits for it within a limit: an event that cannot be set
    // costs that wait, nothing more.
    static_cast<void>(run.ended.Set());
    return nullptr;
}

ResultCode ZneSvcClient::RegisterEventPipe(const char* pipeName, int eventMask) {
    wchar_t wideName[kZneEventPipeNameUnits] = {};
    if (pipeName == nullptr ||
        XpNarrowToWide(wideName, pipeName, kZneEventPipeNameUnits) != ResultOk) {
        return ResultInvalidArg;
    }
    ZneRequest request(ZneCommand::RegisterEventPipe);
    request.WideText(4, wideName, kZneEventPipeNameUnits).Int(132, eventMask);
    if (eventMask != 0) m_mayBeRegistered = true;
    ZneResponse response;
    const ResultCode exchanged = Exchange(request, &response);
    if (exchanged != ResultOk) return exchanged;
    if (eventMask == 0) m_mayBeRegistered = false;
    return response.status;
}

ResultCode ZneSvcClient::EnableEvents(int eventMask) {
    std::lock_guard<std::mutex> control(m_control);
    if (!IsConnected()) return ResultNotInitialised;
    m_eventMask = eventMask;
    if (eventMask == 0) {
        if (!m_listener && !m_mayBeRegistered && !EventReader()) return ResultOk;
        StopWaiting();
        TearDownEvents();
        return ResultOk;
    }
    // An open channel only learns the new mask. One that StopEvents closed,
    // or the service ended, is opened again: the service connects anew. It
    // may still hold the old registration, for which it would not connect
    // again: that goes first.
    if (RestartEvents() && m_listener) return RegisterEventPipe(m_eventPipeName, eventMask);
    ZN_RETURN_IF_ERROR(WithdrawRegistration());
    if (!m_listener) {
        const ResultCode opened = OpenEventListener();
        if (opened != ResultOk) return opened;
    }
    return AcceptServiceConnection(eventMask);
}

bool ZneSvcClient::RestartEvents() {
    std::lock_guard<std::mutex> hold(m_eventsLock);
    m_stopEvents = false;
    return m_events && m_events->IsOpen();
}

// Ends a WaitEvent in progress before its channel is closed.
void ZneSvcClient::StopWaiting() {
    std::lock_guard<std::mutex> hold(m_eventsLock);
    m_stopEvents = true;
}

ResultCode ZneSvcClient::OpenEventListener() {
    const ResultCode named = XpSPrintF(m_eventPipeName, sizeof m_eventPipeName, kZneEventPipeFormat,
                                       static_cast<int>(GetCurrentProcessId()));
    if (named != ResultOk) return named;
    m_listener.reset(Xp::NewPipeListener());
    if (!m_listener) return ResultOutOfMemory;
    const ResultCode initialised = m_listener->Init(m_eventPipeName, 0);
    if (initialised != ResultOk) m_listener.reset();
    return initialised;
}

// Listens on the event pipe, registers it with the service and waits, within
// the time allowed, for the service to connect.
ResultCode ZneSvcClient::AcceptServiceConnection(int eventMask) {
    std::unique_ptr<IXpEvent> ended(Xp::NewEvent());
    std::unique_ptr<IXpThread> thread(Xp::NewThread());
    if (!ended || !thread) return ResultOutOfMemory;
    ResultCode result = ended->Create(true);
    if (result != ResultOk) return result;

    AcceptRun run(*m_listener, m_serviceProcessId, *ended);
    ZN_RETURN_IF_ERROR(thread->Start(&ZneSvcClient::AcceptThread, &run));
    result = m_listener->WaitListening();
    if (!IsError(result)) result = RegisterEventPipe(m_eventPipeName, eventMask);
    if (!IsError(result)) {
        const ResultCode waited = ended->Wait(m_options.eventConnectTimeoutMs);
        if (waited != ResultOk) result = waited;
    }
    if (IsError(result)) {
        // Ends the accept; the listener is dropped below whatever Abort says.
        static_cast<void>(m_listener->Abort());
        thread->Close();
        // The abort may still be pending on it: the next call makes a new
        // one. A channel that the service ended keeps what it sent.
        m_listener.reset();
        return result;
    }
    thread->Close();
    if (run.result != ResultOk) {
        m_listener.reset();
        return run.result;
    }
    InstallEventReader(std::move(run.accepted));
    return result;
}

// A channel that the service ended goes on in the same reader, so that what
// the service sent before the end comes first. A StopEvents that came while
// the channel opened had the last word: the new channel is closed as it
// would have closed it, and WaitEvent says stopped. Only StopEvents sets the
// flag while EnableEvents holds the control lock.
void ZneSvcClient::InstallEventReader(std::unique_ptr<IXpPipeConnection> connection) {
    std::lock_guard<std::mutex> hold(m_eventsLock);
    if (m_events && !m_events->IsClosed()) {
        m_events->Continue(std::move(connection));
    } else {
        m_events = std::make_shared<ZneEventReader>(std::move(connection));
    }
    if (m_stopEvents) m_events->Stop();
}

std::shared_ptr<ZneEventReader> ZneSvcClient::EventReader() {
    std::lock_guard<std::mutex> hold(m_eventsLock);
    return m_events;
}

std::shared_ptr<ZneEventReader> ZneSvcClient::TakeEventReader() {
    std::lock_guard<std::mutex> hold(m_eventsLock);
    return std::move(m_events);
}

// The closed channel stays until the next EnableEvents or Disconnect, so
// that a WaitEvent meanwhile says it was stopped, not that there was none.
void ZneSvcClient::StopEvents() {
    std::lock_guard<std::mutex> hold(m_eventsLock);
    m_stopEvents = true;
    if (m_events) m_events->Stop();
}

void ZneSvcClient::TearDownEvents() {
    // One that is not answered stays possibly held, for Connect to forget.
    static_cast<void>(WithdrawRegistration());
    CloseEventChannel();
}

void ZneSvcClient::ForgetEventChannel() {
    m_mayBeRegistered = false;
    CloseEventChannel();
}

void ZneSvcClient::CloseEventChannel() {
    if (auto reader = TakeEventReader()) reader->Close();
    m_listener.reset();
    m_eventMask = 0;
}

// The service holds a registration until it is withdrawn, also after the
// event connection has gone (StopEvents, or the service's own close).
ResultCode ZneSvcClient::WithdrawRegistration() {
    if (!m_mayBeRegistered) return ResultOk;
    // Another process, or none, serves the name now: the one that held it is
    // not reached any more.
    if (!IsConnected()) {
        m_mayBeRegistered = false;
        return ResultOk;
    }
    // Its status does not matter: a service that answers holds nothing after.
    const ResultCode withdrawn = RegisterEventPipe(m_eventPipeName, 0);
    return m_mayBeRegistered ? withdrawn : ResultOk;
}

ResultCode ZneSvcClient::WaitEvent(int* eventType, ZnEventArgs* args) {
    if (eventType == nullptr || args == nullptr) return ResultInvalidArg;
    const std::shared_ptr<ZneEventReader> reader = EventReader();
    if (!reader) return ResultNotInitialised;
    int type = 0;
    uint64_t value = 0;
    const ResultCode result = reader->Next(m_stopEvents, &type, &value);
    // A read that StopEvents cut off fails as a read; it was a stop.
    if (result != ResultOk) return reader->WasStopped() ? ResultAborted : result;
    *eventType = type;
    args->Serial = value;
    args->Kind = kZnEventKindService;
    return ResultOk;
}

}  // namespace Znapi
