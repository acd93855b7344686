// Control calls of the service client that meet on different threads, against
// a service that keeps a registration until it is withdrawn and never
// connects again by itself: when a Disconnect returns the service holds
// nothing of the client, and StopEvents meeting EnableEvents ends as one of
// their two orders would.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "device/zne_svc_client.h"
#include "tests/device/service_fixture.h"
#include "tests/platform/wait_helpers.h"
#include "tests/support/random_cases.h"

namespace {

using namespace Znapi;
using namespace std::chrono_literals;
using zntest::Background;
using zntest::EventMessage;
using zntest::StandInRequest;

using zntest::IsRegistration;

// The stand-in reads a registration with `mask` at once and takes it and
// answers it only after `delay`.
std::function<void(const StandInRequest&)> AnswerLater(uint32_t mask,
                                                       std::chrono::milliseconds delay) {
    return [mask, delay](const StandInRequest& request) {
        if (IsRegistration(request, mask)) std::this_thread::sleep_for(delay);
    };
}

ResultCode EnableAll(ZneSvcClient& c) { return c.EnableEvents(3); }
ResultCode EnableNone(ZneSvcClient& c) { return c.EnableEvents(0); }
ResultCode Close(ZneSvcClient& c) { return c.Disconnect(); }

// What the client's header allows a call that meets a Disconnect to say: it
// came first, its exchange was cut off, or it came after.
const std::vector<ResultCode> kDisconnectSays = {ResultOk};
const std::vector<ResultCode> kEnableEventsSays = {ResultOk, ResultSystemError,
                                                   ResultNotInitialised};
const std::vector<ResultCode> kEnableNoneSays = {ResultOk, ResultNotInitialised};

// What meets a Disconnect: another call, on a client connected and with its
// event channel as the row says.
struct Meeting {
    const char* name;
    const char* id;    // the row's name in a test's name
    bool channelOpen;  // an event channel is open first
    bool stopped;      // and stopped
    ResultCode (*call)(ZneSvcClient&);
    const std::vector<ResultCode>* says;
    // When the service holds back its answer: the registration (or
    // withdrawal) held back, and the requests the call sends up to that one.
    uint32_t heldBackMask;
    size_t requestsToIt;
};

const Meeting kMeetings[] = {
    {"another Disconnect's withdrawal", "Disconnect", true, false, Close, &kDisconnectSays, 0, 1},
    {"another Disconnect's withdrawal, channel stopped", "DisconnectStopped", true, true, Close,
     &kDisconnectSays, 0, 1},
    {"EnableEvents(3) opening the channel", "EnableEvents3", false, false, EnableAll,
     &kEnableEventsSays, 3, 1},
    // The stopped channel's registration is withdrawn first.
    {"EnableEvents(3) opening the channel again", "EnableEvents3Stopped", true, true, EnableAll,
     &kEnableEventsSays, 3, 2},
    {"EnableEvents(0)", "EnableEvents0", true, false, EnableNone, &kEnableNoneSays, 0, 1},
    {"EnableEvents(0), channel stopped", "EnableEvents0Stopped", true, true, EnableNone,
     &kEnableNoneSays, 0, 1},
};

void ExpectSaysOneOf(const Meeting& meeting, ResultCode said) {
    const std::vector<ResultCode>& allowed = *meeting.says;
    EXPECT_NE(std::find(allowed.begin(), allowed.end(), said), allowed.end()) << said;
}

class MeetingCalls : public zntest::KeepingServiceTest {
protected:
    // Nor does the service take anything later of what it was sent.
    void ExpectNothingHeldForGood() {
        ASSERT_TRUE(service->WaitUntilIdle());
        EXPECT_EQ(service->HeldRegistration(), 0u);
    }

    void PrepareFor(const Meeting& meeting) {
        Connect();
        if (meeting.channelOpen) OpenChannel();
        if (meeting.stopped) client->StopEvents();
    }

    // What a closed client must be able to do at once: connect, register
    // and hear events.
    void ExpectAFreshChannelOfAClosedClient() {
        ASSERT_FALSE(client->IsConnected());
        ExpectAFreshChannel();
    }

    // After EnableEvents(3) and StopEvents have both returned, in either
    // order: the service holds the registration and has connected to the
    // channel, which is open and brings its events (StopEvents came first),
    // or closed, and WaitEvent says stopped (StopEvents came last).
    void ExpectOneOfTheTwoOrders(int connectionsBefore) {
        EXPECT_EQ(service->HeldRegistration(), 3u);
        ASSERT_TRUE(service->WaitEventPipeConnected(connectionsBefore + 1));
        int type = 0;
        ZnEventArgs args{};
        if (service->SendEvent(EventMessage(kSerial, 1))) {
            ASSERT_EQ(client->WaitEvent(&type, &args), ResultOk) << "an open channel, stopped";
            EXPECT_EQ(args.Serial, kSerial);
        } else {
            EXPECT_EQ(client->WaitEvent(&type, &args), ResultAborted);
        }
    }
};

TEST_F(MeetingCalls, ADisconnectLeavesNothingHeldWhateverItMeets) {
    for (const Meeting& m : kMeetings) {
        SCOPED_TRACE(m.name);
        NewClient();
        PrepareFor(m);
        service->SetBeforeReply(AnswerLater(m.heldBackMask, 400ms));
        const size_t seen = service->Requests().size();
        ZneSvcClient* other = client.get();
        const auto call = m.call;
        Background<ResultCode> under_way([other, call] { return call(*other); });
        ASSERT_TRUE(service->WaitForRequests(seen + m.requestsToIt)) << "its request is out";

        EXPECT_EQ(client->Disconnect(), ResultOk);
        EXPECT_EQ(service->HeldRegistration(), 0u) << "held when Disconnect returned";
        ASSERT_TRUE(under_way.Finishes());
        ExpectSaysOneOf(m, under_way.Get());
        ExpectNothingHeldForGood();
        ExpectAFreshChannelOfAClosedClient();
    }
}

// A StopEvents that comes while EnableEvents waits for the service's answer
// has the last word.
TEST_F(MeetingCalls, StopEventsDuringEnableEventsClosesTheNewChannel) {
    const struct {
        const char* name;
        bool stoppedChannel;  // else a fresh connection
    } starts[] = {{"a fresh connection", false}, {"a stopped channel", true}};
    for (const auto& start : starts) {
        SCOPED_TRACE(start.name);
        NewClient();
        Connect();
        size_t registrationAt = 1;
        if (start.stoppedChannel) {
            OpenChannel();
            client->StopEvents();
            registrationAt = 2;  // after the withdrawal
        }
        service->SetBeforeReply(AnswerLater(3, 300ms));
        const size_t seen = service->Requests().size();
        const int connections = service->EventConnections();
        ZneSvcClient* other = client.get();
        Background<ResultCode> enable([other] { return other->EnableEvents(3); });
        ASSERT_TRUE(service->WaitForRequests(seen + registrationAt)) << "the registration is out";
        client->StopEvents();
        ASSERT_TRUE(enable.Finishes());
        EXPECT_EQ(enable.Get(), ResultOk);

        ASSERT_TRUE(service->WaitEventPipeConnected(connections + 1));
        EXPECT_FALSE(service->SendEvent(EventMessage(kSerial, 1))) << "the channel is closed";
        int type = 0;
        ZnEventArgs args{};
        EXPECT_EQ(client->WaitEvent(&type, &args), ResultAborted);
        EXPECT_EQ(service->HeldRegistration(), 3u);

        service->SetBeforeReply(nullptr);
        OpenChannel();
        ExpectEventComes();
    }
}

// --- races without any delay in the service -----------------------------------

constexpr int kRounds = 150;

// Runs first and second on two threads at once, each after a random stagger:
// the first within firstWindow, the second within 3 ms.
template <typename First, typename Second>
void Meet(std::mt19937& random, std::chrono::microseconds firstWindow, First first,
          Second second) {
    std::uniform_int_distribution<int64_t> firstStagger(0, firstWindow.count());
    std::uniform_int_distribution<int64_t> secondStagger(0, 3000);
    const auto firstDelay = std::chrono::microseconds(firstStagger(random));
    const auto secondDelay = std::chrono::microseconds(secondStagger(random));
    std::thread other([&] {
        std::this_thread::sleep_for(secondDelay);
        second();
    });
    std::this_thread::sleep_for(firstDelay);
    first();
    other.join();
}

class DisconnectRaces : public MeetingCalls, public ::testing::WithParamInterface<Meeting> {
protected:
    // How long the row's call takes on its own here, the longest of a few:
    // a Disconnect staggered over that meets it at each of its steps, its
    // exchanges among them (an EnableEvents that opens the channel sends its
    // registration only after it listens on the event pipe).
    std::chrono::microseconds CallTakes() {
        std::chrono::microseconds longest(0);
        for (int i = 0; i < 5; ++i) {
            PrepareFor(GetParam());
            const auto start = std::chrono::steady_clock::now();
            static_cast<void>(GetParam().call(*client));
            longest = std::max(longest, std::chrono::duration_cast<std::chrono::microseconds>(
                                            std::chrono::steady_clock::now() - start));
            EXPECT_EQ(client->Disconnect(), ResultOk);
        }
        return longest;
    }
};

void PrintTo(const Meeting& meeting, std::ostream* out) { *out << meeting.name; }

std::string RowName(const ::testing::TestParamInfo<Meeting>& info) { return info.param.id; }

TEST_P(DisconnectRaces, LeaveNothingHeld) {
    const Meeting& race = GetParam();
    std::mt19937 random(zntest::TestSeed());
    const auto window = std::max(std::chrono::microseconds(3000), CallTakes() * 3 / 2);
    for (int round = 0; round < kRounds && !HasFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        PrepareFor(race);
        ZneSvcClient& c = *client;
        ResultCode said = ResultOk;
        Meet(random, window, [&] { EXPECT_EQ(c.Disconnect(), ResultOk); },
             [&] { said = race.call(c); });
        ExpectSaysOneOf(race, said);
        EXPECT_FALSE(client->IsConnected());
        ExpectNothingHeldForGood();
    }
    ExpectAFreshChannelOfAClosedClient();
}

INSTANTIATE_TEST_SUITE_P(EveryMeeting, DisconnectRaces, ::testing::ValuesIn(kMeetings), RowName);

class StopEventsRaces : public MeetingCalls, public ::testing::WithParamInterface<bool> {};

TEST_P(StopEventsRaces, EndAsOneOrder) {
    const bool stoppedChannel = GetParam();
    std::mt19937 random(zntest::TestSeed());
    for (int round = 0; round < kRounds && !HasFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Connect();
        if (stoppedChannel) {
            OpenChannel();
            client->StopEvents();
        }
        const int connections = service->EventConnections();
        ZneSvcClient& c = *client;
        Meet(random, std::chrono::microseconds(3000),
             [&] { EXPECT_EQ(c.EnableEvents(3), ResultOk); }, [&] { c.StopEvents(); });
        ExpectOneOfTheTwoOrders(connections);
        EXPECT_EQ(client->Disconnect(), ResultOk);
        ExpectNothingHeldForGood();
    }
}

INSTANTIATE_TEST_SUITE_P(FromAFreshConnectionOrAStoppedChannel, StopEventsRaces,
                         ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "StoppedChannel" : "FreshConnection");
                         });

// A wait in progress that StopEvents ends says it was stopped, as one that
// begins after it does.
TEST_F(MeetingCalls, AWaitThatStopEventsEndsSaysStopped) {
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        OpenChannel();
        ZneSvcClient* waiter = client.get();
        Background<ResultCode> wait([waiter] {
            int type = 0;
            ZnEventArgs args{};
            return waiter->WaitEvent(&type, &args);
        });
        EXPECT_FALSE(wait.FinishesWithin(20ms));
        client->StopEvents();
        ASSERT_TRUE(wait.Finishes());
        EXPECT_EQ(wait.Get(), ResultAborted);
    }
}

}  // namespace
