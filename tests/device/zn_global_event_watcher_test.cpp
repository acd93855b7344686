// The global event watcher's threads: device events from a fake monitor,
// service events from a fake client or from the stand-in service, Start and
// Stop in every order, and callbacks that stop or start the watcher.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "device/zn_global_event_watcher.h"
#include "tests/device/service_fixture.h"
#include "tests/device/watcher_fakes.h"
#include "tests/platform/wait_helpers.h"

namespace {

using namespace Znapi;
using namespace std::chrono_literals;
using zntest::Background;
using zntest::CallLog;
using zntest::MonitorState;
using zntest::RegistrationStyle;
using zntest::ServiceState;
using zntest::Subscribe;
using Clock = std::chrono::steady_clock;
using Names = std::vector<std::string>;

// The watcher owns and deletes the fakes, while the test keeps their shared state and reads it
// after the watcher is gone.
class GlobalWatcher : public ::testing::Test {
protected:
    // With this default, connecting to the service fails, so tests without a service need no
    // setup; tests that want one set ResultOk before Start.
    GlobalWatcher() { service->connectResult = ResultNoService; }

    void Build() {
        watcher = std::make_unique<ZnGlobalEventWatcher>(
            std::make_unique<zntest::FakeGlobalEvents>(monitor),
            std::make_unique<zntest::FakeServiceClient>(service));
    }
    void SetUp() override { Build(); }
    // The watcher is destroyed first, so its threads have ended before the monitor's counters are
    // read.
    void TearDown() override {
        watcher.reset();
        EXPECT_FALSE(monitor->wrongThread) << "the monitor belongs to one thread";
        // Every Init, failed ones included, must be matched by a Close.
        EXPECT_EQ(monitor->inits, monitor->closes) << "every Init is closed";
    }

    std::shared_ptr<MonitorState> monitor = std::make_shared<MonitorState>();
    std::shared_ptr<ServiceState> service = std::make_shared<ServiceState>();
    std::unique_ptr<ZnGlobalEventWatcher> watcher;
    CallLog log;
    CallLog::Subscriber all{&log, "all", {}};
};

TEST_F(GlobalWatcher, IsOfKind2AndStartsNothingBeforeStart) {
    EXPECT_EQ(watcher->Kind(), 2);
    EXPECT_EQ(monitor->inits, 0);
    EXPECT_EQ(service->connects, 0);
    watcher.reset();
    EXPECT_EQ(monitor->stops, 0) << "a monitor never started is not stopped";
}

TEST_F(GlobalWatcher, DeliversDeviceEventsWithoutAService) {
    Subscribe(*watcher, 3, &all);
    ASSERT_EQ(watcher->Start(), ResultOk);
    // Start tries the service once; the connect fails under the fixture's default, so EnableEvents
    // is never called.
    EXPECT_EQ(service->connects, 1);
    EXPECT_EQ(service->enables, 0);
    monitor->Push(kZnEventArrival, 77);
    monitor->Push(kZnEventRemoval, 78, kZnEventKindClassAB);
    ASSERT_TRUE(log.WaitForCalls(2));
    const auto calls = log.Calls();
    EXPECT_EQ(calls[0].type, kZnEventArrival);
    EXPECT_EQ(calls[0].serial, 77u);
    // Push gives kZnEventKindClassCBb2 when no kind is passed.
    EXPECT_EQ(calls[0].kind, kZnEventKindClassCBb2);
    EXPECT_EQ(calls[1].type, kZnEventRemoval);
    EXPECT_EQ(calls[1].kind, kZnEventKindClassAB);
    watcher->Stop();
    // With no connection, no thread called the client's WaitEvent.
    EXPECT_EQ(service->waits, 0) << "no service thread ran";
}

TEST_F(GlobalWatcher, DeliversServiceEventsFromItsOwnThread) {
    service->connectResult = ResultOk;
    Subscribe(*watcher, 2, &all);
    ASSERT_EQ(watcher->Start(), ResultOk);
    // EnableEvents receives 3 although the only subscriber asked for 2.
    EXPECT_EQ(service->lastMask, 3);
    service->Push(2, 0xABCDEF);
    ASSERT_TRUE(log.WaitForCalls(1));
    EXPECT_EQ(log.Calls()[0].serial, 0xABCDEFu);
    EXPECT_EQ(log.Calls()[0].kind, kZnEventKindService);
    watcher->Stop();
    EXPECT_EQ(service->stopEvents, 1);
    EXPECT_TRUE(service->connected) << "Stop leaves the client connected";
}

TEST_F(GlobalWatcher, StartsAgainAfterStop) {
    service->connectResult = ResultOk;
    Subscribe(*watcher, 3, &all);
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(watcher->Start(), ResultOk);
        monitor->Push(kZnEventArrival, static_cast<uint64_t>(round));
        service->Push(2, static_cast<uint64_t>(100 + round));
        // The log keeps calls across rounds, so round r waits for 2r in all.
        ASSERT_TRUE(log.WaitForCalls(static_cast<size_t>(2 * round)));
        watcher->Stop();
        EXPECT_EQ(monitor->inits, round);
        EXPECT_EQ(monitor->closes, round);
    }
    // Later Starts reuse the connection and only enable events again.
    EXPECT_EQ(service->connects, 1) << "connected once, and stayed so";
    EXPECT_EQ(service->enables, 3);
}

TEST_F(GlobalWatcher, AStartWhileRunningIsRefused) {
    Subscribe(*watcher, 1, &all);
    ASSERT_EQ(watcher->Start(), ResultOk);
    // The refused Start launches no second monitor: inits stays 1.
    EXPECT_EQ(watcher->Start(), ResultAlreadyExists);
    monitor->Push(kZnEventArrival, 1);
    ASSERT_TRUE(log.WaitForCalls(1));
    watcher->Stop();
    EXPECT_EQ(log.Calls().size(), 1u);
    EXPECT_EQ(monitor->inits, 1);
}

// Stopping a watcher that does not run must not leave its monitor stopped
// for the next run.
TEST_F(GlobalWatcher, AStopBeforeStartLeavesTheNextRunWhole) {
    // Two stops with nothing running.
    watcher->Stop();
    watcher->Stop();
    Subscribe(*watcher, 1, &all);
    ASSERT_EQ(watcher->Start(), ResultOk);
    monitor->Push(kZnEventArrival, 9);
    EXPECT_TRUE(log.WaitForCalls(1));
}

TEST_F(GlobalWatcher, AMonitorThatCannotStartIsNotReported) {
    // Init fails, yet Start returns ResultOk promptly, and the monitor thread closes what Init
    // left without ever waiting.
    monitor->initResult = ResultNoResources;
    const auto start = Clock::now();
    EXPECT_EQ(watcher->Start(), ResultOk);
    EXPECT_LT(Clock::now() - start, 5s);
    ASSERT_TRUE(monitor->WaitFor([&] { return monitor->closes == 1; }))
        << "what Init left is closed";
    EXPECT_EQ(monitor->waits, 0);
    watcher->Stop();
}

// A monitor whose window has gone answers every wait with ResultAborted: the
// thread ends instead of asking again and again.
TEST_F(GlobalWatcher, AMonitorThatEndedByItselfEndsTheThread) {
    ASSERT_EQ(watcher->Start(), ResultOk);
    // Waits until the thread is blocked in WaitEvent before the monitor ends by itself.
    ASSERT_TRUE(monitor->WaitFor([&] { return monitor->waits == 1; }));
    {
        std::lock_guard<std::mutex> hold(monitor->lock);
        // Set directly instead of through Stop, so stops stays 0 and the end is not the watcher's
        // doing.
        monitor->stopRequested = true;  // as when the window is destroyed
        monitor->changed.notify_all();
    }
    ASSERT_TRUE(monitor->WaitFor([&] { return monitor->closes == 1; }));
    // One wait only: after ResultAborted the thread did not ask again.
    EXPECT_EQ(monitor->waits, 1);
    // Stop runs in the background, so a hang fails the test after 5 s instead of blocking it.
    Background<bool> stop([this] {
        watcher->Stop();
        return true;
    });
    EXPECT_TRUE(stop.FinishesWithin(5s));
}

// A monitor that keeps failing is asked again after a pause, not at once.
TEST_F(GlobalWatcher, AFailingMonitorIsAskedAgainAfterAPause) {
    // With failure set and no events, each WaitEvent returns ResultSystemError at once.
    monitor->failure = ResultSystemError;
    const auto start = Clock::now();
    ASSERT_EQ(watcher->Start(), ResultOk);
    ASSERT_TRUE(monitor->WaitFor([&] { return monitor->waits >= 6; }));
    // Six waits taking at least 50 ms shows the thread pauses between failed waits.
    EXPECT_GE(Clock::now() - start, 50ms);
    watcher->Stop();
}

// A callback stops the watcher: it cannot wait for its own thread, nor for
// the other, which may be waiting for the lock the callback holds. The
// threads end, and the next Start runs the watcher again.
TEST_F(GlobalWatcher, ACallbackMayStopTheWatcher) {
    service->connectResult = ResultOk;
    // The callback calls Stop from the thread that is dispatching the event.
    CallLog::Subscriber stopper{&log, "stopper", [this] { watcher->Stop(); }};
    Subscribe(*watcher, 1, &stopper);
    ASSERT_EQ(watcher->Start(), ResultOk);
    monitor->Push(kZnEventArrival, 1);
    ASSERT_TRUE(log.WaitForCalls(1));
    // Both threads still wind down after a Stop issued from inside a callback.
    ASSERT_TRUE(monitor->WaitFor([&] { return monitor->closes == 1; }))
        << "the hot-plug thread ended";
    ASSERT_TRUE(service->WaitFor([&] { return service->stopEvents == 1; }));

    // Clears the action so the second run's callback does not stop the watcher again.
    stopper.action = {};
    ASSERT_EQ(watcher->Start(), ResultOk);
    monitor->Push(kZnEventArrival, 2);
    ASSERT_TRUE(log.WaitForCalls(2));
    Background<bool> stop([this] {
        watcher->Stop();
        return true;
    });
    EXPECT_TRUE(stop.FinishesWithin(5s));
}

TEST_F(GlobalWatcher, ACallbackCannotStartTheWatcherAgain) {
    ResultCode seen = ResultOk;
    // seen keeps Start's result from inside the callback, checked after Stop has ended the
    // threads.
    CallLog::Subscriber starter{&log, "starter", [&] { seen = watcher->Start(); }};
    Subscribe(*watcher, 1, &starter);
    ASSERT_EQ(watcher->Start(), ResultOk);
    monitor->Push(kZnEventArrival, 1);
    ASSERT_TRUE(log.WaitForCalls(1));
    watcher->Stop();
    EXPECT_EQ(seen, ResultAlreadyExists);
}

TEST_F(GlobalWatcher, DestroyingARunningWatcherStopsIt) {
    service->connectResult = ResultOk;
    ASSERT_EQ(watcher->Start(), ResultOk);
    // Destruction runs in the background, so a hang shows as a failure after 5 s.
    Background<bool> destroy([this] {
        watcher.reset();
        return true;
    });
    ASSERT_TRUE(destroy.FinishesWithin(5s));
    // Destroying the running watcher closed the monitor and stopped the client's events, each
    // once.
    EXPECT_EQ(monitor->closes, 1);
    EXPECT_EQ(service->stopEvents, 1);
}

// --- with the real client -------------------------------------------------------------

class GlobalWatcherAndService : public zntest::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        auto realClient = std::make_unique<ZneSvcClient>(options);
        watcher = std::make_unique<ZnGlobalEventWatcher>(
            std::make_unique<zntest::FakeGlobalEvents>(monitor), std::move(realClient));
    }
    void TearDown() override { watcher.reset(); }

    std::shared_ptr<MonitorState> monitor = std::make_shared<MonitorState>();
    std::unique_ptr<ZnGlobalEventWatcher> watcher;
    CallLog log;
    CallLog::Subscriber all{&log, "all", {}};
};

// The same against a service that follows the client and one that keeps a
// registration until it is withdrawn.
class GlobalWatcherAndEachService : public GlobalWatcherAndService,
                                    public ::testing::WithParamInterface<RegistrationStyle> {
protected:
    // Runs before SetUp builds the client, so the client gets the corrected pipe name.
    GlobalWatcherAndEachService() {
        // The test's name, which the pipe's carries, holds a slash.
        std::replace(options.requestPipeName.begin(), options.requestPipeName.end(), '/', '_');
    }
    void SetUp() override {
        GlobalWatcherAndService::SetUp();
        // Sets the registration behaviour under test before any Start.
        service->SetRegistrationStyle(GetParam());
    }

    // The masks of the registrations the service was sent, in order.
    std::vector<uint32_t> RegisteredMasks() {
        std::vector<uint32_t> masks;
        for (const auto& registration : service->RequestsOf(ZneCommand::RegisterEventPipe)) {
            // Each mask is the word that zntest::WordAt reads at byte offset 132 of a
            // registration's payload.
            masks.push_back(zntest::WordAt(registration.payload, 132));
        }
        return masks;
    }
};

TEST_P(GlobalWatcherAndEachService, ServiceEventsComeThroughEachRun) {
    Subscribe(*watcher, 3, &all);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(watcher->Start(), ResultOk);
        // Each run opens a new event pipe, so after round r the service has seen r connections.
        EXPECT_TRUE(service->WaitEventPipeConnected(round)) << "the service connected anew";
        EXPECT_EQ(service->EventConnections(), round);
        // A service event with serial round and type 2; with the monitor event below, each round
        // adds two calls.
        ASSERT_TRUE(service->SendEvent(zntest::EventMessage(static_cast<uint64_t>(round), 2)));
        monitor->Push(kZnEventArrival, 50);
        ASSERT_TRUE(log.WaitForCalls(static_cast<size_t>(2 * round)));
        watcher->Stop();
        // Stop leaves the real client connected as well.
        EXPECT_TRUE(watcher->ServiceClient()->IsConnected());
    }
    // The second run withdraws what the first left before it registers.
    EXPECT_EQ(RegisteredMasks(), (std::vector<uint32_t>{3, 0, 3}));
    // The version request went out once for both runs, on the one connection.
    EXPECT_EQ(service->RequestsOf(ZneCommand::GetVersion).size(), 1u);
}

// A watcher stopped and then destroyed, as at exit, leaves the service no
// registration of a pipe that is gone.
TEST_P(GlobalWatcherAndEachService, StopAndExitWithdrawTheRegistration) {
    ASSERT_EQ(watcher->Start(), ResultOk);
    ASSERT_TRUE(service->WaitEventPipeConnected());
    watcher->Stop();
    watcher.reset();
    // Start registers mask 3; the later mask 0 is the withdrawal, and no further registration
    // follows.
    EXPECT_EQ(RegisteredMasks(), (std::vector<uint32_t>{3, 0}));
    EXPECT_EQ(service->HeldRegistration(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Styles, GlobalWatcherAndEachService,
                         ::testing::Values(RegistrationStyle::kFollowsTheClient,
                                           RegistrationStyle::kKeepsUntilWithdrawn),
                         [](const ::testing::TestParamInfo<RegistrationStyle>& info) {
                             // Gives the two instances readable names.
                             return info.param == RegistrationStyle::kFollowsTheClient
                                        ? std::string("FollowingTheClient")
                                        : std::string("KeepingTheRegistration");
                         });

TEST_F(GlobalWatcherAndService, WithoutAServiceStartReturnsAtOnceAndDeviceEventsCome) {
    service->Stop();
    Subscribe(*watcher, 1, &all);
    const auto start = Clock::now();
    ASSERT_EQ(watcher->Start(), ResultOk);
    // Start does not wait for the missing service.
    EXPECT_LT(Clock::now() - start, 5s);
    EXPECT_FALSE(watcher->ServiceClient()->IsConnected());
    monitor->Push(kZnEventArrival, 3);
    ASSERT_TRUE(log.WaitForCalls(1));
    watcher->Stop();
}

}  // namespace
