/*
 * Wraps one unnamed Win32 event in a KernelHandle. Set, Reset and both waits return
 * ResultNotInitialised until Create succeeds, and Create refuses to replace an event that already
 * exists.
 */
#include "platform/xp_event_windows.h"

namespace Znapi {

ResultCode XpEventWindows::Create(bool manualReset) {
    if (m_event.IsValid()) return ResultAlreadyExists;
    // FALSE starts the event not signalled.
    m_event.Reset(CreateEventA(nullptr, manualReset, FALSE, nullptr));
    return m_event.IsValid() ? ResultOk : ResultSystemError;
}

ResultCode XpEventWindows::Set() {
    if (!m_event.IsValid()) return ResultNotInitialised;
    return SetEvent(m_event.Get()) ? ResultOk : ResultSystemError;
}

ResultCode XpEventWindows::Reset() {
    if (!m_event.IsValid()) return ResultNotInitialised;
    return ResetEvent(m_event.Get()) ? ResultOk : ResultSystemError;
}

ResultCode XpEventWindows::Wait() { return WaitFor(INFINITE); }

ResultCode XpEventWindows::Wait(int milliseconds) {
    // A negative count wraps to a large DWORD: -1 becomes 0xFFFFFFFF, which is INFINITE, so it
    // waits without limit.
    return WaitFor(static_cast<DWORD>(milliseconds));
}

ResultCode XpEventWindows::WaitFor(DWORD milliseconds) {
    if (!m_event.IsValid()) return ResultNotInitialised;
    switch (WaitForSingleObject(m_event.Get(), milliseconds)) {
        case WAIT_OBJECT_0:
        case WAIT_ABANDONED:
            return ResultOk;
        case WAIT_TIMEOUT:
            return ResultTimeout;
        default:
            return ResultSystemError;
    }
}

// Resetting the handle puts the object back in its uncreated state, so a later Create succeeds
// again.
void XpEventWindows::Close() { m_event.Reset(); }

}  // namespace Znapi
