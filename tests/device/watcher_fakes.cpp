/*
 * Fake event sources for the watcher tests, plus the call log that tests register as a callback.
 * Each fake reads and writes a shared state object under its lock and notifies its condition
 * variable on every change. A test feeds events through Push and waits with WaitFor until a
 * counter or flag reaches the value it expects. The monitor fake blocks in WaitEvent until it gets
 * an event, a stop or a set failure, while the service fake waits at most 10 ms and then reports a
 * timeout. CallLog::Record finds its Subscriber through the event's context, logs the call, then
 * runs the subscriber's action outside the log's lock.
 */
#include "tests/device/watcher_fakes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/win32.h"

namespace zntest {

using namespace Znapi;

// done is evaluated under the lock; after 10 s with done still false this returns false, so a
// missed notification fails the test instead of hanging it.
bool WaitUntil(std::mutex& lock, std::condition_variable& changed,
               const std::function<bool()>& done) {
    std::unique_lock<std::mutex> hold(lock);
    return changed.wait_for(hold, std::chrono::seconds(10), done);
}

namespace {

// Value-initialised, so every field not set here, Context included, starts zeroed.
ZnEventArgs ArgsOf(uint64_t serial, int32_t kind) {
    ZnEventArgs args{};
    args.Kind = kind;
    args.Serial = serial;
    return args;
}

}  // namespace

void MonitorState::Push(int type, uint64_t serial, int32_t kind) {
    std::lock_guard<std::mutex> hold(lock);
    events.emplace_back(type, ArgsOf(serial, kind));
    changed.notify_all();
}

// Runs with the state's lock held; Init resets owner first, so Init's thread becomes the owner and
// a later call from any other thread sets wrongThread, which nothing here clears.
void FakeGlobalEvents::NoteThread() {
    const unsigned long self = GetCurrentThreadId();
    if (m_state->owner != 0 && m_state->owner != self) m_state->wrongThread = true;
    m_state->owner = self;
}

// Takes no part in the thread check, so any thread may call it; the flag it sets lasts until
// Close, so every wait after it returns ResultAborted.
ResultCode FakeGlobalEvents::Stop() {
    std::lock_guard<std::mutex> hold(m_state->lock);
    ++m_state->stops;
    m_state->stopRequested = true;
    m_state->changed.notify_all();
    return ResultOk;
}

// initialised follows initResult, so after a failing Init each WaitEvent answers
// ResultNotInitialised without blocking.
ResultCode FakeGlobalEvents::Init() {
    std::lock_guard<std::mutex> hold(m_state->lock);
    m_state->owner = 0;
    NoteThread();
    ++m_state->inits;
    m_state->initialised = m_state->initResult == ResultOk;
    m_state->changed.notify_all();
    return m_state->initResult;
}

ResultCode FakeGlobalEvents::WaitEvent(int* type, ZnEventArgs* args) {
    std::unique_lock<std::mutex> hold(m_state->lock);
    NoteThread();
    ++m_state->waits;
    // Notifies before blocking, so a test waiting on the waits count sees this call even if no
    // event ever comes.
    m_state->changed.notify_all();
    *args = ZnEventArgs{};
    if (!m_state->initialised) return ResultNotInitialised;
    // No time limit: only a stop, a queued event or a failure set by the test ends the wait, and a
    // failure already set returns at once.
    m_state->changed.wait(hold, [&] {
        return m_state->stopRequested || !m_state->events.empty() || m_state->failure != ResultOk;
    });
    // A stop takes precedence over queued events, which stay queued for a later run.
    if (m_state->stopRequested) return ResultAborted;
    // Reached only when a failure ended the wait, and that failure is returned for as long as the
    // queue stays empty.
    if (m_state->events.empty()) return m_state->failure;
    *type = m_state->events.front().first;
    *args = m_state->events.front().second;
    m_state->events.pop_front();
    return ResultOk;
}

void FakeGlobalEvents::Close() {
    std::lock_guard<std::mutex> hold(m_state->lock);
    NoteThread();
    ++m_state->closes;
    m_state->initialised = false;
    m_state->stopRequested = false;
    m_state->changed.notify_all();
}

void ServiceState::Push(int type, uint64_t serial) {
    std::lock_guard<std::mutex> hold(lock);
    events.emplace_back(type, ArgsOf(serial, kZnEventKindService));
    changed.notify_all();
}

bool FakeServiceClient::IsConnected() {
    std::lock_guard<std::mutex> hold(m_state->lock);
    return m_state->connected;
}

ResultCode FakeServiceClient::Connect() {
    std::lock_guard<std::mutex> hold(m_state->lock);
    ++m_state->connects;
    // connected follows connectResult, so a failed Connect leaves IsConnected false.
    m_state->connected = m_state->connectResult == ResultOk;
    return m_state->connectResult;
}

ResultCode FakeServiceClient::EnableEvents(int eventMask) {
    std::lock_guard<std::mutex> hold(m_state->lock);
    ++m_state->enables;
    m_state->lastMask = eventMask;
    // A failing enable leaves stopped as it was.
    if (m_state->enableResult == ResultOk) m_state->stopped = false;
    m_state->changed.notify_all();
    return m_state->enableResult;
}

void FakeServiceClient::StopEvents() {
    std::lock_guard<std::mutex> hold(m_state->lock);
    ++m_state->stopEvents;
    m_state->stopped = true;
    m_state->changed.notify_all();
}

ResultCode FakeServiceClient::WaitEvent(int* eventType, ZnEventArgs* args) {
    std::unique_lock<std::mutex> hold(m_state->lock);
    ++m_state->waits;
    m_state->changed.notify_all();
    // After StopEvents every wait is refused at once until a successful EnableEvents clears
    // stopped; before any StopEvents, waits go ahead.
    if (m_state->stopped) return ResultNotInitialised;
    // Waits as the client does: a while at most, then the caller asks again.
    m_state->changed.wait_for(hold, std::chrono::milliseconds(10),
                              [&] { return m_state->stopped || !m_state->events.empty(); });
    if (m_state->stopped) return ResultAborted;
    if (m_state->events.empty()) return ResultTimeout;
    *eventType = m_state->events.front().first;
    // Only the serial is copied from the queued record; Kind is always set to the service kind,
    // and the caller's other fields are left untouched.
    args->Serial = m_state->events.front().second.Serial;
    args->Kind = kZnEventKindService;
    m_state->events.pop_front();
    return ResultOk;
}

void CallLog::Record(int eventType, ZnEventArgs* args) {
    // The registration's context is read as a Subscriber, so only Subscribers may be registered
    // with this callback.
    Subscriber* subscriber = static_cast<Subscriber*>(args->Context);
    {
        std::lock_guard<std::mutex> hold(subscriber->log->m_lock);
        subscriber->log->m_calls.push_back(
            {eventType, subscriber->name, args->Serial, args->Kind, args});
        subscriber->log->m_changed.notify_all();
    }
    // The action runs after the lock is released, so it can read this log or call into the watcher
    // without blocking on m_lock.
    if (subscriber->action) subscriber->action();
}

std::vector<SeenCall> CallLog::Calls() {
    std::lock_guard<std::mutex> hold(m_lock);
    // Returns a copy taken under the lock.
    return m_calls;
}

std::vector<std::string> CallLog::Names() {
    std::vector<std::string> names;
    for (const SeenCall& call : Calls()) names.push_back(call.name);
    return names;
}

bool CallLog::WaitForCalls(size_t count) {
    // Checks m_calls under m_lock through WaitUntil and gives false after 10 s.
    return WaitUntil(m_lock, m_changed, [&] { return m_calls.size() >= count; });
}

uint32_t Subscribe(ZnEventWatcher& watcher, int mask, CallLog::Subscriber* subscriber) {
    uint32_t id = 0;
    // A failed registration counts as a non-fatal test failure, and 0 is returned.
    EXPECT_EQ(watcher.AddCallback({mask, subscriber, &CallLog::Record}, &id), ResultOk);
    return id;
}

}  // namespace zntest
