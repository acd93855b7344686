// Named pipes for real, in this process, under Wine.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/xp.h"
#include "platform/xp_pipe_connection_windows.h"
#include "tests/platform/pipe_test_support.h"
#include "tests/platform/wait_helpers.h"
#include "tests/support/temp_dir.h"
#include "platform/win32.h"

namespace {

using namespace Znapi;
using namespace std::chrono_literals;
using zntest::Background;
using zntest::PipePair;
using zntest::UniquePipeName;
using Clock = std::chrono::steady_clock;

// kNoTimeout is below zero. The cases further down tell a limited wait from an unlimited one with
// timeoutMs < 0.
constexpr int kNoTimeout = IXpPipeConnection::kNoTimeout;

std::string Text(const std::vector<char>& bytes) { return std::string(bytes.begin(), bytes.end()); }

class PipeTest : public ::testing::Test {
protected:
    // Every PipeTest starts with a listener, a client end and the accepted server end already
    // connected. ASSERT in SetUp skips the test body if that fails.
    void SetUp() override { ASSERT_TRUE(pair.Connect(UniquePipeName())); }

    // Reads length bytes from `end` with no time limit.
    std::string ReadText(IXpPipeConnection& end, int length, ResultCode expected = ResultOk) {
        // The buffer starts zero-filled and is returned even when the read fails. A failed read of
        // 16 bytes from an 8-byte message therefore still shows the 8 bytes that arrived.
        std::vector<char> bytes(length);
        EXPECT_EQ(end.Read(bytes.data(), length, kNoTimeout), expected);
        return Text(bytes);
    }

    PipePair pair;
};

// --- connecting --------------------------------------------------------------

TEST(PipeConnect, WithoutAServerFailsAtTheFirstAttempt) {
    std::unique_ptr<IXpPipeConnection> client(Xp::NewPipeConnection());
    ASSERT_EQ(client->Init(), ResultOk);
    const auto start = Clock::now();
    EXPECT_EQ(client->Connect(UniquePipeName().c_str(), false), ResultNotFound);
    // Finishing in under 900 ms shows that a missing pipe is reported at once. A busy pipe, by
    // contrast, makes Connect wait about a second.
    EXPECT_LT(Clock::now() - start, 900ms) << "no wait for a busy pipe";
    char byte = 0;
    // Init succeeded, but a failed Connect leaves no pipe, so every transfer and control call
    // returns ResultNotInitialised.
    EXPECT_EQ(client->Read(&byte, 1, 0), ResultNotInitialised);
    EXPECT_EQ(client->Write(&byte, 1, 0), ResultNotInitialised);
    EXPECT_EQ(client->Drain(), ResultNotInitialised);
    EXPECT_EQ(client->ResetAbort(), ResultNotInitialised);
}

TEST(PipeConnect, RefusesAFlagAndASecondConnect) {
    PipePair pair;
    ASSERT_TRUE(pair.Connect(UniquePipeName()));
    // A connected end refuses a second Connect with ResultAlreadyExists.
    EXPECT_EQ(pair.client->Connect(pair.name.c_str(), false), ResultAlreadyExists);
    std::unique_ptr<IXpPipeConnection> other(Xp::NewPipeConnection());
    // other was never initialised, yet the flag and the null name are refused first, each with its
    // own code.
    EXPECT_EQ(other->Connect(pair.name.c_str(), true), ResultNotSupported);
    EXPECT_EQ(other->Connect(nullptr, false), ResultInvalidArg);
}

TEST(PipeConnect, FullNamesStopShortOf260Characters) {
    std::unique_ptr<IXpPipeConnection> client(Xp::NewPipeConnection());
    // 250 characters is the longest short name a connection accepts, compared with 90 for a
    // listener. The check runs even without Init.
    EXPECT_EQ(client->Connect(std::string(251, 'n').c_str(), false), ResultBufTooSmall);
    EXPECT_EQ(client->Connect(std::string(250, 'n').c_str(), false), ResultNotFound)
        << "accepted, and no such pipe";
}

// The only instance of a raw server, taken by a first client.
struct BusyServer {
    explicit BusyServer(const std::string& name) {
        const std::string full = zntest::FullPipeName(name);
        // Unlimited instances are allowed, but only this one is created. Once the client below
        // takes it, the name exists but has no free instance.
        server = CreateNamedPipeA(full.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                                  PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE, PIPE_UNLIMITED_INSTANCES,
                                  4096, 4096, 0, nullptr);
        first = CreateFileA(full.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_FLAG_OVERLAPPED, nullptr);
    }
    ~BusyServer() {
        CloseHandle(first);
        CloseHandle(server);
    }
    // Both handles must be valid: the server instance exists and the first client holds it.
    bool Busy() const { return server != INVALID_HANDLE_VALUE && first != INVALID_HANDLE_VALUE; }
    HANDLE server;
    HANDLE first;
};

TEST(PipeConnect, GivesUpOnABusyPipeAfterWaitingForAFreeInstance) {
    const std::string name = UniquePipeName();
    BusyServer busy(name);
    ASSERT_TRUE(busy.Busy());
    std::unique_ptr<IXpPipeConnection> client(Xp::NewPipeConnection());
    const auto start = Clock::now();
    // A pipe that stays busy ends with the same code as a missing one, but only after the wait
    // checked below.
    EXPECT_EQ(client->Connect(name.c_str(), false), ResultNotFound);
    EXPECT_GE(Clock::now() - start, 900ms) << "waited about a second for an instance";
}

TEST(PipeConnect, TakesAnInstanceThatFreesUpWhileItWaits) {
    const std::string name = UniquePipeName();
    BusyServer busy(name);
    ASSERT_TRUE(busy.Busy());
    std::unique_ptr<IXpPipeConnection> client(Xp::NewPipeConnection());
    ASSERT_EQ(client->Init(), ResultOk);
    Background<ResultCode> connect([&] { return client->Connect(name.c_str(), false); });
    // While the only instance is taken, Connect keeps waiting instead of failing.
    EXPECT_FALSE(connect.FinishesWithin(100ms));
    std::unique_ptr<IXpPipeListener> listener(Xp::NewPipeListener());
    // The raw server allows unlimited instances, so the listener can create another instance under
    // the same name. That instance frees the waiting Connect.
    ASSERT_EQ(listener->Init(name.c_str(), 0), ResultOk);
    IXpPipeConnection* accepted = nullptr;
    Background<ResultCode> accept([&] { return listener->Accept(&accepted); });
    ASSERT_TRUE(connect.Finishes());
    EXPECT_EQ(connect.Get(), ResultOk);
    ASSERT_TRUE(accept.Finishes());
    ASSERT_EQ(accept.Get(), ResultOk);
    std::unique_ptr<IXpPipeConnection> server(accepted);
    EXPECT_EQ(client->Write("hi", 2, 1000), ResultOk);
    char text[2];
    EXPECT_EQ(server->Read(text, 2, 1000), ResultOk);
}

// --- transfers ---------------------------------------------------------------

TEST_F(PipeTest, MessagesCrossInBothDirections) {
    EXPECT_EQ(pair.client->Write("request", 7, 1000), ResultOk);
    EXPECT_EQ(ReadText(*pair.server, 7), "request");
    EXPECT_EQ(pair.server->Write("response!", 9, kNoTimeout), ResultOk);
    EXPECT_EQ(ReadText(*pair.client, 9), "response!");
    EXPECT_TRUE(pair.client->Probe(0, 0));
    EXPECT_TRUE(pair.server->Probe(1, 2));
}

TEST_F(PipeTest, AShortReadLeavesTheRestOfTheMessageInThePipe) {
    // Each end takes a turn as the reader, and the other end writes.
    for (IXpPipeConnection* reader : {pair.server.get(), pair.client.get()}) {
        IXpPipeConnection* writer = reader == pair.server.get() ? pair.client.get() : pair.server.get();
        ASSERT_EQ(writer->Write("0123456789ABCDEF", 16, 1000), ResultOk);
        // A 16-byte message read as 10 and then 6 bytes. The first read leaves the last 6 bytes of
        // the message waiting in the pipe.
        EXPECT_EQ(ReadText(*reader, 10), "0123456789");
        EXPECT_EQ(ReadText(*reader, 6), "ABCDEF");
    }
}

TEST_F(PipeTest, AMessageShorterThanTheReadIsAnIoError) {
    ASSERT_EQ(pair.server->Write("12345678", 8, 1000), ResultOk);
    // Reading 16 bytes when the message holds 8 fails with ResultIoError, but the buffer still
    // receives the 8 bytes.
    EXPECT_EQ(ReadText(*pair.client, 16, ResultIoError).substr(0, 8), "12345678");
    ASSERT_EQ(pair.client->Write("12345678", 8, 1000), ResultOk);
    ReadText(*pair.server, 16, ResultIoError);
    EXPECT_EQ(pair.client->Write("next", 4, 1000), ResultOk) << "the connection stays usable";
    EXPECT_EQ(ReadText(*pair.server, 4), "next");
}

TEST_F(PipeTest, ReadTimeoutsOnAnEmptyPipe) {
    for (IXpPipeConnection* reader : {pair.client.get(), pair.server.get()}) {
        char byte = 0;
        auto start = Clock::now();
        EXPECT_EQ(reader->Read(&byte, 1, 0), ResultTimeout);
        // A timeout of 0 checks once and returns.
        EXPECT_LT(Clock::now() - start, 500ms) << "at once";
        start = Clock::now();
        EXPECT_EQ(reader->Read(&byte, 1, 60), ResultTimeout);
        // 50 ms instead of 60 allows for timer granularity while still showing that a real wait
        // took place.
        EXPECT_GE(Clock::now() - start, 50ms);
    }
}

TEST_F(PipeTest, AReadWithoutTimeoutWaitsForTheMessage) {
    Background<std::string> reader([&] { return ReadText(*pair.client, 5); });
    EXPECT_FALSE(reader.FinishesWithin(50ms));
    ASSERT_EQ(pair.server->Write("later", 5, 1000), ResultOk);
    ASSERT_TRUE(reader.Finishes());
    EXPECT_EQ(reader.Get(), "later");
}

TEST_F(PipeTest, AReadWithTimeoutTakesAMessageThatArrivesInTime) {
    Background<ResultCode> reader([&] {
        char text[4];
        return pair.server->Read(text, 4, 5000);
    });
    EXPECT_FALSE(reader.FinishesWithin(50ms));
    ASSERT_EQ(pair.client->Write("abcd", 4, 1000), ResultOk);
    ASSERT_TRUE(reader.Finishes());
    EXPECT_EQ(reader.Get(), ResultOk);
}

TEST_F(PipeTest, AWriteThatCannotFinishTimesOutAndTheConnectionStaysUsable) {
    // Far more than the pipe buffers while nobody reads.
    const std::vector<char> large(256 * 1024, 'x');
    const auto start = Clock::now();
    // The write times out after 60 ms. Part of the 256 KiB may already sit on the server's side.
    EXPECT_EQ(pair.client->Write(large.data(), static_cast<int>(large.size()), 60), ResultTimeout);
    EXPECT_GE(Clock::now() - start, 50ms);
    // Drain discards whatever part of the timed-out write arrived, so the next read sees only
    // "ok".
    ASSERT_EQ(pair.server->Drain(), ResultOk);
    EXPECT_EQ(pair.client->Write("ok", 2, 1000), ResultOk);
    EXPECT_EQ(ReadText(*pair.server, 2), "ok");
}

TEST_F(PipeTest, DrainDiscardsEverythingWaiting) {
    // Messages of 250, 1 and 99 bytes. Drain has to remove all of them, not just the first
    // message.
    for (const std::string& message : {std::string(250, 'a'), std::string("b"), std::string(99, 'c')}) {
        ASSERT_EQ(pair.server->Write(message.data(), static_cast<int>(message.size()), 1000), ResultOk);
    }
    EXPECT_EQ(pair.client->Drain(), ResultOk);
    char byte = 0;
    EXPECT_EQ(pair.client->Read(&byte, 1, 0), ResultTimeout) << "nothing left";
    // Draining a pipe that is already empty returns ResultOk at once.
    EXPECT_EQ(pair.client->Drain(), ResultOk) << "an empty pipe";
    ASSERT_EQ(pair.server->Write("fresh", 5, 1000), ResultOk);
    EXPECT_EQ(ReadText(*pair.client, 5), "fresh");
}

TEST_F(PipeTest, DrainEndsWhenTheOtherEndHasGone) {
    ASSERT_EQ(pair.server->Write("left behind", 11, 1000), ResultOk);
    pair.server.reset();
    // The drain runs in the background so that a hang shows up as a failed Finishes instead of
    // blocking the test.
    Background<ResultCode> drain([&] { return pair.client->Drain(); });
    ASSERT_TRUE(drain.Finishes());
    EXPECT_EQ(drain.Get(), ResultOk);
}

// --- abort -------------------------------------------------------------------

TEST_F(PipeTest, AfterAbortTransfersAreRefusedUntilResetAbort) {
    ASSERT_EQ(pair.server->Write("kept", 4, 1000), ResultOk);
    EXPECT_EQ(pair.client->Abort(), ResultOk);
    char text[4];
    // After Abort, the client's transfers are refused before they touch the pipe. The message from
    // the server stays queued.
    EXPECT_EQ(pair.client->Write("x", 1, 1000), ResultAborted);
    EXPECT_EQ(pair.client->Read(text, 4, kNoTimeout), ResultAborted);
    char byte = 0;
    EXPECT_EQ(pair.server->Read(&byte, 1, 0), ResultTimeout) << "the write never reached the pipe";
    EXPECT_EQ(pair.client->ResetAbort(), ResultOk);
    // ResetAbort clears the refusal, and the message queued before the Abort is still there.
    EXPECT_EQ(ReadText(*pair.client, 4), "kept");
    EXPECT_EQ(pair.client->Write("y", 1, 1000), ResultOk);
}

// An Abort that came while the client end was closed, or that ended a
// transfer of the connection before, does not refuse a new connection's.
TEST_F(PipeTest, ANewConnectionStartsClearOfAnAbort) {
    // First the abort comes while connected and is followed by Close. Then the abort comes after
    // Close.
    for (bool abortWhileClosed : {false, true}) {
        SCOPED_TRACE(abortWhileClosed ? "aborted while closed" : "aborted, then closed");
        if (!abortWhileClosed) {
            EXPECT_EQ(pair.client->Abort(), ResultOk);
        }
        pair.client->Close();
        if (abortWhileClosed) {
            EXPECT_EQ(pair.client->Abort(), ResultOk);
        }
        // The same client object connects again. Assigning the new server end destroys the
        // previous one.
        pair.server = zntest::AcceptWhileConnecting(*pair.listener, *pair.client, pair.name);
        ASSERT_TRUE(pair.server);
        EXPECT_EQ(pair.client->Write("new", 3, 1000), ResultOk);
        EXPECT_EQ(ReadText(*pair.server, 3), "new");
    }
}

// A client end that tells when its transfer waits, and whose transfer, once
// woken by something other than its I/O, stays there until released.
class HeldClient : public XpPipeConnectionWindows {
public:
    // All three events are manual-reset, so a signal stays set until ResetEvent is called, even if
    // nobody waits yet.
    HeldClient()
        : waiting(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
          woken(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
          release(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
    ~HeldClient() override {
        // Setting release first lets a transfer held in OnTransfer finish, so Close is not left
        // waiting on it for up to 10 s.
        SetEvent(release);
        Close();
        CloseHandle(waiting);
        CloseHandle(woken);
        CloseHandle(release);
    }
    HANDLE waiting;
    HANDLE woken;
    HANDLE release;

protected:
    // At the kWaiting moment, OnTransfer signals waiting and returns. At any other moment, it
    // signals woken and holds the transfer until release is set.
    void OnTransfer(TransferMoment moment) override {
        if (moment == TransferMoment::kWaiting) {
            SetEvent(waiting);
            return;
        }
        SetEvent(woken);
        // The 10-second limit stops a transfer that is never released from blocking forever.
        WaitForSingleObject(release, 10000);
    }
};

// A listener and a held client connected to it.
struct HeldPair {
    bool Connect(const std::string& name) {
        listener.reset(Xp::NewPipeListener());
        // EXPECT is used here instead of ASSERT because the function returns a bool. A failure
        // still shows up as a null server.
        EXPECT_EQ(listener->Init(name.c_str(), 0), ResultOk);
        EXPECT_EQ(client.Init(), ResultOk);
        server = zntest::AcceptWhileConnecting(*listener, client, name);
        return server != nullptr;
    }
    std::unique_ptr<IXpPipeListener> listener;
    HeldClient client;
    std::unique_ptr<IXpPipeConnection> server;
};

TEST(PipeAbort, EndsAWaitingTransferFromAnotherThread) {
    struct Case {
        const char* name;
        int timeoutMs;
        ResultCode result;  // waiting in the read, or polling for data
    };
    HeldPair pair;
    ASSERT_TRUE(pair.Connect(UniquePipeName()));
    SetEvent(pair.client.release);  // follow the transfer, do not hold it
    // The two cases expect different codes. An unlimited read that Abort ends reports
    // ResultSystemError, while a read waiting with a limit reports ResultAborted.
    for (const Case& c : {Case{"no limit", kNoTimeout, ResultSystemError},
                          Case{"polling", 10000, ResultAborted}}) {
        // waiting is manual-reset and still set from the previous case, so it must be cleared
        // before the next read can signal it.
        ResetEvent(pair.client.waiting);
        Background<ResultCode> reader([&] {
            char text[4];
            return pair.client.Read(text, 4, c.timeoutMs);
        });
        ASSERT_EQ(WaitForSingleObject(pair.client.waiting, 5000), WAIT_OBJECT_0) << c.name;
        EXPECT_EQ(pair.client.Abort(), ResultOk);
        ASSERT_TRUE(reader.Finishes()) << c.name;
        EXPECT_EQ(reader.Get(), c.result) << c.name;
        char byte = 0;
        // The abort remains in force until ResetAbort, even after the transfer it ended has
        // finished.
        EXPECT_EQ(pair.client.Read(&byte, 1, 0), ResultAborted) << c.name;
        EXPECT_EQ(pair.client.ResetAbort(), ResultOk);
    }
}

TEST_F(PipeTest, InitAfterAbortStartsAfresh) {
    pair.client->Abort();
    // Init on an aborted end clears the abort, and writes work again without ResetAbort.
    EXPECT_EQ(pair.client->Init(), ResultOk);
    EXPECT_EQ(pair.client->Write("z", 1, 1000), ResultOk);
}

// --- close from another thread ------------------------------------------------

TEST(PipeClose, WaitsUntilTheTransferInProgressHasLetGoOfThePipe) {
    struct Case {
        const char* name;
        int timeoutMs;
        bool write;
    };
    for (const Case& c : {Case{"read without limit", kNoTimeout, false},
                          Case{"read while polling", 10000, false},
                          Case{"write without limit", kNoTimeout, true}}) {
        HeldPair pair;
        // Each case gets its own pipe name: "_w" for the write, "_r" for the unlimited read
        // (kNoTimeout is negative) and "_p" for the polling read.
        ASSERT_TRUE(pair.Connect(UniquePipeName(c.write ? "_w" : c.timeoutMs < 0 ? "_r" : "_p")));
        HeldClient& client = pair.client;

        // The pipe cannot take this much while nobody reads, so the write stays waiting just as a
        // read would.
        const std::vector<char> large(256 * 1024, 'x');  // more than the pipe buffers
        Background<ResultCode> transfer([&] {
            std::vector<char> buffer(8);
            return c.write ? client.Write(large.data(), static_cast<int>(large.size()), c.timeoutMs)
                           : client.Read(buffer.data(), 8, c.timeoutMs);
        });
        ASSERT_EQ(WaitForSingleObject(client.waiting, 5000), WAIT_OBJECT_0) << c.name;
        // Close runs on a third thread so the test can watch whether it returns while the transfer
        // is held.
        Background<bool> close([&] {
            client.Close();
            return true;
        });
        ASSERT_EQ(WaitForSingleObject(client.woken, 5000), WAIT_OBJECT_0) << c.name << ": Close wakes it";
        // woken is set and release is not, so the transfer is still inside OnTransfer. Close must
        // not return yet.
        EXPECT_FALSE(close.FinishesWithin(100ms)) << c.name << ": the transfer still holds the pipe";
        SetEvent(client.release);
        ASSERT_TRUE(close.Finishes()) << c.name;
        ASSERT_TRUE(transfer.Finishes()) << c.name;
        // Any error code is accepted. The test only requires that the interrupted transfer does
        // not report success.
        EXPECT_TRUE(IsError(transfer.Get())) << c.name;
        char byte = 0;
        // After Close, the end is uninitialised until it connects again.
        EXPECT_EQ(client.Read(&byte, 1, 0), ResultNotInitialised) << c.name;
    }
}

TEST(PipeClose, AMessageThatArrivesAsTheReadIsStoppedIsNotLost) {
    HeldPair pair;
    ASSERT_TRUE(pair.Connect(UniquePipeName()));
    HeldClient& client = pair.client;

    Background<std::string> reader([&] {
        char text[4] = {};
        const ResultCode result = client.Read(text, 4, kNoTimeout);
        return std::to_string(result) + ":" + std::string(text, 4);
    });
    ASSERT_EQ(WaitForSingleObject(client.waiting, 5000), WAIT_OBJECT_0);
    ASSERT_EQ(client.Abort(), ResultOk);
    // Abort has woken the read, and it is now held in OnTransfer before it lets go of its request
    // to the system.
    ASSERT_EQ(WaitForSingleObject(client.woken, 5000), WAIT_OBJECT_0);
    // The read is still pending in the system when the message comes.
    ASSERT_EQ(pair.server->Write("race", 4, 1000), ResultOk);
    SetEvent(client.release);
    ASSERT_TRUE(reader.Finishes());
    // The read is expected to report code 0 together with the four bytes. A message that arrives
    // while the aborted read is still pending is delivered, not dropped.
    EXPECT_EQ(reader.Get(), "0:race");
    char byte = 0;
    // The abort stays set after the read it interrupted finished with data.
    EXPECT_EQ(client.Read(&byte, 1, 0), ResultAborted) << "the abort still holds";
}

// A server that writes its reply and closes at once: the reply waits for the
// client, and Close does not wait for the client to read it.
TEST_F(PipeTest, AServerEndClosedRightAfterItsReplyLeavesTheReplyToTheClient) {
    ASSERT_EQ(pair.server->Write("reply", 5, 1000), ResultOk);
    Background<bool> close([&] {
        // Close runs in the background so that Close blocking until the client reads would show up
        // as a failure.
        pair.server->Close();
        return true;
    });
    ASSERT_TRUE(close.Finishes()) << "Close waits for the client";
    EXPECT_EQ(ReadText(*pair.client, 5), "reply");
    char byte = 0;
    // Once the reply has been read, the next read finds the server gone and fails before its
    // one-second limit.
    EXPECT_EQ(pair.client->Read(&byte, 1, 1000), ResultSystemError) << "the server has gone";
}

// --- names -------------------------------------------------------------------

// A pipe name names one pipe: one that would lead out of the pipe namespace,
// or name the namespace itself, is refused at both ends.
TEST(PipeNames, NamesThatLeaveThePipeNamespaceAreRefused) {
    zntest::TempDir folder;
    const std::wstring victim = folder / L"victim.txt";
    std::vector<unsigned char> content = {'k', 'e', 'p', 't'};
    ASSERT_TRUE(zntest::WriteWholeFileForTest(victim, content));
    // The name tries to climb out of the pipe namespace and reach the victim file.
    const std::string outside = "..\\" + zntest::Narrow(victim);
    // The names cover path separators of both kinds, dot-only names, the empty name and a name
    // made of dots and a space.
    for (const std::string& name : {outside, std::string("a\\b"), std::string("a/b"), std::string(".."),
                                    std::string("."), std::string(""), std::string(". ."), std::string("...")}) {
        std::unique_ptr<IXpPipeConnection> client(Xp::NewPipeConnection());
        ASSERT_EQ(client->Init(), ResultOk);
        EXPECT_EQ(client->Connect(name.c_str(), false), ResultInvalidArg) << name;
        // The Write fails as uninitialised, so the refused Connect opened nothing, not even the
        // file.
        EXPECT_EQ(client->Write("overwritten", 11, 1000), ResultNotInitialised) << name;
        std::unique_ptr<IXpPipeListener> listener(Xp::NewPipeListener());
        EXPECT_EQ(listener->Init(name.c_str(), 0), ResultInvalidArg) << name;
    }
    std::vector<unsigned char> after;
    ASSERT_TRUE(zntest::ReadWholeFile(victim, &after));
    // The file still holds its original four bytes, so no refused name wrote to it.
    EXPECT_TRUE(after == content);
}

TEST_F(PipeTest, AClosedClientConnectsAgain) {
    pair.client->Close();
    // A second Close on an end that is already closed has no effect, and the end can connect
    // again.
    pair.client->Close();
    std::unique_ptr<IXpPipeConnection> server =
        zntest::AcceptWhileConnecting(*pair.listener, *pair.client, pair.name);
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(pair.client->Write("again", 5, 1000), ResultOk);
    EXPECT_EQ(ReadText(*server, 5), "again");
}

}  // namespace
