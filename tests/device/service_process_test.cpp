// The client and a service in different processes: the event pipe takes
// only the process that serves the request pipe, requests go only to the
// process whose version was checked, and a service that restarts as a new
// process is spoken to afresh.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "device/zn_global_event_watcher.h"
#include "device/zne_svc_client.h"
#include "platform/win32.h"
#include "platform/xp.h"
#include "platform/xp_functions.h"
#include "tests/device/service_fixture.h"
#include "tests/device/watcher_fakes.h"
#include "tests/support/child_process.h"

namespace {

using namespace Znapi;
using namespace std::chrono_literals;
using zntest::CallLog;
using zntest::EventMessage;
using Clock = std::chrono::steady_clock;

constexpr uint64_t kChildSerial = 42;
constexpr uint64_t kSerial = 0x0102030405060708;

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }
std::string Narrow(const std::wstring& text) {
    std::string narrow;
    for (wchar_t c : text) narrow += static_cast<char>(c);
    return narrow;
}

// The stand-in service in a process of its own: it sends one event once the
// client's event pipe is registered, and ends when the client has gone.
ZN_CHILD_SCENARIO(stand_in_service) {
    if (arguments.size() != 1) return 90;
    zntest::ServiceStandIn service(Narrow(arguments[0]));
    if (!service.Start()) return 2;
    if (!service.WaitEventPipeConnected()) return 3;
    if (!service.SendEvent(EventMessage(kChildSerial, 1))) return 4;
    if (!service.WaitForClientGone()) return 5;
    const auto requests = service.Requests();
    return !requests.empty() && requests.back().IsFarewell() ? 0 : 6;
}

// Someone other than the service connecting to the event pipe: 0 when the
// pipe turns it away, 3 when it is sent something, 4 when it is kept
// waiting, 2 when it cannot connect.
ZN_CHILD_SCENARIO(event_pipe_intruder) {
    if (arguments.size() != 1) return 90;
    std::unique_ptr<IXpPipeConnection> pipe(Xp::NewPipeConnection());
    if (pipe->Init() != ResultOk) return 2;
    const std::string name = Narrow(arguments[0]);
    const auto deadline = Clock::now() + 5s;
    while (pipe->Connect(name.c_str(), false) != ResultOk) {
        if (Clock::now() > deadline) return 2;
        XpSleep(5);
    }
    char byte = 0;
    switch (pipe->Read(&byte, 1, 10000)) {
        case ResultOk:
            return 3;
        case ResultTimeout:
            return 4;
        default:
            return 0;
    }
}

// Connects as soon as the service in the child listens.
ResultCode ConnectWhenListening(ZneSvcClient& client) {
    const auto deadline = Clock::now() + 20s;
    ResultCode result = client.Connect();
    while (result == ResultNoService && Clock::now() < deadline) {
        XpSleep(20);
        result = client.Connect();
    }
    return result;
}

ZneSvcClientOptions OptionsFor(const std::string& name) {
    ZneSvcClientOptions options;
    options.requestPipeName = name;
    options.responseTimeoutMs = 20000;
    options.eventConnectTimeoutMs = 20000;
    return options;
}

TEST(ServiceProcess, TheServicesOwnConnectionIsTakenOnTheEventPipe) {
    const std::string name = zntest::UniquePipeName("_svc");
    zntest::ChildProcess child;
    ASSERT_TRUE(zntest::StartChildScenario(&child, "stand_in_service", {Wide(name)}));
    ZneSvcClient client(OptionsFor(name));
    ASSERT_EQ(ConnectWhenListening(client), ResultOk);
    ASSERT_EQ(client.EnableEvents(3), ResultOk);
    int type = 0;
    ZnEventArgs args{};
    ASSERT_EQ(client.WaitEvent(&type, &args), ResultOk);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(args.Serial, kChildSerial);
    EXPECT_EQ(client.Disconnect(), ResultOk);
    const zntest::ChildResult ended = child.Wait();
    EXPECT_FALSE(ended.timedOut);
    EXPECT_EQ(ended.exitCode, 0u);
}

class EventPipeIntruder : public zntest::ServiceTest {
protected:
    EventPipeIntruder() { options.responseTimeoutMs = 20000; }
};

// The pipe's name can be guessed: another process that connects before the
// service is turned away, and the service's connection is taken after it.
TEST_F(EventPipeIntruder, IsTurnedAwayAndTheServiceTakenAfterIt) {
    // Shared with the hook, which also sees the unregistering at the end.
    auto intruderExit = std::make_shared<std::atomic<unsigned long>>(999);
    service->SetBeforeReply([intruderExit](const zntest::StandInRequest& request) {
        if (request.Code() != static_cast<int64_t>(ZneCommand::RegisterEventPipe) ||
            zntest::WordAt(request.payload, 132) == 0) {
            return;
        }
        const std::string pipe = "ZnapiZneSvc_EvPipe_" + std::to_string(GetCurrentProcessId());
        const zntest::ChildResult intruder =
            zntest::RunChildScenario("event_pipe_intruder", {Wide(pipe)});
        *intruderExit = intruder.timedOut ? 998 : intruder.exitCode;
    });
    ConnectWithEvents();
    EXPECT_EQ(*intruderExit, 0u);
    ASSERT_TRUE(service->SendEvent(EventMessage(7, 2)));
    int type = 0;
    ZnEventArgs args{};
    ASSERT_EQ(client->WaitEvent(&type, &args), ResultOk);
    EXPECT_EQ(args.Serial, 7u);
}

// When the service's process has gone and another process holds the name, a
// request is not sent to that other process: the client is no longer
// connected, and the next Connect checks the new process's version. The
// event channel of the process that went goes with it.
TEST(ServiceProcess, AServiceThatRestartedIsSpokenToAfterItsVersionIsChecked) {
    const std::string name = zntest::UniquePipeName("_svc");
    ZneSvcClient client(OptionsFor(name));
    {
        zntest::ChildProcess first;  // killed when it goes
        ASSERT_TRUE(zntest::StartChildScenario(&first, "stand_in_service", {Wide(name)}));
        ASSERT_EQ(ConnectWhenListening(client), ResultOk);
        ASSERT_EQ(client.EnableEvents(3), ResultOk);
        int type = 0;
        ZnEventArgs args{};
        ASSERT_EQ(client.WaitEvent(&type, &args), ResultOk);
    }
    zntest::ServiceStandIn restarted(name);
    ASSERT_TRUE(restarted.Start());
    EXPECT_EQ(client.SendPlainCommand(), ResultSystemError);
    EXPECT_TRUE(restarted.WaitForRequestConnections(1)) << "the client did reconnect";
    EXPECT_FALSE(client.IsConnected());
    EXPECT_EQ(client.SendPlainCommand(), ResultNotInitialised);
    EXPECT_TRUE(restarted.Requests().empty());

    ASSERT_EQ(client.Connect(), ResultOk);
    EXPECT_EQ(client.SendPlainCommand(), ResultOk);
    EXPECT_EQ(restarted.RequestsOf(ZneCommand::GetVersion).size(), 1u);
    EXPECT_EQ(restarted.RequestsOf(ZneCommand::SendPlainCommand).size(), 1u);

    ASSERT_EQ(client.EnableEvents(3), ResultOk);
    ASSERT_TRUE(restarted.WaitEventPipeConnected());
    ASSERT_TRUE(restarted.SendEvent(EventMessage(kSerial, 2)));
    int type = 0;
    ZnEventArgs args{};
    ASSERT_EQ(client.WaitEvent(&type, &args), ResultOk);
    EXPECT_EQ(args.Serial, kSerial);
}

// A watcher stopped and started again after the service restarted as a new
// process speaks to the new one, and its events come.
TEST(ServiceProcess, AWatcherStartedAgainSpeaksToARestartedService) {
    const std::string name = zntest::UniquePipeName("_svc");
    auto monitor = std::make_shared<zntest::MonitorState>();
    ZnGlobalEventWatcher watcher(std::make_unique<zntest::FakeGlobalEvents>(monitor),
                                 std::make_unique<ZneSvcClient>(OptionsFor(name)));
    CallLog log;
    CallLog::Subscriber subscriber{&log, "service", {}};
    zntest::Subscribe(watcher, 3, &subscriber);
    {
        zntest::ChildProcess first;  // killed when it goes
        ASSERT_TRUE(zntest::StartChildScenario(&first, "stand_in_service", {Wide(name)}));
        ASSERT_EQ(ConnectWhenListening(*watcher.ServiceClient()), ResultOk);
        ASSERT_EQ(watcher.Start(), ResultOk);
        ASSERT_TRUE(log.WaitForCalls(1)) << "the first service's event";
    }
    zntest::ServiceStandIn restarted(name);
    ASSERT_TRUE(restarted.Start());
    watcher.Stop();
    ASSERT_EQ(watcher.Start(), ResultOk);
    ASSERT_TRUE(restarted.WaitEventPipeConnected());
    ASSERT_TRUE(restarted.SendEvent(EventMessage(kSerial, 2)));
    ASSERT_TRUE(log.WaitForCalls(2));
    EXPECT_EQ(log.Calls()[1].serial, kSerial);
    EXPECT_EQ(restarted.RequestsOf(ZneCommand::GetVersion).size(), 1u);
    watcher.Stop();
}

}  // namespace
