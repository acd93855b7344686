// The request pipe of the local-service client: connecting, the version
// check, the farewell, calls while not connected, and exchanges that go
// wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "device/zne_svc_client.h"
#include "tests/device/service_fixture.h"
#include "tests/platform/wait_helpers.h"

namespace {

using namespace Znapi;
using namespace std::chrono_literals;
using zntest::Background;
using zntest::Bytes;
using zntest::ReplyFault;
using zntest::ServiceTest;
using Clock = std::chrono::steady_clock;

class ClientConnect : public ServiceTest {};

struct VersionCase {
    int version[4];
    ResultCode expected;
};

TEST_F(ClientConnect, AcceptsServicesFrom5_2_7OnWhateverTheFourthNumber) {
    const VersionCase cases[] = {
        {{5, 2, 7, 0}, ResultOk},           {{5, 2, 7, 99}, ResultOk},
        {{5, 2, 8, -1}, ResultOk},          {{5, 3, 0, 0}, ResultOk},
        {{6, 0, 0, 0}, ResultOk},           {{5, 2, 6, 0}, ResultServiceTooOld},
        {{5, 2, 6, 999}, ResultServiceTooOld}, {{5, 1, 9, 0}, ResultServiceTooOld},
        {{4, 9, 9, 0}, ResultServiceTooOld},   {{-1, 9, 9, 0}, ResultServiceTooOld},
    };
    for (const VersionCase& c : cases) {
        const int* v = c.version;
        SCOPED_TRACE(std::to_string(v[0]) + "." + std::to_string(v[1]) + "." +
                     std::to_string(v[2]) + "." + std::to_string(v[3]));
        EXPECT_EQ(client->CheckVersion(v[0], v[1], v[2], v[3]), c.expected);
        service->SetVersion(v[0], v[1], v[2], v[3]);
        NewClient();
        EXPECT_EQ(client->Connect(), c.expected);
        EXPECT_EQ(client->IsConnected(), c.expected == ResultOk);
    }
}

TEST_F(ClientConnect, AsksForTheVersionOnceInAShortMessage) {
    Connect();
    EXPECT_EQ(client->Connect(), ResultOk);
    const auto requests = service->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].headerSize, 2);
    EXPECT_EQ(requests[0].payload, (Bytes{0, 0, 0, 0}));
}

TEST_F(ClientConnect, WithoutAServiceReportsNoService) {
    options.requestPipeName = zntest::UniquePipeName("_absent");
    NewClient();
    EXPECT_EQ(client->Connect(), ResultNoService);
    EXPECT_FALSE(client->IsConnected());
}

// After a refusal the pipe is closed, so that asking again asks the service
// again instead of reporting that there is none.
TEST_F(ClientConnect, ARefusedVersionIsAskedAgainOnTheNextConnect) {
    service->SetVersion(5, 2, 6, 0);
    EXPECT_EQ(client->Connect(), ResultServiceTooOld);
    EXPECT_TRUE(service->WaitForClientGone());
    EXPECT_EQ(client->Connect(), ResultServiceTooOld);
    service->SetVersion(5, 2, 7, 0);
    EXPECT_EQ(client->Connect(), ResultOk);
    EXPECT_EQ(service->RequestsOf(ZneCommand::GetVersion).size(), 3u);
}

// A Connect that fails after taking the client lock lets go of it: another
// thread can connect at once.
TEST_F(ClientConnect, AFailedVersionRequestLeavesTheClientUsable) {
    service->SetReply(ZneCommand::GetVersion, Bytes(23, 0));
    EXPECT_EQ(client->Connect(), ResultSystemError);
    service->SetVersion(5, 2, 7, 0);
    ZneSvcClient* other = client.get();
    Background<ResultCode> connect([other] { return other->Connect(); });
    ASSERT_TRUE(connect.Finishes()) << "the lock was kept";
    EXPECT_EQ(connect.Get(), ResultOk);
}

TEST_F(ClientConnect, DisconnectSaysFarewellAndConnectOpensAgain) {
    Connect();
    EXPECT_EQ(client->Disconnect(), ResultOk);
    EXPECT_FALSE(client->IsConnected());
    ASSERT_TRUE(service->WaitForClientGone());
    const auto requests = service->Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[1].IsFarewell());
    EXPECT_EQ(requests[1].headerSize, 2);

    Connect();
    EXPECT_EQ(service->RequestConnections(), 2);
    EXPECT_EQ(service->RequestsOf(ZneCommand::GetVersion).size(), 2u);
}

// --- calls while not connected ------------------------------------------------------

struct Call {
    const char* name;
    std::function<ResultCode(ZneSvcClient&)> run;
};

std::vector<Call> EveryCommand() {
    static int value = 0, a = 0, b = 0, c = 0, d = 0, words[2] = {};
    static char text[100], text2[100];
    static uint8_t data[256];
    return {
        {"GetVersion", [](ZneSvcClient& x) { return x.GetVersion(&a, &b, &c, &d); }},
        {"LookupByName",
         [](ZneSvcClient& x) { return x.LookupByName("n", 1, 2, 3, 0, words, &a, &b); }},
        {"GetInfoStrings", [](ZneSvcClient& x) { return x.GetInfoStrings(text, text2); }},
        {"QueryIndexed", [](ZneSvcClient& x) { return x.QueryIndexed(&value, 1, 2, 0, &a, &b); }},
        {"SetIndexedValue", [](ZneSvcClient& x) { return x.SetIndexedValue(1, 2, 0, 5); }},
        {"SetIndexedMode", [](ZneSvcClient& x) { return x.SetIndexedMode(1, 2, 0, 1, 5); }},
        {"QueryTextByName",
         [](ZneSvcClient& x) {
             int size = 100;
             return x.QueryTextByName(1, 2, 3, "n", 0, text, &size, &a);
         }},
        {"SendId", [](ZneSvcClient& x) { return x.SendId(1, 2); }},
        {"ReadNamedData",
         [](ZneSvcClient& x) {
             int size = 256;
             return x.ReadNamedData(1, 2, 3, "n", data, &size);
         }},
        {"WriteNamedData",
         [](ZneSvcClient& x) { return x.WriteNamedData(1, 2, 3, true, "n", data, 4); }},
        {"SendPlainCommand", [](ZneSvcClient& x) { return x.SendPlainCommand(); }},
        {"EnableEvents", [](ZneSvcClient& x) { return x.EnableEvents(3); }},
    };
}

TEST_F(ClientConnect, CommandsOfAClientThatIsNotConnectedSendNothing) {
    for (const Call& call : EveryCommand()) {
        SCOPED_TRACE(call.name);
        EXPECT_EQ(call.run(*client), ResultNotInitialised);
    }
    int type = 0;
    ZnEventArgs args{};
    EXPECT_EQ(client->WaitEvent(&type, &args), ResultNotInitialised);
    EXPECT_TRUE(service->Requests().empty());
    EXPECT_EQ(service->RequestConnections(), 0);

    Connect();
    EXPECT_EQ(client->Disconnect(), ResultOk);
    // The farewell has no answer: it is counted once the stand-in has seen
    // the client go.
    ASSERT_TRUE(service->WaitForClientGone());
    const size_t seen = service->Requests().size();
    for (const Call& call : EveryCommand()) {
        SCOPED_TRACE(call.name);
        EXPECT_EQ(call.run(*client), ResultNotInitialised);
    }
    EXPECT_EQ(service->Requests().size(), seen);
    EXPECT_EQ(service->RequestConnections(), 1) << "nothing reopened the pipe";
}

// --- exchanges that go wrong --------------------------------------------------------

class ClientExchange : public ServiceTest {};

struct FaultCase {
    const char* name;
    ReplyFault fault;
    Bytes reply;      // used when fault is kNone
    bool outOfStep;   // the pipe cannot be trusted afterwards: a new one is opened
};

// Whatever goes wrong, the caller hears ResultSystemError within bounds, and
// the next request goes out on a fresh connection and is answered.
TEST_F(ClientExchange, AFailedExchangeIsReportedAndTheNextOneWorks) {
    options.responseTimeoutMs = 2000;
    NewClient();
    Connect();
    const FaultCase cases[] = {
        {"connection dropped", ReplyFault::kDrop, {}, true},
        {"no answer", ReplyFault::kSilent, {}, true},
        {"header, then nothing", ReplyFault::kHeaderThenStall, {}, true},
        {"a length of 4 GiB", ReplyFault::kHugeLength, {}, true},
        {"one byte short", ReplyFault::kNone, Bytes(7, 0), false},
        {"one byte long", ReplyFault::kNone, Bytes(9, 0), false},
        {"no bytes", ReplyFault::kNone, Bytes(), false},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int connections = service->RequestConnections();
        if (c.fault != ReplyFault::kNone) {
            service->QueueFault(c.fault);
        } else {
            service->SetReply(ZneCommand::SendPlainCommand, c.reply);
        }
        const auto start = Clock::now();
        EXPECT_EQ(client->SendPlainCommand(), ResultSystemError);
        EXPECT_LT(Clock::now() - start, 10s);
        service->SetReply(ZneCommand::SendPlainCommand,
                          zntest::StatusReply(ZneCommand::SendPlainCommand, 0));
        EXPECT_EQ(client->SendPlainCommand(), ResultOk);
        EXPECT_EQ(service->RequestConnections(), connections + (c.outOfStep ? 1 : 0));
    }
    EXPECT_TRUE(client->IsConnected());
}

TEST_F(ClientExchange, RepliesWrittenInOneWriteAreReadAsWell) {
    service->SetRepliesInOneWrite(true);
    Connect();
    EXPECT_EQ(client->SendPlainCommand(), ResultOk);
}

// A service that writes its answers a few bytes at a time is understood.
TEST_F(ClientExchange, AnswersWrittenInPiecesAreReadWhole) {
    for (size_t size : {1, 3, 5}) {
        SCOPED_TRACE(size);
        service->SetWritePieces(size);
        NewClient();
        Connect();  // the version's answer
        EXPECT_EQ(client->SendPlainCommand(), ResultOk);
        EXPECT_EQ(client->SendId(1, 2), ResultOk);
    }
    EXPECT_EQ(service->RequestConnections(), 3) << "no exchange failed";
}

// A service that stops answering holds each caller for the response time at
// most: the others get their turn.
TEST_F(ClientExchange, AStalledServiceHoldsNoCallerForever) {
    options.responseTimeoutMs = 2000;
    NewClient();
    Connect();
    service->QueueFault(ReplyFault::kSilent);
    ZneSvcClient* shared = client.get();
    Background<ResultCode> first([shared] { return shared->SendPlainCommand(); });
    Background<ResultCode> second([shared] { return shared->SendId(1, 2); });
    ASSERT_TRUE(first.Finishes());
    ASSERT_TRUE(second.Finishes());
    const ResultCode results[] = {first.Get(), second.Get()};
    EXPECT_EQ(std::count(std::begin(results), std::end(results), ResultSystemError), 1);
    EXPECT_EQ(std::count(std::begin(results), std::end(results), ResultOk), 1);
}

// Disconnect does not wait out a request that waits for a stalled service,
// when it has nothing to withdraw. The stream then owes an answer: the
// farewell, which would be paired with nothing, does not go out.
TEST_F(ClientExchange, DisconnectEndsARequestThatWaitsForAnAnswer) {
    options.responseTimeoutMs = 60000;
    NewClient();
    Connect();
    service->QueueFault(ReplyFault::kSilent);
    ZneSvcClient* shared = client.get();
    Background<ResultCode> request([shared] { return shared->SendPlainCommand(); });
    ASSERT_TRUE(service->WaitForRequests(2));
    const auto start = Clock::now();
    EXPECT_EQ(client->Disconnect(), ResultOk);
    ASSERT_TRUE(request.FinishesWithin(5s));
    EXPECT_EQ(request.Get(), ResultSystemError);
    EXPECT_LT(Clock::now() - start, 5s) << "the response time limit is a minute";
    ASSERT_TRUE(service->WaitForClientGone());
    const auto requests = service->Requests();
    ASSERT_EQ(requests.size(), 2u) << "no farewell";
    EXPECT_EQ(requests.back().Code(), static_cast<int64_t>(ZneCommand::SendPlainCommand));
    EXPECT_EQ(service->RequestConnections(), 1) << "nothing reopened the pipe";
}

}  // namespace
