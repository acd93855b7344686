// The process-wide platform facade: it owns the log and the network object
// and creates every other platform object. Created objects are empty (not yet
// created, opened or started) and belong to the caller, who deletes them
// through their interface. A factory returns null only when memory runs out.
#pragma once

#include <memory>

#include "platform/driver_class_desc.h"
#include "platform/xp_async_io_ctl.h"
#include "platform/xp_crit_sec.h"
#include "platform/xp_driver.h"
#include "platform/xp_event.h"
#include "platform/xp_global_events.h"
#include "platform/xp_log.h"
#include "platform/xp_mutex.h"
#include "platform/xp_network.h"
#include "platform/xp_pipe_connection.h"
#include "platform/xp_pipe_listener.h"
#include "platform/xp_thread.h"

namespace Znapi {

class Xp {
public:
    // Creates the Windows log and network object.
    Xp();
    // Takes ownership of both (either may be null).
    Xp(IXpLog* log, IXpNetwork* network);
    // Deletes the log, then the network object.
    virtual ~Xp();
    Xp(const Xp&) = delete;
    Xp& operator=(const Xp&) = delete;

    static IXpCritSec* NewCritSec();
    static IXpDriver* NewDriver(const DriverClassDesc& driverClass);
    // A request for IXpDriver::AsyncIoCtl, ready to use; null when its events
    // cannot be created either.
    static IXpAsyncIoCtl* NewAsyncIoCtl();
    static IXpEvent* NewEvent();
    // The device arrival and removal monitor.
    static IXpGlobalEvents* NewGlobalEvents();
    static IXpMutex* NewMutex();
    static IXpPipeConnection* NewPipeConnection();
    static IXpPipeListener* NewPipeListener();
    static IXpThread* NewThread();

    // One line for the debugger output, passed unchanged to the log.
    void LogOutput(const char* text);

private:
    std::unique_ptr<IXpLog> m_log;
    std::unique_ptr<IXpNetwork> m_network;
};

// The one facade of the process, built before the library's other static
// objects and destroyed after them.
Xp* GetXp();

}  // namespace Znapi
