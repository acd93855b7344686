/*
 * Gives each test its own pipe name and builds a connected listener, server end and client.
 * AcceptWhileConnecting runs the listener's Accept on a background thread while the client
 * connects on this one. PipePair::Connect initialises both ends and then hands them to it.
 */
#include "tests/platform/pipe_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/platform/wait_helpers.h"
#include "platform/win32.h"

namespace zntest {

std::string UniquePipeName(const char* suffix) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("zn_") + (test != nullptr ? test->name() : "pipe");
    // The test part is cut to 60 characters before the suffix and process id are added, so a long
    // test name still leaves room for them; test "Reads" with suffix "_b" in process 42 gives
    // "zn_Reads_b_42".
    name = name.substr(0, 60) + suffix + "_" + std::to_string(GetCurrentProcessId());
    // A parameterised test's name holds a path separator, which no pipe's may.
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

std::string FullPipeName(const std::string& name) { return "\\\\.\\pipe\\" + name; }

std::unique_ptr<Znapi::IXpPipeConnection> AcceptWhileConnecting(Znapi::IXpPipeListener& listener,
                                                                Znapi::IXpPipeConnection& client,
                                                                const std::string& name) {
    // Held apart from this frame: an Accept that hangs outlives it.
    auto accepted = std::make_shared<Znapi::IXpPipeConnection*>(nullptr);
    Znapi::IXpPipeListener* acceptor = &listener;
    Background<Znapi::ResultCode> accept(
        [acceptor, accepted] { return acceptor->Accept(accepted.get()); });
    // Connect is only tried once WaitListening has reported on the listener, and both run while
    // Accept is already waiting on the other thread.
    EXPECT_EQ(listener.WaitListening(), Znapi::ResultOk);
    EXPECT_EQ(client.Connect(name.c_str(), false), Znapi::ResultOk);
    if (!accept.Finishes()) {
        ADD_FAILURE() << "Accept did not return";
        return nullptr;
    }
    EXPECT_EQ(accept.Get(), Znapi::ResultOk);
    // The caller takes ownership of whatever pointer Accept stored in the shared slot; if it
    // stored none, the result is null.
    return std::unique_ptr<Znapi::IXpPipeConnection>(*accepted);
}

bool PipePair::Connect(const std::string& pipeName) {
    name = pipeName;
    listener.reset(Znapi::Xp::NewPipeListener());
    client.reset(Znapi::Xp::NewPipeConnection());
    EXPECT_EQ(listener->Init(name.c_str(), 0), Znapi::ResultOk);
    EXPECT_EQ(client->Init(), Znapi::ResultOk);
    server = AcceptWhileConnecting(*listener, *client, name);
    return server != nullptr;
}

}  // namespace zntest
