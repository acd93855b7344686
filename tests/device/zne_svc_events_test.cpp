// The client's event channel against the stand-in: registering the event
// pipe, events whole and split, messages malformed, oversized or late, and
// stopping, closing and opening the channel again.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "device/zne_svc_client.h"
#include "platform/scoped_handle.h"
#include "platform/win32.h"
#include "tests/device/service_fixture.h"
#include "tests/platform/wait_helpers.h"

namespace {

using namespace Znapi;
using namespace std::chrono_literals;
using zntest::Background;
using zntest::Bytes;
using zntest::EventMessage;
using zntest::EventWrite;
using zntest::Frame;
using zntest::StandInRequest;
using Clock = std::chrono::steady_clock;

constexpr uint64_t kSerial = 0x0102030405060708;
constexpr uint64_t kForgedSerial = 0xBADBADBADBADBAD0;
constexpr int kForgedType = 0x40;

Bytes Concat(Bytes first, const Bytes& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// A payload whose bytes, taken as a stream, hold a whole event message: read
// as headers they would make a forged event.
Bytes HidingAForgedEvent(size_t length) {
    Bytes payload = Concat(Frame(EventMessage(kForgedSerial, kForgedType)),
                           Frame(EventMessage(kForgedSerial, kForgedType)));
    payload.resize(length, 0x18);
    return payload;
}

std::string EventPipeName() {
    return "ZnapiZneSvc_EvPipe_" + std::to_string(GetCurrentProcessId());
}

// A WaitEvent on a thread of its own. What it fills is shared with the
// thread: a wait that hangs outlives the test.
struct WaitOnOtherThread {
    explicit WaitOnOtherThread(ZneSvcClient* client)
        : wait([client, t = type, a = args] { return client->WaitEvent(t.get(), a.get()); }) {}

    std::shared_ptr<int> type = std::make_shared<int>(0);
    std::shared_ptr<ZnEventArgs> args = std::make_shared<ZnEventArgs>();
    Background<ResultCode> wait;
};

class ClientEvents : public zntest::ServiceTest {
protected:
    // The next event the client reports, or its failure.
    ResultCode Wait(int* type, ZnEventArgs* args) { return client->WaitEvent(type, args); }

    void ExpectEvent(uint64_t serial, int expectedType) {
        int type = 0;
        ZnEventArgs args{};
        ASSERT_EQ(Wait(&type, &args), ResultOk);
        EXPECT_EQ(type, expectedType);
        EXPECT_EQ(args.Serial, serial);
        EXPECT_EQ(args.Kind, kZnEventKindService);
    }

    // What the stand-in was told of the event pipe.
    std::vector<StandInRequest> Registrations() {
        return service->RequestsOf(ZneCommand::RegisterEventPipe);
    }
};

TEST_F(ClientEvents, EnableEventsRegistersThisProcesssPipeAndTheServiceConnects) {
    ConnectWithEvents(3);
    const auto registrations = Registrations();
    ASSERT_EQ(registrations.size(), 1u);
    const Bytes& payload = registrations[0].payload;
    ASSERT_EQ(payload.size(), 136u);
    Bytes expected(136, 0);
    expected[0] = 3;
    const std::string name = EventPipeName();
    for (size_t i = 0; i < name.size(); ++i) expected[4 + 2 * i] = static_cast<uint8_t>(name[i]);
    expected[132] = 3;
    EXPECT_EQ(payload, expected);
    EXPECT_EQ(service->EventConnections(), 1);
}

TEST_F(ClientEvents, AnEventFillsTypeSerialAndKindAndNothingElse) {
    ConnectWithEvents();
    for (EventWrite write : {EventWrite::kWhole, EventWrite::kSplit}) {
        SCOPED_TRACE(write == EventWrite::kWhole ? "whole" : "split");
        ASSERT_TRUE(service->SendEvent(EventMessage(kSerial, 2), write));
        int marker = 0;
        ZnEventArgs args{};
        args.Reserved0 = 11;
        args.Reserved1 = 12;
        args.Reserved2 = 13;
        args.Reserved3 = 14;
        args.Context = &marker;
        int type = 0;
        ASSERT_EQ(Wait(&type, &args), ResultOk);
        EXPECT_EQ(type, 2);
        EXPECT_EQ(args.Serial, kSerial);
        EXPECT_EQ(args.Kind, kZnEventKindService);
        EXPECT_EQ(args.Reserved0, 11);
        EXPECT_EQ(args.Reserved1, 12);
        EXPECT_EQ(args.Reserved2, 13);
        EXPECT_EQ(args.Reserved3, 14);
        EXPECT_EQ(args.Context, &marker);
    }
}

// A service that writes its messages a few bytes at a time: the events come
// whole, one after the other.
TEST_F(ClientEvents, EventsWrittenInPiecesComeWhole) {
    service->SetWritePieces(1);  // the answers too
    ConnectWithEvents();
    for (size_t size : {1, 3, 5}) {
        SCOPED_TRACE(size);
        service->SetWritePieces(size);
        ASSERT_TRUE(service->SendEvent(EventMessage(kSerial + size, 2)));
        ASSERT_TRUE(service->SendEvent(EventMessage(kSerial, 1)));
        ExpectEvent(kSerial + size, 2);
        ExpectEvent(kSerial, 1);
    }
}

struct MessageCase {
    const char* name;
    std::vector<Bytes> writes;  // each one pipe message
    ResultCode first;  // what WaitEvent says first: ResultOk when the message is stepped over
};

Bytes EventOfKind(uint32_t kind) { return EventMessage(kForgedSerial, kForgedType, kind); }

// Every message that is no event is passed over to its last byte, and the
// real event behind it is reported; messages too short for an event are
// reported as such first.
TEST_F(ClientEvents, MessagesThatAreNoEventsArePassedOver) {
    ConnectWithEvents();
    const Bytes forged2000 = HidingAForgedEvent(2000);
    const Bytes forged70000 = HidingAForgedEvent(70000);
    const MessageCase cases[] = {
        {"16 bytes", {Frame(Bytes(16, 0))}, ResultOk},
        {"23 bytes", {Frame(Bytes(23, 0))}, ResultOk},
        {"25 bytes", {Frame(Bytes(25, 0))}, ResultOk},
        {"24 bytes of another kind", {Frame(EventOfKind(1))}, ResultOk},
        {"1024 bytes", {Frame(HidingAForgedEvent(1024))}, ResultOk},
        {"1025 bytes", {Frame(HidingAForgedEvent(1025))}, ResultOk},
        {"2000 bytes in one write", {Frame(forged2000)}, ResultOk},
        {"2000 bytes after their header", {{0xD0, 0x07}, forged2000}, ResultOk},
        {"70000 bytes in the long form", {Frame(forged70000)}, ResultOk},
        // Events carry the short length only.
        {"an event in the long form", {Frame(EventOfKind(0), true)}, ResultOk},
        {"an event after its long header",
         {{0xFF, 0xFF, 0x00, 0x00, 0x18, 0x00, 0x00, 0x00}, EventOfKind(0)},
         ResultOk},
        {"10 bytes", {Frame(Bytes(10, 0))}, ResultSystemError},
        {"no bytes", {{0x00, 0x00}}, ResultSystemError},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A message larger than the pipe's buffer is only taken as it is read.
        zntest::ServiceStandIn* writer = service.get();
        Background<bool> write([writer, c] {
            for (const Bytes& piece : c.writes) {
                if (!writer->WriteEventBytes(piece)) return false;
            }
            return writer->SendEvent(EventMessage(kSerial, 1));
        });
        if (c.first != ResultOk) {
            int type = 0;
            ZnEventArgs args{};
            EXPECT_EQ(Wait(&type, &args), c.first);
        }
        ExpectEvent(kSerial, 1);
        ASSERT_TRUE(write.Finishes());
        EXPECT_TRUE(write.Get());
    }
}

// A payload that misses its time is not waited for; when it comes after all
// it is stepped over, not read as headers.
TEST_F(ClientEvents, APayloadThatComesLateIsSteppedOver) {
    ConnectWithEvents();
    const Bytes late = Frame(EventMessage(kForgedSerial, kForgedType));  // 26 bytes
    ASSERT_TRUE(service->WriteEventBytes({static_cast<uint8_t>(late.size()), 0x00}));
    int type = 0;
    ZnEventArgs args{};
    const auto start = Clock::now();
    EXPECT_EQ(Wait(&type, &args), ResultTimeout);
    EXPECT_GE(Clock::now() - start, 450ms);
    ASSERT_TRUE(service->WriteEventBytes(late));
    ASSERT_TRUE(service->SendEvent(EventMessage(kSerial, 2)));
    ExpectEvent(kSerial, 2);
}

// A length that cannot be stepped over leaves the stream without a known next
// header: what is there is thrown away, never taken for an event.
TEST_F(ClientEvents, ALengthTooLargeToStepOverThrowsAwayWhatWaits) {
    ConnectWithEvents();
    const Bytes huge = {0xFF, 0xFF, 0x00, 0x00, 0xF0, 0xFF, 0xFF, 0xFF};
    ASSERT_TRUE(
        service->WriteEventBytes(Concat(huge, Frame(EventMessage(kForgedSerial, kForgedType)))));
    WaitOnOtherThread reader(client.get());
    // Sent until one is taken: those that came before the discarding went with it.
    while (!reader.wait.FinishesWithin(20ms)) {
        ASSERT_TRUE(service->SendEvent(EventMessage(kSerial, 1)));
    }
    EXPECT_EQ(reader.wait.Get(), ResultOk);
    EXPECT_EQ(*reader.type, 1);
    EXPECT_EQ(reader.args->Serial, kSerial);
}

TEST_F(ClientEvents, StopEventsEndsAWaitAndTheNextEnableOpensTheChannelAgain) {
    ConnectWithEvents();
    WaitOnOtherThread reader(client.get());
    EXPECT_FALSE(reader.wait.FinishesWithin(50ms));
    client->StopEvents();
    ASSERT_TRUE(reader.wait.FinishesWithin(5s));
    EXPECT_EQ(reader.wait.Get(), ResultAborted);
    EXPECT_EQ(Wait(reader.type.get(), reader.args.get()), ResultAborted);

    ASSERT_EQ(client->EnableEvents(3), ResultOk);
    EXPECT_TRUE(service->WaitEventPipeConnected(2)) << "the service connected again";
    EXPECT_EQ(service->EventConnections(), 2);
    ASSERT_TRUE(service->SendEvent(EventMessage(kSerial, 1)));
    ExpectEvent(kSerial, 1);
}

struct ChannelEnd {
    const char* name;
    bool enabled;  // whether the channel was opened first
    std::function<void(ZneSvcClient&)> end;
    ResultCode wait;  // what WaitEvent says afterwards
};

// A channel that StopEvents closed is still there, stopped; one closed for
// good, or never opened, is not.
TEST_F(ClientEvents, WaitEventTellsAStoppedChannelFromNone) {
    const auto stop = [](ZneSvcClient& c) { c.StopEvents(); };
    const ChannelEnd ends[] = {
        {"StopEvents", true, stop, ResultAborted},
        {"StopEvents, EnableEvents(0)", true,
         [](ZneSvcClient& c) {
             c.StopEvents();
             EXPECT_EQ(c.EnableEvents(0), ResultOk);
         },
         ResultNotInitialised},
        {"StopEvents, Disconnect", true,
         [](ZneSvcClient& c) {
             c.StopEvents();
             EXPECT_EQ(c.Disconnect(), ResultOk);
         },
         ResultNotInitialised},
        {"EnableEvents(0)", true, [](ZneSvcClient& c) { EXPECT_EQ(c.EnableEvents(0), ResultOk); },
         ResultNotInitialised},
        {"Disconnect", true, [](ZneSvcClient& c) { EXPECT_EQ(c.Disconnect(), ResultOk); },
         ResultNotInitialised},
        {"StopEvents without a channel", false, stop, ResultNotInitialised},
    };
    for (const ChannelEnd& end : ends) {
        SCOPED_TRACE(end.name);
        NewClient();
        Connect();
        if (end.enabled) {
            ASSERT_EQ(client->EnableEvents(3), ResultOk);
        }
        end.end(*client);
        int type = 0;
        ZnEventArgs args{};
        EXPECT_EQ(Wait(&type, &args), end.wait);
    }
}

TEST_F(ClientEvents, ANewMaskOnAnOpenChannelIsOnlyRegistered) {
    ConnectWithEvents(3);
    ASSERT_EQ(client->EnableEvents(1), ResultOk);
    const auto registrations = Registrations();
    ASSERT_EQ(registrations.size(), 2u);
    EXPECT_EQ(zntest::WordAt(registrations[1].payload, 132), 1u);
    EXPECT_EQ(service->EventConnections(), 1);
    ASSERT_TRUE(service->SendEvent(EventMessage(kSerial, 1)));
    ExpectEvent(kSerial, 1);
}

TEST_F(ClientEvents, MaskZeroUnregistersAndClosesTheChannel) {
    Connect();
    EXPECT_EQ(client->EnableEvents(0), ResultOk);
    EXPECT_TRUE(Registrations().empty()) << "nothing to close";

    ASSERT_EQ(client->EnableEvents(3), ResultOk);
    ASSERT_EQ(client->EnableEvents(0), ResultOk);
    const auto registrations = Registrations();
    ASSERT_EQ(registrations.size(), 2u);
    EXPECT_EQ(zntest::WordAt(registrations[1].payload, 132), 0u);
    int type = 0;
    ZnEventArgs args{};
    EXPECT_EQ(Wait(&type, &args), ResultNotInitialised);
}

TEST_F(ClientEvents, DisconnectUnregistersBeforeItsFarewell) {
    ConnectWithEvents();
    ASSERT_EQ(client->Disconnect(), ResultOk);
    ASSERT_TRUE(service->WaitForClientGone());
    const auto requests = service->Requests();
    ASSERT_GE(requests.size(), 2u);
    const StandInRequest& last = requests[requests.size() - 1];
    const StandInRequest& unregister = requests[requests.size() - 2];
    EXPECT_TRUE(last.IsFarewell());
    EXPECT_EQ(unregister.Code(), static_cast<int64_t>(ZneCommand::RegisterEventPipe));
    EXPECT_EQ(zntest::WordAt(unregister.payload, 132), 0u);
}

// The channel goes while a WaitEvent still reads it on another thread: the
// read ends with a failure, and nothing it uses is gone before it returns.
TEST_F(ClientEvents, ClosingTheChannelUnderAReadingThreadEndsTheRead) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ConnectWithEvents();
        WaitOnOtherThread reader(client.get());
        EXPECT_FALSE(reader.wait.FinishesWithin(20ms));
        EXPECT_EQ(client->Disconnect(), ResultOk);
        ASSERT_TRUE(reader.wait.FinishesWithin(5s));
        EXPECT_TRUE(IsError(reader.wait.Get()));
    }
}

TEST_F(ClientEvents, AServiceThatNeverConnectsIsNotWaitedForWithoutEnd) {
    options.eventConnectTimeoutMs = 2000;
    NewClient();
    Connect();
    service->SetConnectsToEventPipe(false);
    const auto start = Clock::now();
    EXPECT_EQ(client->EnableEvents(3), ResultTimeout);
    EXPECT_LT(Clock::now() - start, 10s);

    service->SetConnectsToEventPipe(true);
    ASSERT_EQ(client->EnableEvents(3), ResultOk);
    ASSERT_TRUE(service->WaitEventPipeConnected());
    ASSERT_TRUE(service->SendEvent(EventMessage(kSerial, 1)));
    ExpectEvent(kSerial, 1);
}

TEST_F(ClientEvents, ARefusedRegistrationLeavesNoChannel) {
    Connect();
    service->SetReply(ZneCommand::RegisterEventPipe,
                      zntest::StatusReply(ZneCommand::RegisterEventPipe, ResultNotSupported));
    EXPECT_EQ(client->EnableEvents(3), ResultNotSupported);
    int type = 0;
    ZnEventArgs args{};
    EXPECT_EQ(Wait(&type, &args), ResultNotInitialised);

    service->SetReply(ZneCommand::RegisterEventPipe,
                      zntest::StatusReply(ZneCommand::RegisterEventPipe, 0));
    ASSERT_EQ(client->EnableEvents(3), ResultOk);
    ASSERT_TRUE(service->WaitEventPipeConnected());
    ASSERT_TRUE(service->SendEvent(EventMessage(kSerial, 1)));
    ExpectEvent(kSerial, 1);
}

// A service that holds a registration until it is withdrawn, and never
// connects again by itself.
class ClientEventsWithAKeepingService : public ClientEvents {
protected:
    void SetUp() override {
        ClientEvents::SetUp();
        service->SetRegistrationStyle(zntest::RegistrationStyle::kKeepsUntilWithdrawn);
    }
};

struct Closing {
    const char* name;
    std::function<void(ZneSvcClient&)> close;
};

// After StopEvents the service still holds the registration: whatever closes
// the channel withdraws it.
TEST_F(ClientEventsWithAKeepingService, ClosingAStoppedChannelWithdrawsTheRegistration) {
    const Closing closings[] = {
        {"Disconnect", [](ZneSvcClient& c) { EXPECT_EQ(c.Disconnect(), ResultOk); }},
        {"EnableEvents(0)", [](ZneSvcClient& c) { EXPECT_EQ(c.EnableEvents(0), ResultOk); }},
    };
    int connections = 0;
    for (const Closing& closing : closings) {
        SCOPED_TRACE(closing.name);
        NewClient();
        Connect();
        ASSERT_EQ(client->EnableEvents(3), ResultOk);
        ASSERT_TRUE(service->WaitEventPipeConnected(++connections));
        EXPECT_EQ(service->HeldRegistration(), 3u);
        client->StopEvents();
        closing.close(*client);
        EXPECT_EQ(service->HeldRegistration(), 0u);
    }
}

// The service keeps the registration of a stopped channel and does not
// connect again for it: it is withdrawn before the pipe is registered anew.
TEST_F(ClientEventsWithAKeepingService, AStoppedChannelOpensAgainAndEventsCome) {
    ConnectWithEvents();
    client->StopEvents();
    ASSERT_EQ(client->EnableEvents(3), ResultOk);
    ASSERT_TRUE(service->WaitEventPipeConnected(2));
    ASSERT_TRUE(service->SendEvent(EventMessage(kSerial, 1)));
    ExpectEvent(kSerial, 1);
    EXPECT_EQ(service->HeldRegistration(), 3u);
}

bool IsWithdrawal(const StandInRequest& request) {
    return request.Code() == static_cast<int64_t>(ZneCommand::RegisterEventPipe) &&
           zntest::WordAt(request.payload, 132) == 0;
}

// Disconnect ends a request that another thread waits on, whose answer may
// still come on that connection: that answer is awaited and the withdrawal
// asked on a fresh connection, so that its own answer ends Disconnect and
// nothing of it comes later to remove the next registration.
TEST_F(ClientEventsWithAKeepingService, DisconnectDuringAnotherThreadsRequestWithdrawsFirst) {
    ConnectWithEvents();
    client->StopEvents();
    service->SetBeforeReply([](const StandInRequest& request) {
        if (request.Code() == static_cast<int64_t>(ZneCommand::SendPlainCommand)) {
            std::this_thread::sleep_for(400ms);
        }
        if (IsWithdrawal(request)) std::this_thread::sleep_for(300ms);
    });
    const size_t seen = service->Requests().size();
    ZneSvcClient* sender = client.get();
    Background<ResultCode> request([sender] { return sender->SendPlainCommand(); });
    ASSERT_TRUE(service->WaitForRequests(seen + 1)) << "the request is out";

    EXPECT_EQ(client->Disconnect(), ResultOk);
    EXPECT_EQ(service->HeldRegistration(), 0u) << "withdrawn before Disconnect returned";
    ASSERT_TRUE(request.Finishes());
    EXPECT_TRUE(IsError(request.Get())) << "ended by Disconnect";

    service->SetBeforeReply(nullptr);
    Connect();
    ASSERT_EQ(client->EnableEvents(3), ResultOk);
    ASSERT_TRUE(service->WaitEventPipeConnected(2));
    EXPECT_EQ(service->HeldRegistration(), 3u);
    ASSERT_TRUE(service->SendEvent(EventMessage(kSerial, 1)));
    ExpectEvent(kSerial, 1);
    const auto requests = service->Requests();
    EXPECT_EQ(std::count_if(requests.begin(), requests.end(), IsWithdrawal), 1);
}

// Other threads send commands all the while the channel is opened, stopped
// and closed again and again: every Disconnect leaves nothing held.
TEST_F(ClientEventsWithAKeepingService, EveryDisconnectWithdrawsWhileOtherThreadsSend) {
    std::atomic<bool> done{false};
    // A result other than the header allows: answered, cut off by a
    // Disconnect, or sent while not connected.
    std::atomic<int> unexpected{ResultOk};
    ZneSvcClient* sender = client.get();
    std::vector<std::thread> senders;
    for (int i = 0; i < 3; ++i) {
        senders.emplace_back([sender, &done, &unexpected] {
            while (!done) {
                const ResultCode said = sender->SendPlainCommand();
                if (said != ResultOk && said != ResultSystemError &&
                    said != ResultNotInitialised) {
                    unexpected = said;
                }
                std::this_thread::yield();
            }
        });
    }
    for (int round = 0; round < 30 && !HasFailure(); ++round) {
        SCOPED_TRACE(round);
        Connect();
        EXPECT_EQ(client->EnableEvents(3), ResultOk);
        EXPECT_EQ(service->HeldRegistration(), 3u);
        client->StopEvents();
        EXPECT_EQ(client->Disconnect(), ResultOk);
        EXPECT_EQ(service->HeldRegistration(), 0u);
    }
    done = true;
    for (std::thread& thread : senders) thread.join();
    EXPECT_EQ(unexpected, ResultOk);
}

struct ServiceEnd {
    const char* name;
    zntest::RegistrationStyle style;
    bool waitSawIt;  // a WaitEvent met the end before EnableEvents
};

// A channel that the service ended is closed, as one that StopEvents closed:
// the next EnableEvents opens it again (withdrawing first what the service
// may still hold), and events come.
TEST_F(ClientEvents, AChannelTheServiceEndedOpensAgain) {
    const ServiceEnd ends[] = {
        {"following the client", zntest::RegistrationStyle::kFollowsTheClient, true},
        {"following the client, unseen", zntest::RegistrationStyle::kFollowsTheClient, false},
        {"keeping the registration", zntest::RegistrationStyle::kKeepsUntilWithdrawn, true},
        {"keeping the registration, unseen", zntest::RegistrationStyle::kKeepsUntilWithdrawn,
         false},
    };
    for (const ServiceEnd& end : ends) {
        SCOPED_TRACE(end.name);
        NewClient();
        service->SetRegistrationStyle(end.style);
        const int connections = service->EventConnections();
        ConnectWithEvents();
        ASSERT_TRUE(service->WaitEventPipeConnected(connections + 1));
        service->CloseEventPipe();
        if (end.waitSawIt) {
            int type = 0;
            ZnEventArgs args{};
            EXPECT_EQ(Wait(&type, &args), ResultSystemError);
        }
        ASSERT_EQ(client->EnableEvents(3), ResultOk);
        ASSERT_TRUE(service->WaitEventPipeConnected(connections + 2));
        ASSERT_TRUE(service->SendEvent(EventMessage(kSerial, 1)));
        ExpectEvent(kSerial, 1);
    }
}

// Someone who holds the event pipe's name already keeps it to themselves:
// the client makes no instance under it, and says so at once rather than
// wait for a listener that never listens.
TEST_F(ClientEvents, AnEventPipeNameHeldAlreadyFailsAtOnce) {
    options.eventConnectTimeoutMs = 60000;
    NewClient();
    Connect();
    // One instance and no more: the system refuses the client's.
    const Znapi::FileHandle squatter(CreateNamedPipeA(zntest::FullPipeName(EventPipeName()).c_str(),
                                                      PIPE_ACCESS_DUPLEX, PIPE_TYPE_MESSAGE, 1,
                                                      4096, 4096, 0, nullptr));
    ASSERT_TRUE(squatter.IsValid());
    Background<ResultCode> enable([this] { return client->EnableEvents(3); });
    ASSERT_TRUE(enable.FinishesWithin(10s)) << "the time limit for the service is a minute";
    EXPECT_TRUE(IsError(enable.Get()));
    EXPECT_TRUE(Registrations().empty()) << "no service was sent to that pipe";
}

}  // namespace
