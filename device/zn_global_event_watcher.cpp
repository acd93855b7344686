#include "device/zn_global_event_watcher.h"

#include "platform/win32.h"
#include "platform/xp.h"
#include "platform/xp_functions.h"

namespace Znapi {
namespace {

// Marks the calling thread as one of the watcher's own while it runs.
class OwnThreadMark {
public:
    explicit OwnThreadMark(std::atomic<uint32_t>& id) : m_id(id) { m_id = GetCurrentThreadId(); }
    ~OwnThreadMark() { m_id = 0; }
    OwnThreadMark(const OwnThreadMark&) = delete;
    OwnThreadMark& operator=(const OwnThreadMark&) = delete;

private:
    std::atomic<uint32_t>& m_id;
};

}  // namespace

ZnGlobalEventWatcher::ZnGlobalEventWatcher(std::unique_ptr<IXpGlobalEvents> monitor,
                                           std::unique_ptr<ZneSvcClient> client)
    : m_hotPlugThread(Xp::NewThread()),
      m_monitor(std::move(monitor)),
      m_started(Xp::NewEvent()),
      m_serviceThread(Xp::NewThread()),
      m_client(std::move(client)) {
    if (m_started && m_started->Create(false) != ResultOk) m_started.reset();
}

ZnGlobalEventWatcher::~ZnGlobalEventWatcher() {
    Stop();
    m_hotPlugThread.reset();
    m_monitor.reset();
    m_started.reset();
    m_serviceThread.reset();
    m_client.reset();
}

bool ZnGlobalEventWatcher::OnOwnThread() const {
    const uint32_t self = GetCurrentThreadId();
    return m_hotPlugThreadId == self || m_serviceThreadId == self;
}

ResultCode ZnGlobalEventWatcher::Start() {
    if (OnOwnThread()) return ResultAlreadyExists;
    std::lock_guard<std::mutex> control(m_control);
    if (m_stop) JoinThreads();  // a stop that a callback asked for
    if (!m_hotPlugThread || !m_started) return ResultOutOfMemory;
    m_stop = false;
    ZN_RETURN_IF_ERROR(m_hotPlugThread->Start(&ZnGlobalEventWatcher::HotPlugThread, this));
    // The thread sets it whatever its monitor did; a wait that fails only lets
    // Start go on sooner.
    static_cast<void>(m_started->Wait());
    // Without the service, device events are delivered all the same.
    StartServicePart();
    return ResultOk;
}

void ZnGlobalEventWatcher::StartServicePart() {
    if (!m_client || !m_serviceThread) return;
    if (!m_client->IsConnected() && m_client->Connect() != ResultOk) return;
    ResultCode enabled = m_client->EnableEvents(kServiceEventMask);
    if (IsError(enabled) && !m_client->IsConnected()) {
        // The client found another service process, one that restarted
        // perhaps: that one is connected to afresh.
        if (m_client->Connect() != ResultOk) return;
        enabled = m_client->EnableEvents(kServiceEventMask);
    }
    if (IsError(enabled)) return;
    if (!IsError(m_serviceThread->Start(&ZnGlobalEventWatcher::ServiceThread, this))) {
        m_serviceRunning = true;
    }
}

void ZnGlobalEventWatcher::Stop() {
    // A callback cannot wait for the thread it runs on, nor for the other
    // one, which may be waiting for the watcher lock the callback holds.
    if (OnOwnThread()) {
        RequestStop();
        return;
    }
    std::lock_guard<std::mutex> control(m_control);
    RequestStop();
    JoinThreads();
}

// Ends the sources' waits, so that both threads find the stop flag.
void ZnGlobalEventWatcher::RequestStop() {
    m_stop = true;
    {
        std::lock_guard<std::mutex> hold(m_monitorLock);
        // Ends the monitor's wait; a stop it refuses leaves the join to wait.
        if (m_monitorLive) static_cast<void>(m_monitor->Stop());
    }
    if (m_serviceRunning) m_client->StopEvents();
}

void ZnGlobalEventWatcher::JoinThreads() {
    if (m_hotPlugThread) m_hotPlugThread->Close();
    if (m_serviceThread) m_serviceThread->Close();
    m_serviceRunning = false;
}

void* ZnGlobalEventWatcher::HotPlugThread(void* argument) {
    ZnGlobalEventWatcher& watcher = *static_cast<ZnGlobalEventWatcher*>(argument);
    OwnThreadMark mark(watcher.m_hotPlugThreadId);
    IXpGlobalEvents* monitor = watcher.m_monitor.get();
    const ResultCode initialised = monitor != nullptr ? monitor->Init() : ResultNotInitialised;
    if (initialised == ResultOk) {
        std::lock_guard<std::mutex> hold(watcher.m_monitorLock);
        watcher.m_monitorLive = true;
    }
    // Start waits for it; an event that cannot be set has no one to tell.
    static_cast<void>(watcher.m_started->Set());

    while (initialised == ResultOk && !watcher.m_stop) {
        ZnEventArgs args{};
        int eventType = 0;
        const ResultCode waited = monitor->WaitEvent(&eventType, &args);
        if (waited == ResultOk) {
            watcher.Dispatch(eventType, args);
        } else if (waited == ResultAborted) {
            break;  // the monitor has ended for good: its window is gone
        } else {
            XpSleep(kRetryMs);
        }
    }
    {
        std::lock_guard<std::mutex> hold(watcher.m_monitorLock);
        watcher.m_monitorLive = false;
    }
    // Also after a failed Init, which may leave its window behind.
    if (monitor != nullptr) monitor->Close();
    return nullptr;
}

void* ZnGlobalEventWatcher::ServiceThread(void* argument) {
    ZnGlobalEventWatcher& watcher = *static_cast<ZnGlobalEventWatcher*>(argument);
    OwnThreadMark mark(watcher.m_serviceThreadId);
    while (!watcher.m_stop) {
        ZnEventArgs args{};
        int eventType = 0;
        if (watcher.m_client->WaitEvent(&eventType, &args) == ResultOk) {
            watcher.Dispatch(eventType, args);
        } else {
            XpSleep(kRetryMs);
        }
    }
    return nullptr;
}

}  // namespace Znapi
