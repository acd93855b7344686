/*
 * Keeps a list of event subscriptions behind one mutex, giving each a growing id and calling the
 * matching ones for each event. Dispatch counts itself in m_dispatching while it walks the list.
 * While that count is above zero, RemoveCallback only unlists an entry, and the dispatch that
 * brings the count back to zero erases the unlisted entries, so a removal never invalidates the
 * walk.
 */
#include "device/zn_event_watcher.h"

#include <new>

#include "platform/xp.h"
#include "platform/xp_mutex_hold.h"

namespace Znapi {

ZnEventWatcher::ZnEventWatcher() : m_mutex(Xp::NewMutex()) {
    // A mutex that fails to create is dropped, so later calls see no mutex and answer
    // ResultNotInitialised.
    if (m_mutex && m_mutex->Create() != ResultOk) m_mutex.reset();
}

ZnEventWatcher::~ZnEventWatcher() {
    m_entries.clear();
    m_mutex.reset();
}

ResultCode ZnEventWatcher::AddCallback(const ZnEventSubscription& subscription, uint32_t* id) {
    if (id == nullptr) return ResultInvalidArg;
    XpMutexHold hold(m_mutex.get());
    if (!hold.Held()) return m_mutex ? ResultAccessFailed : ResultNotInitialised;
    try {
        // The entry takes the next id before m_lastId moves, so a failed push_back leaves the
        // counter unchanged and no id is skipped.
        m_entries.push_back(Entry{subscription, m_lastId + 1, true});
    } catch (const std::bad_alloc&) {
        return ResultOutOfMemory;
    }
    *id = ++m_lastId;
    return ResultOk;
}

ResultCode ZnEventWatcher::RemoveCallback(uint32_t id) {
    XpMutexHold hold(m_mutex.get());
    if (!hold.Held()) return m_mutex ? ResultAccessFailed : ResultNotInitialised;
    for (auto entry = m_entries.begin(); entry != m_entries.end(); ++entry) {
        if (entry->id != id || !entry->listed) continue;
        entry->listed = false;
        if (m_dispatching == 0) m_entries.erase(entry);
        return ResultOk;
    }
    return ResultNotFound;
}

void ZnEventWatcher::Dispatch(int eventType, const ZnEventArgs& args) {
    ZnEventArgs copy = args;
    XpMutexHold hold(m_mutex.get());
    if (!hold.Held()) return;
    // Entries added by a callback of this event wait for the next one.
    const uint32_t newest = m_lastId;
    ++m_dispatching;
    for (const Entry& entry : m_entries) {
        const ZnEventSubscription& subscription = entry.subscription;
        if (!entry.listed || entry.id > newest || (subscription.eventMask & eventType) == 0 ||
            subscription.callback == nullptr) {
            continue;
        }
        copy.Context = subscription.context;
        subscription.callback(eventType, &copy);
    }
    if (--m_dispatching == 0) m_entries.remove_if([](const Entry& entry) { return !entry.listed; });
}

}  // namespace Znapi
