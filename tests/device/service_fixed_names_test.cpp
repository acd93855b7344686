// The library's own names: the service's request pipe and the global event
// watcher built at start-up. The request pipe's name is one for the whole
// machine, so these tests take turns.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "device/global_event_watcher.h"
#include "device/zne_svc_client.h"
#include "platform/win32.h"
#include "tests/device/service_stand_in.h"
#include "tests/device/watcher_fakes.h"

namespace {

using namespace Znapi;
using zntest::CallLog;

// What an ordinary static object of the program finds of the global watcher
// while it is itself being built.
struct SeenAtStartUp {
    int kind = 0;
    bool connected = true;
    SeenAtStartUp() {
        ZnGlobalEventWatcher& watcher = GetGlobalEventWatcher();
        kind = watcher.Kind();
        connected = watcher.ServiceClient() == nullptr || watcher.ServiceClient()->IsConnected();
    }
};

const SeenAtStartUp seenAtStartUp;

BOOL CALLBACK CountOwnWindows(HWND window, LPARAM context) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == GetCurrentProcessId()) ++*reinterpret_cast<int*>(context);
    return TRUE;
}

TEST(GlobalEventWatcherAtStartUp, IsBuiltBeforeTheProgramsStaticObjectsAndNotStarted) {
    EXPECT_EQ(seenAtStartUp.kind, 2);
    EXPECT_FALSE(seenAtStartUp.connected);
    EXPECT_FALSE(GetGlobalEventWatcher().ServiceClient()->IsConnected());
    int windows = 0;
    EnumWindows(CountOwnWindows, reinterpret_cast<LPARAM>(&windows));
    EXPECT_EQ(windows, 0) << "no window of the device monitor";
}

TEST(ServicePipeName, TheClientSpeaksToTheServiceOnItsPipe) {
    zntest::ServiceStandIn service(kZneRequestPipeName);
    ASSERT_TRUE(service.Start());
    ZneSvcClient client;
    ASSERT_EQ(client.Connect(), ResultOk);
    ASSERT_EQ(client.EnableEvents(3), ResultOk);
    EXPECT_TRUE(service.WaitEventPipeConnected());
    EXPECT_EQ(service.EventConnections(), 1);
    EXPECT_EQ(client.Disconnect(), ResultOk);
}

TEST(GlobalEventWatcherRun, DeliversTheServicesEvents) {
    zntest::ServiceStandIn service(kZneRequestPipeName);
    ASSERT_TRUE(service.Start());
    ZnGlobalEventWatcher& watcher = GetGlobalEventWatcher();
    CallLog log;
    CallLog::Subscriber subscriber{&log, "service", {}};
    const uint32_t id = zntest::Subscribe(watcher, 2, &subscriber);
    ASSERT_EQ(watcher.Start(), ResultOk);
    ASSERT_TRUE(service.WaitEventPipeConnected());
    ASSERT_TRUE(service.SendEvent(zntest::EventMessage(0x5E5E, 2)));
    ASSERT_TRUE(log.WaitForCalls(1));
    EXPECT_EQ(log.Calls()[0].serial, 0x5E5Eu);
    EXPECT_EQ(log.Calls()[0].kind, kZnEventKindService);
    watcher.Stop();
    EXPECT_EQ(watcher.RemoveCallback(id), ResultOk);
    EXPECT_EQ(watcher.ServiceClient()->Disconnect(), ResultOk);
}

}  // namespace
