/*
 * Defines the process's single platform facade: it owns a log and a network object and hands out
 * new Windows implementations of every other platform interface. The facade is a static object of
 * the earliest library rank, reached through GetXp, so static objects of later ranks can log
 * through it while they are built.
 */
#include "platform/xp.h"

#include <new>

#include "platform/startup_ranks.h"
#include "platform/startup_step.h"
#include "platform/xp_async_io_ctl_windows.h"
#include "platform/xp_crit_sec_windows.h"
#include "platform/xp_driver_windows.h"
#include "platform/xp_event_windows.h"
#include "platform/xp_global_events_windows.h"
#include "platform/xp_log_windows.h"
#include "platform/xp_mutex_windows.h"
#include "platform/xp_network_windows.h"
#include "platform/xp_pipe_connection_windows.h"
#include "platform/xp_pipe_listener_windows.h"
#include "platform/xp_thread_windows.h"

namespace Znapi {

// The nothrow allocations may give null; the delegated constructor accepts that, and LogOutput
// skips a missing log.
Xp::Xp() : Xp(new (std::nothrow) XpLogWindows, new (std::nothrow) XpNetworkWindows) {}

Xp::Xp(IXpLog* log, IXpNetwork* network) : m_log(log), m_network(network) {}

Xp::~Xp() {
    // The log goes first; members would go in the reverse order.
    m_log.reset();
    m_network.reset();
}

IXpCritSec* Xp::NewCritSec() { return new (std::nothrow) XpCritSecWindows; }
IXpDriver* Xp::NewDriver(const DriverClassDesc& driverClass) {
    return new (std::nothrow) XpDriverWindows(driverClass);
}
// Goes through Create because a request also needs its two events before it can be used.
IXpAsyncIoCtl* Xp::NewAsyncIoCtl() { return XpAsyncIoCtlWindows::Create(); }
IXpEvent* Xp::NewEvent() { return new (std::nothrow) XpEventWindows; }
IXpGlobalEvents* Xp::NewGlobalEvents() { return new (std::nothrow) XpGlobalEventsWindows; }
IXpMutex* Xp::NewMutex() { return new (std::nothrow) XpMutexWindows; }
IXpPipeConnection* Xp::NewPipeConnection() { return new (std::nothrow) XpPipeConnectionWindows; }
IXpPipeListener* Xp::NewPipeListener() { return new (std::nothrow) XpPipeListenerWindows; }
IXpThread* Xp::NewThread() { return new (std::nothrow) XpThreadWindows; }

void Xp::LogOutput(const char* text) {
    if (m_log != nullptr) m_log->Output(text);
}

namespace {
// Built before the library's other static objects, which may use the facade
// from their constructors, and so destroyed after them.
Xp g_xp ZN_STARTUP_RANK(ZN_RANK_PLATFORM_FACADE);
// Tells a test observer that the facade is built, and at exit that it is about to go.
const StartupStep g_xpBuilt ZN_STARTUP_RANK(ZN_RANK_PLATFORM_FACADE)("platform facade");
}  // namespace

Xp* GetXp() { return &g_xp; }

}  // namespace Znapi
