#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/xp.h"
#include "platform/xp_crit_sec_windows.h"
#include "platform/xp_event_windows.h"
#include "platform/xp_mutex_windows.h"
#include "platform/xp_network_windows.h"
#include "platform/xp_thread_windows.h"
#include "tests/support/debug_output_watch.h"

namespace {

using namespace Znapi;

// GetXp returns the same non-null pointer on each call.
TEST(Xp, IsOneObjectForTheProcess) {
    ASSERT_NE(GetXp(), nullptr);
    EXPECT_EQ(GetXp(), GetXp());
}

// Each factory call returns a new object of the Windows type. None of these objects is initialised
// yet, so their operations report ResultNotInitialised.
TEST(Xp, FactoriesHandOutNewEmptyWindowsObjects) {
    std::unique_ptr<IXpThread> first(Xp::NewThread());
    std::unique_ptr<IXpThread> second(GetXp()->NewThread());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first.get(), second.get());
    EXPECT_NE(dynamic_cast<XpThreadWindows*>(first.get()), nullptr);
    // Deleting the first thread object must leave the second one unaffected.
    first.reset();
    EXPECT_EQ(second->Wait(), ResultNotInitialised) << "the other object is untouched";

    std::unique_ptr<IXpCritSec> section(Xp::NewCritSec());
    std::unique_ptr<IXpEvent> event(Xp::NewEvent());
    std::unique_ptr<IXpMutex> mutex(Xp::NewMutex());
    EXPECT_NE(dynamic_cast<XpCritSecWindows*>(section.get()), nullptr);
    EXPECT_NE(dynamic_cast<XpEventWindows*>(event.get()), nullptr);
    EXPECT_NE(dynamic_cast<XpMutexWindows*>(mutex.get()), nullptr);
    EXPECT_EQ(section->Lock(), ResultNotInitialised);
    EXPECT_EQ(event->Set(), ResultNotInitialised);
    EXPECT_EQ(mutex->Lock(), ResultNotInitialised);
}

// Stand-ins that record their destruction and the lines they are given.
std::vector<std::string> g_events;

// A log whose only effects are recording each Output line and recording its own deletion in
// g_events. The other members return fixed values.
class RecordingLog : public IXpLog {
public:
    ~RecordingLog() override { g_events.push_back("log deleted"); }
    ResultCode Log(int, int, const char*, int, const char*, va_list) override { return ResultOk; }
    void Output(const char* text) override { g_events.push_back(std::string("output ") + text); }
    ResultCode SetSourceName(const char*, int) override { return ResultOk; }
    int ReportEvent(int, int, const char**) override { return 0; }
    void Flush() override {}
};

// The real network object, with its deletion recorded so that the test can see when the facade
// deletes it.
class RecordingNetwork : public XpNetworkWindows {
public:
    ~RecordingNetwork() override { g_events.push_back("network deleted"); }
};

TEST(Xp, PassesOutputToItsLogAndDeletesTheLogFirst) {
    g_events.clear();
    {
        // Xp takes ownership of both objects; the deletions recorded as it leaves scope show this.
        Xp xp(new RecordingLog, new RecordingNetwork);
        xp.LogOutput("one line\n");
    }
    // The output arrives at the log, and the log is deleted before the network object.
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"output one line\n", "log deleted", "network deleted"}));
}

TEST(Xp, WithoutALogOutputIsDropped) {
    // Watches what is written to the debugger, to show that output with no log is not sent there
    // either.
    zntest::DebugOutputWatch watch;
    Xp xp(nullptr, new RecordingNetwork);
    xp.LogOutput("nowhere\n");
    EXPECT_TRUE(watch.Seen().empty()) << "no log, so nothing reaches the debugger";
}

TEST(XpNetwork, LooksUpTheNewerRouteFunctionsAtConstruction) {
    XpNetworkWindows network;
    // The system here has GetBestRoute2; whether it has ResolveIpNetEntry2
    // depends on its version, and neither lookup may fail the construction.
    EXPECT_TRUE(network.HasGetBestRoute2());
    // GetModuleHandleA only finds a module that is already loaded; it does not load one.
    const HMODULE ipHelper = GetModuleHandleA("IPHLPAPI.DLL");
    ASSERT_NE(ipHelper, nullptr) << "loaded while the object lives";
    // The flag must agree with whether the loaded IP helper module actually exports the function.
    EXPECT_EQ(network.HasResolveIpNetEntry2(),
              GetProcAddress(ipHelper, "ResolveIpNetEntry2") != nullptr);
}

}  // namespace
