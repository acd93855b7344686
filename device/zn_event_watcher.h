// Delivers device and service events to the callbacks that users register.
// ZnEventWatcher keeps the callbacks and their lock; a derived watcher
// gathers the events and hands each to Dispatch.
#pragma once

#include <cstdint>
#include <list>
#include <memory>

#include "platform/result_code.h"
#include "platform/xp_mutex.h"
#include "platform/zn_event_args.h"

namespace Znapi {

// Called with the event's type and a copy of its record whose Context is the
// one given at registration.
using ZnEventCallback = void (*)(int eventType, ZnEventArgs* args);

// One registration. Its fields do not change while it is listed.
struct ZnEventSubscription {
    int eventMask;            // the event types (bits) wanted
    void* context;            // handed back in every call
    ZnEventCallback callback; // none: the entry is skipped
};

class ZnEventWatcher {
public:
    ZnEventWatcher();
    virtual ~ZnEventWatcher();
    ZnEventWatcher(const ZnEventWatcher&) = delete;
    ZnEventWatcher& operator=(const ZnEventWatcher&) = delete;

    virtual int Kind() = 0;
    [[nodiscard]] virtual ResultCode Start() = 0;
    virtual void Stop() = 0;

    // Adds a callback behind the others; *id names it for RemoveCallback.
    // Callbacks may add and remove callbacks, their own included: an entry
    // added during an event is called from the next one on, a removed one
    // is not called again.
    [[nodiscard]] ResultCode AddCallback(const ZnEventSubscription& subscription, uint32_t* id);
    // ResultNotFound for an id not listed.
    [[nodiscard]] ResultCode RemoveCallback(uint32_t id);

protected:
    // Calls, in registration order, every callback whose mask has a bit of
    // eventType, with the watcher lock held: callbacks run one at a time.
    void Dispatch(int eventType, const ZnEventArgs& args);

private:
    struct Entry {
        ZnEventSubscription subscription;
        uint32_t id;      // ids grow in registration order
        bool listed;
    };

    std::unique_ptr<IXpMutex> m_mutex;
    std::list<Entry> m_entries;
    uint32_t m_lastId = 0;
    // While a dispatch walks the list, removed entries stay in it, unlisted,
    // so that its place in the list stays valid.
    int m_dispatching = 0;
};

}  // namespace Znapi
