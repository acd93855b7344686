// Event sources for the watcher's tests: no device arrives under Wine, so a
// fake device monitor and a fake service client hand out events on demand.
// Their state outlives them (the watcher owns and deletes the fakes) and
// tells what the watcher did with them.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "device/zn_event_watcher.h"
#include "device/zne_svc_client.h"
#include "platform/xp_global_events.h"

namespace zntest {

using EventQueue = std::deque<std::pair<int, Znapi::ZnEventArgs>>;

// Waits on `changed` under `lock` until `done` holds (at most 10 s).
bool WaitUntil(std::mutex& lock, std::condition_variable& changed,
               const std::function<bool()>& done);

// What a fake source and its test share: the events to hand out, under a
// lock whose changes the test can wait for.
struct SourceState {
    std::mutex lock;
    std::condition_variable changed;
    EventQueue events;

    bool WaitFor(const std::function<bool()>& done) { return WaitUntil(lock, changed, done); }
};

struct MonitorState : SourceState {
    Znapi::ResultCode initResult = Znapi::ResultOk;
    // WaitEvent fails with this while there is no event (ResultOk: it waits).
    Znapi::ResultCode failure = Znapi::ResultOk;
    bool initialised = false;
    bool stopRequested = false;  // holds until Close, as the platform's does
    int inits = 0, waits = 0, closes = 0, stops = 0;
    bool wrongThread = false;    // Init, WaitEvent and Close came from different threads
    unsigned long owner = 0;

    void Push(int type, uint64_t serial, int32_t kind = Znapi::kZnEventKindClassCBb2);
};

class FakeGlobalEvents : public Znapi::IXpGlobalEvents {
public:
    explicit FakeGlobalEvents(std::shared_ptr<MonitorState> state) : m_state(std::move(state)) {}
    Znapi::ResultCode Stop() override;
    Znapi::ResultCode WaitEvent(int* type, Znapi::ZnEventArgs* args) override;
    Znapi::ResultCode Init() override;
    void Close() override;

private:
    void NoteThread();
    std::shared_ptr<MonitorState> m_state;
};

struct ServiceState : SourceState {
    Znapi::ResultCode connectResult = Znapi::ResultOk;
    Znapi::ResultCode enableResult = Znapi::ResultOk;
    bool connected = false;
    bool stopped = false;
    int connects = 0, enables = 0, waits = 0, stopEvents = 0;
    int lastMask = -1;

    void Push(int type, uint64_t serial);
};

class FakeServiceClient : public Znapi::ZneSvcClient {
public:
    explicit FakeServiceClient(std::shared_ptr<ServiceState> state) : m_state(std::move(state)) {}
    bool IsConnected() override;
    Znapi::ResultCode Connect() override;
    Znapi::ResultCode EnableEvents(int eventMask) override;
    void StopEvents() override;
    Znapi::ResultCode WaitEvent(int* eventType, Znapi::ZnEventArgs* args) override;

private:
    std::shared_ptr<ServiceState> m_state;
};

// One callback call as the callback saw it.
struct SeenCall {
    int type;
    const char* name;          // of the subscriber
    uint64_t serial;
    int32_t kind;
    const Znapi::ZnEventArgs* args;
};

// Callbacks record their calls here; each registration's context is a
// Subscriber, which may also act when called.
class CallLog {
public:
    struct Subscriber {
        CallLog* log;
        const char* name;
        std::function<void()> action;
    };

    // The callback to register with a Subscriber as its context.
    static void Record(int eventType, Znapi::ZnEventArgs* args);

    std::vector<SeenCall> Calls();
    std::vector<std::string> Names();
    bool WaitForCalls(size_t count);

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<SeenCall> m_calls;
};

// Registers `subscriber` for `mask`; the id, or 0 after a test failure.
uint32_t Subscribe(Znapi::ZnEventWatcher& watcher, int mask, CallLog::Subscriber* subscriber);

}  // namespace zntest
