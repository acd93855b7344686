#include "platform/xp_mutex_windows.h"

namespace Znapi {

ResultCode XpMutexWindows::Create() {
    if (m_created) return ResultAlreadyExists;
    m_mutex.Reset(CreateMutexA(nullptr, FALSE, nullptr));
    if (!m_mutex.IsValid()) return ResultNoResources;
    m_created = true;
    return ResultOk;
}

ResultCode XpMutexWindows::Lock() {
    if (!m_created) return ResultNotInitialised;
    switch (WaitForSingleObject(m_mutex.Get(), INFINITE)) {
        case WAIT_OBJECT_0:
            return ResultOk;
        case WAIT_ABANDONED:
            // The previous owner ended without unlocking and this thread now
            // owns the mutex. The caller is told it failed and will not
            // unlock, so give the mutex back rather than block everyone else.
            ReleaseMutex(m_mutex.Get());
            return ResultAccessFailed;
        default:
            return ResultAccessFailed;
    }
}

ResultCode XpMutexWindows::Unlock() {
    if (!m_created) return ResultNotInitialised;
    return ReleaseMutex(m_mutex.Get()) ? ResultOk : ResultUnlockFailed;
}

void XpMutexWindows::Close() {
    if (m_created) {
        m_mutex.Reset();
        m_created = false;
    }
}

}  // namespace Znapi
