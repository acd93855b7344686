// Who is at the other end of a pipe.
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

}  // namespace
