/*
 * Wraps a Windows critical section that exists only between Init and Close; m_initialised guards
 * every call, so Lock and Unlock before Init return an error and a repeated Init or Close does
 * nothing.
 */
#include "platform/xp_crit_sec_windows.h"

namespace Znapi {

XpCritSecWindows::~XpCritSecWindows() { Close(); }

ResultCode XpCritSecWindows::Init() {
    if (!m_initialised) {
        InitializeCriticalSection(&m_section);
        m_initialised = true;
    }
    return ResultOk;
}

ResultCode XpCritSecWindows::Lock() {
    if (!m_initialised) return ResultNotInitialised;
    EnterCriticalSection(&m_section);
    return ResultOk;
}

ResultCode XpCritSecWindows::Unlock() {
    if (!m_initialised) return ResultNotInitialised;
    LeaveCriticalSection(&m_section);
    return ResultOk;
}

void XpCritSecWindows::Close() {
    if (m_initialised) {
        DeleteCriticalSection(&m_section);
        m_initialised = false;
    }
}

}  // namespace Znapi
