// The request stream of the service client after an exchange that failed,
// against a service that keeps a registration until it is withdrawn: what
// the service holds once it is idle is what the client believes, whatever
// answer came late, was refused or malformed; Disconnect keeps to one
// deadline against a stalled service; a request pipe that nobody served for
// a moment is opened again for the withdrawal.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "device/zne_svc_client.h"
#include "tests/device/service_fixture.h"
#include "tests/platform/wait_helpers.h"

namespace {

using namespace Znapi;
using namespace std::chrono_literals;
using zntest::Background;
using zntest::Bytes;
using zntest::EventMessage;
using zntest::StandInRequest;
using Clock = std::chrono::steady_clock;

using zntest::IsRegistration;

using BackInStep = zntest::KeepingServiceTest;

// --- answers that come late, say no, or make no sense ----------------------------

// The request whose answer goes wrong.
enum class Asked {
    kRegistration,  // EnableEvents(3) on a fresh connection
    kMaskChange,    // EnableEvents(1) on an open channel
    kWithdrawal,    // EnableEvents(0) on an open channel
};
enum class Answer {
    kLate,       // after the client's response time-out
    kRefused,    // a status that says no; the service acts on it all the same
    kMalformed,  // a reply one byte short; the service acts on it all the same
};
enum class Then { kDisconnect, kEnableNone, kEnableAll };

struct AnswerCase {
    Asked asked;
    Answer answer;
    Then then;
};

std::string NameOf(const AnswerCase& c) {
    static const char* const asked[] = {"Registration", "MaskChange", "Withdrawal"};
    static const char* const answer[] = {"Late", "Refused", "Malformed"};
    static const char* const then[] = {"ThenDisconnect", "ThenEnableEvents0", "ThenEnableEvents3"};
    return std::string(asked[static_cast<int>(c.asked)]) + answer[static_cast<int>(c.answer)] +
           then[static_cast<int>(c.then)];
}

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << NameOf(c); }

std::string CaseName(const ::testing::TestParamInfo<AnswerCase>& info) {
    return NameOf(info.param);
}

std::vector<AnswerCase> EveryAnswerCase() {
    std::vector<AnswerCase> cases;
    for (Asked asked : {Asked::kRegistration, Asked::kMaskChange, Asked::kWithdrawal}) {
        for (Answer answer : {Answer::kLate, Answer::kRefused, Answer::kMalformed}) {
            for (Then then : {Then::kDisconnect, Then::kEnableNone, Then::kEnableAll}) {
                cases.push_back({asked, answer, then});
            }
        }
    }
    return cases;
}

class AnswersGoneWrong : public BackInStep, public ::testing::WithParamInterface<AnswerCase> {
protected:
    static constexpr int kResponseMs = 1500;
    static constexpr auto kLateBy = 200ms;

    AnswersGoneWrong() { options.responseTimeoutMs = kResponseMs; }

    uint32_t MaskAsked() const {
        switch (GetParam().asked) {
            case Asked::kRegistration:
                return 3;
            case Asked::kMaskChange:
                return 1;
            case Asked::kWithdrawal:
                return 0;
        }
        return 0;
    }

    // The stand-in answers the request with MaskAsked() as the case says;
    // it takes the registration it holds when it answers.
    void SpoilTheAnswer() {
        const uint32_t mask = MaskAsked();
        switch (GetParam().answer) {
            case Answer::kLate:
                service->SetBeforeReply([mask](const StandInRequest& request) {
                    if (IsRegistration(request, mask)) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(kResponseMs) +
                                                    kLateBy);
                    }
                });
                break;
            case Answer::kRefused:
            case Answer::kMalformed: {
                const bool refused = GetParam().answer == Answer::kRefused;
                service->SetReplyRewrite([mask, refused](const StandInRequest& request,
                                                         Bytes* reply) {
                    if (!IsRegistration(request, mask)) return;
                    if (refused) {
                        zntest::PutWord(*reply, kZneStatusOffset,
                                        static_cast<uint32_t>(ResultNotSupported));
                    } else {
                        reply->pop_back();
                    }
                });
                break;
            }
        }
    }

    ResultCode Ask() {
        switch (GetParam().asked) {
            case Asked::kRegistration:
                Connect();
                break;
            case Asked::kMaskChange:
            case Asked::kWithdrawal:
                OpenChannel();
                break;
        }
        SpoilTheAnswer();
        return client->EnableEvents(static_cast<int>(MaskAsked()));
    }

    // What the client believes the service holds after the call.
    uint32_t Follow() {
        switch (GetParam().then) {
            case Then::kDisconnect:
                EXPECT_EQ(client->Disconnect(), ResultOk);
                return 0;
            case Then::kEnableNone:
                EXPECT_EQ(client->EnableEvents(0), ResultOk);
                return 0;
            case Then::kEnableAll:
                EXPECT_EQ(client->EnableEvents(3), ResultOk);
                return 3;
        }
        return 0;
    }
};

TEST_P(AnswersGoneWrong, LeaveTheServiceHoldingWhatTheClientBelieves) {
    const ResultCode asked = Ask();
    if (MaskAsked() != 0) {
        EXPECT_TRUE(IsError(asked)) << asked;
    }
    // Answered as it should be from here on.
    service->SetBeforeReply(nullptr);
    service->SetReplyRewrite(nullptr);
    const uint32_t believed = Follow();
    ASSERT_TRUE(service->WaitUntilIdle());
    EXPECT_EQ(service->HeldRegistration(), believed) << "once the service is idle";
    if (believed != 0) {
        ExpectEventComes();
        return;
    }
    ExpectAFreshChannel();
}

INSTANTIATE_TEST_SUITE_P(Every, AnswersGoneWrong, ::testing::ValuesIn(EveryAnswerCase()),
                         CaseName);

// --- a stalled service -------------------------------------------------------------

// Holds every answer of the stand-in until opened.
class Gate {
public:
    void Wait() {
        std::unique_lock<std::mutex> hold(m_lock);
        m_opened.wait(hold, [this] { return m_open; });
    }
    void Open() {
        std::lock_guard<std::mutex> hold(m_lock);
        m_open = true;
        m_opened.notify_all();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_opened;
    bool m_open = false;
};

// Opens the gate however the test ends, so that the stand-in can stop.
struct OpenedOnExit {
    std::shared_ptr<Gate> gate;
    ~OpenedOnExit() { gate->Open(); }
};

// A service that answers nothing more while a registration is under way:
// Disconnect, and every Disconnect that waits on it, returns within about
// one response time-out (not one for the owed answer and another for the
// withdrawal). The registration that the service takes later stays held, as
// the client's header says.
TEST_F(BackInStep, EveryDisconnectFromAStalledServiceReturnsWithinOneResponseTime) {
    constexpr int kResponseMs = 3000;
    options.responseTimeoutMs = kResponseMs;
    NewClient();
    Connect();
    auto gate = std::make_shared<Gate>();
    const OpenedOnExit opened{gate};
    service->SetBeforeReply([gate](const StandInRequest&) { gate->Wait(); });
    ZneSvcClient* shared = client.get();
    Background<ResultCode> enable([shared] { return shared->EnableEvents(3); });
    ASSERT_TRUE(service->WaitForRequests(2)) << "the registration is out";

    const auto start = Clock::now();
    std::vector<std::unique_ptr<Background<ResultCode>>> disconnects;
    for (int i = 0; i < 3; ++i) {
        disconnects.push_back(std::make_unique<Background<ResultCode>>(
            [shared] { return shared->Disconnect(); }));
    }
    for (auto& disconnect : disconnects) {
        ASSERT_TRUE(disconnect->Finishes());
        EXPECT_EQ(disconnect->Get(), ResultOk);
    }
    const auto took = Clock::now() - start;
    EXPECT_LT(took, std::chrono::milliseconds(kResponseMs * 3 / 2)) << "two response times";
    ASSERT_TRUE(enable.Finishes());
    EXPECT_EQ(enable.Get(), ResultSystemError) << "cut off";
    EXPECT_FALSE(client->IsConnected());

    gate->Open();
    ASSERT_TRUE(service->WaitUntilIdle());
    EXPECT_EQ(service->HeldRegistration(), 3u);
    EXPECT_EQ(service->RequestsOf(ZneCommand::RegisterEventPipe).size(), 1u)
        << "nothing went out past the deadline";
}

// --- a request pipe that nobody served for a moment ------------------------------

struct Withdrawing {
    const char* name;
    ResultCode (*call)(ZneSvcClient&);
};

ResultCode CloseClient(ZneSvcClient& c) { return c.Disconnect(); }
ResultCode EnableNone(ZneSvcClient& c) { return c.EnableEvents(0); }

// An exchange fails because the service dropped the connection, and the
// fresh connection tried then finds nobody: the client is still connected
// to that service process, which listens again by the time the channel is
// closed, and is told so.
TEST_F(BackInStep, ARequestPipeThatNobodyServedForAMomentIsOpenedAgainToWithdraw) {
    const Withdrawing calls[] = {{"Disconnect", CloseClient}, {"EnableEvents(0)", EnableNone}};
    for (const Withdrawing& call : calls) {
        SCOPED_TRACE(call.name);
        NewClient();
        OpenChannel();
        service->StopListening();
        EXPECT_EQ(client->SendPlainCommand(), ResultSystemError);
        EXPECT_TRUE(client->IsConnected()) << "the same process may serve the pipe again";
        ASSERT_TRUE(service->ListenAgain());

        EXPECT_EQ(call.call(*client), ResultOk);
        ASSERT_TRUE(service->WaitUntilIdle());
        EXPECT_EQ(service->HeldRegistration(), 0u);
        ExpectAFreshChannel();
        EXPECT_EQ(client->Disconnect(), ResultOk);
    }
}

// Nobody serves the pipe when the next request is to go out either: the
// service has gone, and the client is no longer connected.
TEST_F(BackInStep, NobodyServingThePipeWhenTheNextRequestGoesOutEndsTheConnection) {
    Connect();
    service->StopListening();
    EXPECT_EQ(client->SendPlainCommand(), ResultSystemError);
    EXPECT_TRUE(client->IsConnected());
    const size_t seen = service->Requests().size();
    EXPECT_EQ(client->SendId(1, 2), ResultSystemError);
    EXPECT_FALSE(client->IsConnected());
    EXPECT_EQ(client->SendId(1, 2), ResultNotInitialised);

    ASSERT_TRUE(service->ListenAgain());
    Connect();
    EXPECT_EQ(client->SendId(1, 2), ResultOk);
    EXPECT_EQ(service->Requests().size(), seen + 2) << "the version, then the id";
}

// --- one request after another that timed out ---------------------------------------

// A request whose answer is late is not overtaken: the next one waits for
// that answer, and then goes out on a fresh connection, so the service takes
// them in the order they were asked.
TEST_F(BackInStep, ARequestThatTimedOutIsNotOvertakenByTheNext) {
    options.responseTimeoutMs = 1000;
    NewClient();
    Connect();
    // The values, in the order the service acted on them.
    struct Taken {
        std::mutex lock;
        std::vector<int> values;
    };
    auto taken = std::make_shared<Taken>();
    service->SetBeforeReply([taken](const StandInRequest& request) {
        if (request.Code() != static_cast<int64_t>(ZneCommand::SetIndexedValue)) return;
        const int value = static_cast<int>(zntest::WordAt(request.payload, 20));
        if (value == 1) std::this_thread::sleep_for(1300ms);
        std::lock_guard<std::mutex> hold(taken->lock);
        taken->values.push_back(value);
    });
    EXPECT_EQ(client->SetIndexedValue(1, 2, 0, 1), ResultSystemError);
    EXPECT_EQ(client->SetIndexedValue(1, 2, 0, 2), ResultOk);
    ASSERT_TRUE(service->WaitUntilIdle());
    std::lock_guard<std::mutex> hold(taken->lock);
    EXPECT_EQ(taken->values, (std::vector<int>{1, 2}));
    EXPECT_EQ(service->RequestConnections(), 2);
}

// --- the end of the event channel --------------------------------------------------

// The service sends events and ends its connection before the client has read
// them: EnableEvents opens the channel again, and WaitEvent brings the events
// sent before the end first, in order, then those of the new connection.
TEST_F(BackInStep, EventsUnreadInAChannelTheServiceEndedComeBeforeTheNewOnes) {
    const zntest::RegistrationStyle styles[] = {zntest::RegistrationStyle::kKeepsUntilWithdrawn,
                                                zntest::RegistrationStyle::kFollowsTheClient};
    for (zntest::RegistrationStyle style : styles) {
        SCOPED_TRACE(style == zntest::RegistrationStyle::kFollowsTheClient ? "following"
                                                                            : "keeping");
        NewClient();
        service->SetRegistrationStyle(style);
        const int connections = service->EventConnections() + 1;
        ConnectWithEvents();
        ASSERT_TRUE(service->WaitEventPipeConnected(connections));
        for (uint64_t serial = 1; serial <= 5; ++serial) {
            ASSERT_TRUE(service->SendEvent(EventMessage(serial, 1)));
        }
        service->CloseEventPipe();
        ASSERT_EQ(client->EnableEvents(3), ResultOk);
        ASSERT_TRUE(service->WaitEventPipeConnected(connections + 1)) << "opened again";
        ASSERT_TRUE(service->SendEvent(EventMessage(6, 1)));
        for (uint64_t serial = 1; serial <= 6; ++serial) {
            int type = 0;
            ZnEventArgs args{};
            ASSERT_EQ(client->WaitEvent(&type, &args), ResultOk) << serial;
            EXPECT_EQ(args.Serial, serial);
        }
        EXPECT_EQ(client->Disconnect(), ResultOk);
    }
}

// A channel the service holds open only learns a new mask, whatever waits in
// it: no event is lost and the service is not made to connect again.
TEST_F(BackInStep, AnOpenChannelOnlyLearnsNewMasksWhileEventsFlow) {
    OpenChannel();
    for (uint64_t serial = 1; serial <= 3; ++serial) {
        ASSERT_TRUE(service->SendEvent(EventMessage(serial, 1)));
    }
    ASSERT_EQ(client->EnableEvents(1), ResultOk) << "with events queued";
    // Three events stay queued all along: one more is sent for each one read.
    uint64_t sent = 3;
    uint64_t read = 0;
    int type = 0;
    ZnEventArgs args{};
    for (int change = 0; change < 200; ++change) {
        ASSERT_TRUE(service->SendEvent(EventMessage(++sent, 1)));
        ASSERT_EQ(client->EnableEvents(change % 2 == 0 ? 3 : 1), ResultOk) << change;
        ASSERT_EQ(client->WaitEvent(&type, &args), ResultOk);
        ASSERT_EQ(args.Serial, ++read);
    }
    while (read < sent) {
        ASSERT_EQ(client->WaitEvent(&type, &args), ResultOk);
        ASSERT_EQ(args.Serial, ++read);
    }
    EXPECT_EQ(service->EventConnections(), 1);
}

}  // namespace
