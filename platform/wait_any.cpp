#include "platform/wait_any.h"

#include <algorithm>

#include "platform/scoped_handle.h"

namespace Znapi {
namespace {

// The lowest signalled position, looking without waiting; false when none.
bool FindSignalled(const std::vector<HANDLE>& handles, size_t* position, bool* failed) {
    for (size_t first = 0; first < handles.size(); first += MAXIMUM_WAIT_OBJECTS) {
        const DWORD count =
            static_cast<DWORD>(std::min<size_t>(MAXIMUM_WAIT_OBJECTS, handles.size() - first));
        const DWORD result = WaitForMultipleObjects(count, &handles[first], FALSE, 0);
        if (result < WAIT_OBJECT_0 + count) {
            *position = first + (result - WAIT_OBJECT_0);
            return true;
        }
        if (result != WAIT_TIMEOUT) {
            *failed = true;
            return false;
        }
    }
    return false;
}

VOID CALLBACK SignalAny(void* anySignalled, BOOLEAN /*timedOut*/) {
    SetEvent(static_cast<HANDLE>(anySignalled));
}

// More handles than one wait holds: the thread pool watches each of them and
// sets one shared event, after which the handles are looked at in order.
bool WaitForManyHandles(const std::vector<HANDLE>& handles, size_t* position) {
    KernelHandle anySignalled(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    if (!anySignalled.IsValid()) return false;
    std::vector<HANDLE> waits;
    waits.reserve(handles.size());
    bool registered = true;
    for (HANDLE handle : handles) {
        HANDLE wait = nullptr;
        if (!RegisterWaitForSingleObject(&wait, handle, &SignalAny, anySignalled.Get(), INFINITE,
                                         WT_EXECUTEONLYONCE)) {
            registered = false;
            break;
        }
        waits.push_back(wait);
    }
    bool found = false;
    bool failed = !registered;
    while (registered && !found && !failed) {
        if (WaitForSingleObject(anySignalled.Get(), INFINITE) != WAIT_OBJECT_0) {
            failed = true;
            break;
        }
        // Reset before looking: a handle signalled from now on sets it again.
        ResetEvent(anySignalled.Get());
        found = FindSignalled(handles, position, &failed);
    }
    // Waits for running callbacks, so that none touches the event after this.
    for (HANDLE wait : waits) UnregisterWaitEx(wait, INVALID_HANDLE_VALUE);
    return found;
}

}  // namespace

bool WaitForAnyHandle(const std::vector<HANDLE>& handles, size_t* position) {
    if (handles.empty()) return false;
    if (handles.size() > MAXIMUM_WAIT_OBJECTS) return WaitForManyHandles(handles, position);
    const DWORD count = static_cast<DWORD>(handles.size());
    const DWORD result = WaitForMultipleObjects(count, handles.data(), FALSE, INFINITE);
    if (result >= WAIT_OBJECT_0 + count) return false;
    *position = result - WAIT_OBJECT_0;
    return true;
}

}  // namespace Znapi
