// The library's watcher of device arrivals and removals (from the platform's
// device monitor) and of the local service's events (from the service
// client), each gathered on a thread of its own and dispatched to the
// registered callbacks. Built without starting anything: no thread runs and
// no window, pipe or device is opened before Start.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "device/zn_event_watcher.h"
#include "device/zne_svc_client.h"
#include "platform/xp_event.h"
#include "platform/xp_global_events.h"
#include "platform/xp_thread.h"

namespace Znapi {

class ZnGlobalEventWatcher : public ZnEventWatcher {
public:
    static constexpr int kKind = 2;
    // The service events asked for.
    static constexpr int kServiceEventMask = 3;
    // How long a source that failed is left before it is asked again.
    static constexpr int kRetryMs = 10;

    // The platform's device monitor and a new service client.
    ZnGlobalEventWatcher();
    // The given sources (either may be null: that source gives no events).
    ZnGlobalEventWatcher(std::unique_ptr<IXpGlobalEvents> monitor,
                         std::unique_ptr<ZneSvcClient> client);
    // Stops, then releases its threads, sources and event.
    ~ZnGlobalEventWatcher() override;

    int Kind() override { return kKind; }
    // Starts the hot-plug thread and, when the service answers, the service
    // thread. Reports only a hot-plug thread that cannot start;
    // ResultAlreadyExists while running (a callback's call included).
    [[nodiscard]] ResultCode Start() override;
    // Ends both threads. From a callback it only asks them to end: the next
    // Start or Stop from outside waits for them.
    void Stop() override;

    // The process's client of the local service; stays connected across
    // Stop and Start.
    ZneSvcClient* ServiceClient() { return m_client.get(); }

private:
    static void* HotPlugThread(void* watcher);
    static void* ServiceThread(void* watcher);
    bool OnOwnThread() const;
    void RequestStop();
    void JoinThreads();
    void StartServicePart();

    std::atomic<bool> m_stop{false};
    std::unique_ptr<IXpThread> m_hotPlugThread;
    std::unique_ptr<IXpGlobalEvents> m_monitor;
    std::unique_ptr<IXpEvent> m_started;  // auto-reset
    std::unique_ptr<IXpThread> m_serviceThread;
    std::unique_ptr<ZneSvcClient> m_client;

    // Locks, taken in this order:
    //   m_control      Start and Stop from outside the watcher's threads, one
    //                  at a time (a callback's Stop only asks, without it).
    //   watcher mutex  (ZnEventWatcher) the callbacks, held through each
    //                  dispatch: a callback that stops the watcher holds it.
    //   m_monitorLock  m_monitorLive, whether the monitor is between its Init
    //                  and its Close on the hot-plug thread: a stop request
    //                  outside that span would outlive it.
    // Lock-free, for any thread:
    //   m_stop            written by Start, Stop and the destructor, polled by
    //                     both threads.
    //   m_serviceRunning  whether a stop request must end the service wait;
    //                     written under m_control, read by a callback's Stop.
    //   m_hotPlugThreadId, m_serviceThreadId  the system's ids of the two
    //                     threads while they run (0: none), for OnOwnThread.
    std::mutex m_control;
    std::mutex m_monitorLock;
    bool m_monitorLive = false;
    std::atomic<bool> m_serviceRunning{false};
    std::atomic<uint32_t> m_hotPlugThreadId{0};
    std::atomic<uint32_t> m_serviceThreadId{0};
};

}  // namespace Znapi
