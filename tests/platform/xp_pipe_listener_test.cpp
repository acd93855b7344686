// The pipe listener for real, in this process, under Wine.
#include <gtest/gtest.h>

#include <aclapi.h>
#include <sddl.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/xp.h"
#include "platform/xp_pipe_listener_windows.h"
#include "tests/platform/pipe_test_support.h"
#include "tests/platform/wait_helpers.h"

namespace {

using namespace Znapi;
using namespace std::chrono_literals;
using zntest::Background;
using zntest::FullPipeName;
using zntest::PipePair;
using zntest::UniquePipeName;

// Init checks the length of the short name it is given: 91 characters are refused with
// ResultBufTooSmall and 90 are accepted. A second Init on a listener that is already initialised
// returns ResultAlreadyExists instead of starting over with the new name.
TEST(PipeListener, NamesUpTo90CharactersFitTheNameField) {
    std::unique_ptr<IXpPipeListener> tooLong(Xp::NewPipeListener());
    EXPECT_EQ(tooLong->Init(std::string(91, 'n').c_str(), 0), ResultBufTooSmall);
    std::unique_ptr<IXpPipeListener> longest(Xp::NewPipeListener());
    EXPECT_EQ(longest->Init(std::string(90, 'n').c_str(), 0), ResultOk);
    EXPECT_EQ(longest->Init("other", 0), ResultAlreadyExists);
}

TEST(PipeListener, RefusesUseBeforeInit) {
    std::unique_ptr<IXpPipeListener> listener(Xp::NewPipeListener());
    IXpPipeConnection* connection = nullptr;
    // Without a successful Init, all three entry points return ResultNotInitialised. Accept does
    // this even though it is given a valid output pointer.
    EXPECT_EQ(listener->Accept(&connection), ResultNotInitialised);
    EXPECT_EQ(listener->WaitListening(), ResultNotInitialised);
    EXPECT_EQ(listener->Abort(), ResultNotInitialised);
}

TEST(PipeListener, AbortEndsAWaitingAcceptAndLeavesItsOutputAlone) {
    std::unique_ptr<IXpPipeListener> listener(Xp::NewPipeListener());
    ASSERT_EQ(listener->Init(UniquePipeName().c_str(), 0), ResultOk);
    // A non-null marker that is never dereferenced. Comparing connection with it at the end shows
    // that the aborted Accept did not write its output parameter.
    IXpPipeConnection* const untouched = reinterpret_cast<IXpPipeConnection*>(0x1234);
    IXpPipeConnection* connection = untouched;
    Background<ResultCode> accept([&] { return listener->Accept(&connection); });
    // WaitListening returns once the Accept on the other thread has an instance waiting for a
    // client, so the Abort below reaches an Accept that is really blocked and not one that has not
    // started.
    ASSERT_EQ(listener->WaitListening(), ResultOk);
    // No client has connected yet, so the Accept must still be blocked 30 ms later.
    EXPECT_FALSE(accept.FinishesWithin(30ms));
    EXPECT_EQ(listener->Abort(), ResultOk);
    ASSERT_TRUE(accept.Finishes());
    EXPECT_EQ(accept.Get(), ResultAborted);
    EXPECT_EQ(connection, untouched);

    // The listener goes on listening: a client connects, and the next
    // Accept hands it out.
    std::unique_ptr<IXpPipeConnection> client(Xp::NewPipeConnection());
    ASSERT_EQ(client->Init(), ResultOk);
    // This calls UniquePipeName() again, so within one test it has to return the name the listener
    // was initialised with. Otherwise this Connect could not reach the listener.
    ASSERT_EQ(client->Connect(UniquePipeName().c_str(), false), ResultOk);
    ASSERT_EQ(listener->Accept(&connection), ResultOk);
    // The caller owns the connection that Accept hands out, and unique_ptr deletes it at the end
    // of the test.
    std::unique_ptr<IXpPipeConnection> server(connection);
    ASSERT_EQ(client->Write("after", 5, 1000), ResultOk);
    char text[5];
    ASSERT_EQ(server->Read(text, 5, 1000), ResultOk);

    // Once the listener has gone, a client finds no server.
    listener.reset();
    std::unique_ptr<IXpPipeConnection> late(Xp::NewPipeConnection());
    ASSERT_EQ(late->Init(), ResultOk);
    // With the listener destroyed, no instance is left under the name, so Connect reports
    // ResultNotFound instead of a busy pipe.
    EXPECT_EQ(late->Connect(UniquePipeName().c_str(), false), ResultNotFound);
}

TEST(PipeListener, WaitListeningWakesWhenAnAcceptFailsBeforeListening) {
    // Another server holds the name with a limit of one instance.
    const std::string name = UniquePipeName();
    // A limit of one instance, already used by this handle, makes the listener's own attempt to
    // create an instance fail. Init below still succeeds, so creating that instance is left to
    // Accept.
    HANDLE other = CreateNamedPipeA(FullPipeName(name).c_str(), PIPE_ACCESS_DUPLEX,
                                    PIPE_TYPE_MESSAGE, 1, 4096, 4096, 0, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    std::unique_ptr<IXpPipeListener> listener(Xp::NewPipeListener());
    ASSERT_EQ(listener->Init(name.c_str(), 0), ResultOk);
    Background<ResultCode> waiter([&] { return listener->WaitListening(); });
    // Init alone does not start listening. The waiter stays blocked until an Accept tries to
    // create its instance.
    EXPECT_FALSE(waiter.FinishesWithin(30ms));
    IXpPipeConnection* connection = nullptr;
    // Creating the instance fails, so Accept returns ResultSystemError without ever listening.
    // WaitListening must be woken with that same code rather than left waiting for a listen that
    // never comes.
    EXPECT_EQ(listener->Accept(&connection), ResultSystemError);
    ASSERT_TRUE(waiter.Finishes()) << "must not hang";
    EXPECT_EQ(waiter.Get(), ResultSystemError);
    CloseHandle(other);
}

TEST(PipeListener, WaitListeningWakesWhenAbortedBeforeAnyAccept) {
    std::unique_ptr<IXpPipeListener> listener(Xp::NewPipeListener());
    ASSERT_EQ(listener->Init(UniquePipeName().c_str(), 0), ResultOk);
    Background<ResultCode> waiter([&] { return listener->WaitListening(); });
    EXPECT_FALSE(waiter.FinishesWithin(30ms));
    EXPECT_EQ(listener->Abort(), ResultOk);
    ASSERT_TRUE(waiter.Finishes());
    EXPECT_EQ(waiter.Get(), ResultAborted);
    IXpPipeConnection* connection = nullptr;
    // The abort stays in force after it has woken WaitListening, so a later Accept ends at once
    // with ResultAborted instead of waiting for a client.
    EXPECT_EQ(listener->Accept(&connection), ResultAborted) << "the abort waits for the Accept";
}

TEST(PipeListener, AcceptsOneClientPerCall) {
    PipePair first;
    ASSERT_TRUE(first.Connect(UniquePipeName()));
    std::unique_ptr<IXpPipeConnection> secondClient(Xp::NewPipeConnection());
    ASSERT_EQ(secondClient->Init(), ResultOk);
    std::unique_ptr<IXpPipeConnection> secondServer =
        zntest::AcceptWhileConnecting(*first.listener, *secondClient, first.name);
    ASSERT_NE(secondServer, nullptr);
    first.listener.reset();  // the connections outlive it

    // The clients write "one" and then "two", but the server ends read in the opposite order. Each
    // server end therefore receives only its own client's bytes, not bytes from a queue shared by
    // the listener.
    ASSERT_EQ(first.client->Write("one", 3, 1000), ResultOk);
    ASSERT_EQ(secondClient->Write("two", 3, 1000), ResultOk);
    char text[3];
    ASSERT_EQ(secondServer->Read(text, 3, 1000), ResultOk);
    EXPECT_EQ(std::string(text, 3), "two");
    ASSERT_EQ(first.server->Read(text, 3, 1000), ResultOk);
    EXPECT_EQ(std::string(text, 3), "one");
}

// Between two Accept calls, with every connection it handed out closed, the
// listener still holds an instance of its own: a client connects, and the
// next Accept (on another thread, as a server's accept threads come and go)
// hands that client out.
TEST(PipeListener, KeepsListeningBetweenAccepts) {
    PipePair pair;
    ASSERT_TRUE(pair.Connect(UniquePipeName()));
    pair.server.reset();
    // Both ends of the first connection are closed before any further Accept call.
    pair.client.reset();

    std::unique_ptr<IXpPipeConnection> client(Xp::NewPipeConnection());
    ASSERT_EQ(client->Init(), ResultOk);
    // Connect succeeds while no Accept is running. This only works if the listener prepared a
    // fresh instance when it handed out the previous one.
    ASSERT_EQ(client->Connect(pair.name.c_str(), false), ResultOk);

    IXpPipeConnection* accepted = nullptr;
    // The client is already connected, so this Accept returns it without waiting.
    ASSERT_EQ(pair.listener->Accept(&accepted), ResultOk);
    std::unique_ptr<IXpPipeConnection> server(accepted);
    ASSERT_EQ(client->Write("waited", 6, 1000), ResultOk);
    char text[6];
    ASSERT_EQ(server->Read(text, 6, 1000), ResultOk);
    EXPECT_EQ(std::string(text, 6), "waited");
}

// Clients of a running listener connect, however their connects fall between
// the listener's Accept calls; the server closes each connection before its
// next Accept.
TEST(PipeListener, EveryClientOfAServingListenerConnects) {
    // Thirty-two clients compete for one serving thread, which accepts connections one at a time.
    // Most clients therefore find every instance taken and depend on Connect waiting for a free
    // one.
    constexpr int kClients = 32;
    const std::string name = UniquePipeName();
    std::unique_ptr<IXpPipeListener> listener(Xp::NewPipeListener());
    ASSERT_EQ(listener->Init(name.c_str(), 0), ResultOk);
    Background<int> serving([&] {
        int served = 0;
        for (int i = 0; i < kClients; ++i) {
            IXpPipeConnection* accepted = nullptr;
            // The loop stops at the first failed Accept. A served count below kClients then shows
            // that the listener stopped handing out connections.
            if (listener->Accept(&accepted) != ResultOk) break;
            std::unique_ptr<IXpPipeConnection> server(accepted);
            char byte = 0;
            // A client counts as served only when its byte has been read and echoed back within 5
            // s each way.
            if (server->Read(&byte, 1, 5000) == ResultOk && server->Write(&byte, 1, 5000) == ResultOk) ++served;
        }
        return served;
    });
    // This makes sure the first instance exists before any client connects. A Connect that finds
    // no pipe at all fails at once instead of waiting.
    ASSERT_EQ(listener->WaitListening(), ResultOk);
    std::vector<std::unique_ptr<Background<ResultCode>>> clients;
    for (int i = 0; i < kClients; ++i) {
        // The name is captured by reference because it outlives every client. The index is
        // captured by value because the loop variable changes.
        clients.push_back(std::make_unique<Background<ResultCode>>([&name, i] {
            std::unique_ptr<IXpPipeConnection> client(Xp::NewPipeConnection());
            // ResultInternal marks a failed Init, so it cannot be confused with a code that comes
            // from Connect.
            if (client->Init() != ResultOk) return ResultInternal;
            const ResultCode connected = client->Connect(name.c_str(), false);
            if (connected != ResultOk) return connected;
            // Each client sends its own byte, for example client 3 sends 'd'. If the echo does not
            // match, connections have been crossed.
            const char byte = static_cast<char>('a' + i);
            char echo = 0;
            if (client->Write(&byte, 1, 5000) != ResultOk || client->Read(&echo, 1, 5000) != ResultOk) {
                return ResultIoError;
            }
            return echo == byte ? ResultOk : ResultIoError;
        }));
    }
    for (int i = 0; i < kClients; ++i) {
        ASSERT_TRUE(clients[i]->Finishes()) << "client " << i;
        EXPECT_EQ(clients[i]->Get(), ResultOk) << "client " << i;
    }
    ASSERT_TRUE(serving.Finishes());
    EXPECT_EQ(serving.Get(), kClients);
}

// A listener whose client arrives in the moment between the creation of the
// pipe instance and the start of the wait for it.
class EarlyClientListener : public XpPipeListenerWindows {
public:
    // The full pipe path that the hook opens, built with FullPipeName from the short name given to
    // Init.
    std::string fullName;
    // When true, the hook closes its client straight away, so that client comes and goes before
    // the listener's wait.
    bool closeAtOnce = false;
    // The early client's handle. INVALID_HANDLE_VALUE means the hook has not run yet.
    HANDLE client = INVALID_HANDLE_VALUE;

protected:
    void OnInstanceCreated() override {
        // After the first call the handle is no longer INVALID_HANDLE_VALUE, even if closeAtOnce
        // has already closed it. Instances created later therefore get no early client.
        if (client != INVALID_HANDLE_VALUE) return;  // only the first time
        // FILE_FLAG_OVERLAPPED lets the test read from this handle later with an OVERLAPPED
        // structure.
        client = CreateFileA(fullName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                             OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
        if (closeAtOnce) CloseHandle(client);
    }
};

TEST(PipeListener, AClientThatConnectedBeforeTheWaitIsAConnection) {
    const std::string name = UniquePipeName();
    EarlyClientListener listener;
    listener.fullName = FullPipeName(name);
    ASSERT_EQ(listener.Init(name.c_str(), 0), ResultOk);
    IXpPipeConnection* accepted = nullptr;
    // No other thread connects. The only client is the one the hook opened before the wait, and
    // Accept has to hand it out as an ordinary connection.
    ASSERT_EQ(listener.Accept(&accepted), ResultOk);
    ASSERT_NE(listener.client, INVALID_HANDLE_VALUE);
    std::unique_ptr<IXpPipeConnection> server(accepted);
    // WaitListening still reports ResultOk after an Accept whose client was already there,
    // although Accept never waited.
    EXPECT_EQ(listener.WaitListening(), ResultOk);

    ASSERT_EQ(server->Write("early", 5, 1000), ResultOk);
    char text[5] = {};
    DWORD read = 0;
    // The handle was opened overlapped, so the read needs an OVERLAPPED structure with an event. A
    // manual-reset event stays signalled for GetOverlappedResult.
    OVERLAPPED overlapped{};
    overlapped.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // The return value is not checked, because whether the read completes at once or stays
    // pending, GetOverlappedResult below waits for it and reports the byte count.
    ReadFile(listener.client, text, 5, nullptr, &overlapped);
    ASSERT_TRUE(GetOverlappedResult(listener.client, &overlapped, &read, TRUE));
    EXPECT_EQ(std::string(text, read), "early");
    CloseHandle(overlapped.hEvent);
    CloseHandle(listener.client);
}

TEST(PipeListener, AClientThatCameAndWentIsSkippedForTheNext) {
    const std::string name = UniquePipeName();
    EarlyClientListener listener;
    listener.fullName = FullPipeName(name);
    listener.closeAtOnce = true;
    ASSERT_EQ(listener.Init(name.c_str(), 0), ResultOk);
    IXpPipeConnection* accepted = nullptr;
    Background<ResultCode> accept([&] { return listener.Accept(&accepted); });
    ASSERT_EQ(listener.WaitListening(), ResultOk);
    // The instance of the client that came and went must not be handed out. Accept has to keep
    // waiting on a new instance.
    EXPECT_FALSE(accept.FinishesWithin(30ms)) << "waits for a client that stays";
    std::unique_ptr<IXpPipeConnection> client(Xp::NewPipeConnection());
    ASSERT_EQ(client->Init(), ResultOk);
    // This second client is the one the pending Accept must hand out.
    ASSERT_EQ(client->Connect(name.c_str(), false), ResultOk);
    ASSERT_TRUE(accept.Finishes());
    ASSERT_EQ(accept.Get(), ResultOk);
    std::unique_ptr<IXpPipeConnection> server(accepted);
    ASSERT_EQ(client->Write("stays", 5, 1000), ResultOk);
    char text[5];
    ASSERT_EQ(server->Read(text, 5, 1000), ResultOk);
}

std::string SidText(PSID sid) {
    char* text = nullptr;
    // If the conversion fails, "?" is returned, so the comparison fails with readable output.
    if (!ConvertSidToStringSidA(sid, &text)) return "?";
    std::string result = text;
    // ConvertSidToStringSidA allocates the string, and LocalFree releases it.
    LocalFree(text);
    return result;
}

std::string ProcessUserSid() {
    HANDLE token = nullptr;
    OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token);
    char buffer[256];
    DWORD size = 0;
    // The TOKEN_USER structure and the SID it points to both lie inside this stack buffer. The SID
    // is therefore converted to text before the function returns.
    GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size);
    CloseHandle(token);
    return SidText(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid);
}

TEST(PipeListener, ThePipeGrantsReadAndWriteToTheUserAndSystemOnly) {
    const std::string name = UniquePipeName();
    std::unique_ptr<IXpPipeListener> listener(Xp::NewPipeListener());
    ASSERT_EQ(listener->Init(name.c_str(), 0), ResultOk);
    IXpPipeConnection* accepted = nullptr;
    Background<ResultCode> accept([&] { return listener->Accept(&accepted); });
    ASSERT_EQ(listener->WaitListening(), ResultOk);
    // A plain, non-overlapped client handle is enough here. It is only used to read the pipe's
    // security descriptor.
    HANDLE client = CreateFileA(FullPipeName(name).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(client, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(accept.Finishes());
    std::unique_ptr<IXpPipeConnection> server(accepted);

    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // Only the DACL is requested. The DACL pointer points into the descriptor, which is freed with
    // LocalFree at the end.
    ASSERT_EQ(GetSecurityInfo(client, SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                              nullptr, &dacl, nullptr, &descriptor),
              DWORD{ERROR_SUCCESS});
    ASSERT_NE(dacl, nullptr);
    // Exactly two entries, in order: the process user, then the system account.
    ASSERT_EQ(dacl->AceCount, 2);
    // S-1-5-18 is the well-known SID of the LocalSystem account.
    const std::string expected[] = {ProcessUserSid(), "S-1-5-18"};
    for (WORD i = 0; i < dacl->AceCount; ++i) {
        ACCESS_ALLOWED_ACE* ace = nullptr;
        ASSERT_TRUE(GetAce(dacl, i, reinterpret_cast<void**>(&ace)));
        EXPECT_EQ(ace->Header.AceType, ACCESS_ALLOWED_ACE_TYPE);
        // The mask must equal read and write exactly. Any further right would make this comparison
        // fail.
        EXPECT_EQ(ace->Mask, DWORD{GENERIC_READ | GENERIC_WRITE});
        EXPECT_EQ(SidText(&ace->SidStart), expected[i]);
    }
    LocalFree(descriptor);
    CloseHandle(client);
}

}  // namespace
