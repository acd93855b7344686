// Who is at the other end of a pipe, and whether it is still there.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/win32.h"
#include "platform/xp.h"
#include "tests/platform/pipe_test_support.h"
#include "tests/platform/wait_helpers.h"
#include "tests/support/child_process.h"

namespace {

using namespace Znapi;

// Connects to the pipe named by the argument and stays until the server
// closes its end.
ZN_CHILD_SCENARIO(pipe_peer_client) {
    if (arguments.size() != 1) return 90;
    const std::string name(arguments[0].begin(), arguments[0].end());
    std::unique_ptr<IXpPipeConnection> client(Xp::NewPipeConnection());
    if (client->Init() != ResultOk || client->Connect(name.c_str(), false) != ResultOk) return 2;
    char byte = 0;
    static_cast<void>(client->Read(&byte, 1, 20000));
    return 0;
}

TEST(PipePeer, BothEndsInThisProcessNameIt) {
    zntest::PipePair pair;
    ASSERT_TRUE(pair.Connect(zntest::UniquePipeName()));
    uint32_t server = 0, client = 0;
    ASSERT_EQ(pair.client->PeerProcessId(&server), ResultOk);
    ASSERT_EQ(pair.server->PeerProcessId(&client), ResultOk);
    EXPECT_EQ(server, GetCurrentProcessId());
    EXPECT_EQ(client, GetCurrentProcessId());
    EXPECT_EQ(pair.client->PeerProcessId(nullptr), ResultInvalidArg);
    pair.client->Close();
    EXPECT_EQ(pair.client->PeerProcessId(&server), ResultNotInitialised);
}

TEST(PipePeer, AServerEndNamesTheClientsProcess) {
    const std::string name = zntest::UniquePipeName();
    std::unique_ptr<IXpPipeListener> listener(Xp::NewPipeListener());
    ASSERT_EQ(listener->Init(name.c_str(), 0), ResultOk);
    IXpPipeConnection* accepted = nullptr;
    zntest::Background<ResultCode> accept([&] { return listener->Accept(&accepted); });
    zntest::ChildProcess child;
    ASSERT_TRUE(zntest::StartChildScenario(&child, "pipe_peer_client",
                                           {std::wstring(name.begin(), name.end())}));
    ASSERT_TRUE(accept.FinishesWithin(std::chrono::seconds(30)));
    ASSERT_EQ(accept.Get(), ResultOk);
    std::unique_ptr<IXpPipeConnection> server(accepted);
    uint32_t client = 0;
    ASSERT_EQ(server->PeerProcessId(&client), ResultOk);
    EXPECT_EQ(client, child.ProcessId());
    server->Close();
    EXPECT_EQ(child.Wait().exitCode, 0u);
}

struct BreakCase {
    const char* name;
    bool closeServer;  // else the client closes
};

// Either end learns that the other has gone, without reading, also while
// bytes that it wrote last wait: a read that waits meanwhile on another
// thread still gets its bytes, and so does a read after the end.
TEST(PipePeer, AnEndIsBrokenOnceTheOtherHasClosed) {
    const BreakCase cases[] = {{"the server closes", true}, {"the client closes", false}};
    for (const BreakCase& c : cases) {
        SCOPED_TRACE(c.name);
        zntest::PipePair pair;
        ASSERT_TRUE(pair.Connect(zntest::UniquePipeName()));
        IXpPipeConnection& closing = c.closeServer ? *pair.server : *pair.client;
        IXpPipeConnection& staying = c.closeServer ? *pair.client : *pair.server;
        EXPECT_FALSE(staying.IsBroken());

        char byte = 0;
        zntest::Background<ResultCode> read([&] { return staying.Read(&byte, 1, 20000); });
        EXPECT_FALSE(read.FinishesWithin(std::chrono::milliseconds(20)));
        EXPECT_FALSE(staying.IsBroken()) << "a read in progress is no break";
        ASSERT_EQ(closing.Write("x", 1, 1000), ResultOk);
        ASSERT_TRUE(read.Finishes());
        EXPECT_EQ(read.Get(), ResultOk);
        EXPECT_EQ(byte, 'x');

        ASSERT_EQ(closing.Write("y", 1, 1000), ResultOk);
        closing.Close();
        EXPECT_TRUE(closing.IsBroken());
        EXPECT_TRUE(staying.IsBroken()) << "while what it wrote waits unread";
        ASSERT_EQ(staying.Read(&byte, 1, 1000), ResultOk) << "and that is not lost";
        EXPECT_EQ(byte, 'y');
        EXPECT_TRUE(staying.IsBroken());
    }
}

}  // namespace
