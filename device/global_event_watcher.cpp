#include "device/global_event_watcher.h"

#include <memory>
#include <new>
#include <vector>

#include "platform/interface.h"
#include "platform/startup_ranks.h"
#include "platform/startup_step.h"
#include "platform/xp.h"

namespace Znapi {

// The platform's device monitor and a client of the local service, neither
// started nor connected.
ZnGlobalEventWatcher::ZnGlobalEventWatcher()
    : ZnGlobalEventWatcher(std::unique_ptr<IXpGlobalEvents>(Xp::NewGlobalEvents()),
                           std::unique_ptr<ZneSvcClient>(new (std::nothrow) ZneSvcClient)) {}

namespace {

// Objects the library hands to this list are deleted at exit, before the
// watcher goes.
class OwnedObjects {
public:
    OwnedObjects() : m_mutex(Xp::NewMutex()) {
        if (m_mutex && m_mutex->Create() != ResultOk) m_mutex.reset();
    }
    ~OwnedObjects() {
        m_objects.clear();
        m_mutex.reset();
    }
    OwnedObjects(const OwnedObjects&) = delete;
    OwnedObjects& operator=(const OwnedObjects&) = delete;

private:
    std::unique_ptr<IXpMutex> m_mutex;
    std::vector<std::unique_ptr<IInterface>> m_objects;
};

// Members are built in this order and destroyed in the reverse one.
struct GlobalEvents {
    ZnGlobalEventWatcher watcher;
    OwnedObjects owned;
};

GlobalEvents g_globalEvents ZN_STARTUP_RANK(ZN_RANK_GLOBAL_EVENT_WATCHER);
const StartupStep g_globalEventsBuilt ZN_STARTUP_RANK(ZN_RANK_GLOBAL_EVENT_WATCHER)(
    "global event watcher");

}  // namespace

ZnGlobalEventWatcher& GetGlobalEventWatcher() { return g_globalEvents.watcher; }

}  // namespace Znapi
