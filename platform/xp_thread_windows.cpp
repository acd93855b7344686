/*
 * Runs an IXpThread on a Windows kernel thread whose handle the object owns. Start stores the
 * function and argument in the object and creates the thread suspended, passing the object's
 * address, which the static Trampoline casts back to call them. m_running records whether Wait
 * still has to block. SetName and the priority setters need a held handle, while SetAffinity
 * checks its list before looking for one. Close, which the destructor also runs, waits and then
 * releases the handle.
 */
#include "platform/xp_thread_windows.h"

#include "platform/thread_name.h"

namespace Znapi {
namespace {

constexpr int kAffinityBits = 32;

// The system's priorities by level 0..5.
constexpr int kPriorityByLevel[] = {
    THREAD_PRIORITY_LOWEST, THREAD_PRIORITY_BELOW_NORMAL, THREAD_PRIORITY_NORMAL,
    THREAD_PRIORITY_ABOVE_NORMAL, THREAD_PRIORITY_HIGHEST, THREAD_PRIORITY_TIME_CRITICAL,
};

// The mask of the processors listed, or 0 when the list is empty or names a
// processor outside 0..31 or outside the ones this process may use.
DWORD_PTR AffinityMask(const std::vector<int>& processors) {
    DWORD_PTR processMask = 0;
    DWORD_PTR systemMask = 0;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &processMask, &systemMask)) return 0;
    DWORD_PTR mask = 0;
    for (int index : processors) {
        // The unsigned cast turns negatives into huge values, so one test rejects both ends: -1
        // becomes 4294967295, and 32 equals the limit.
        if (static_cast<unsigned>(index) >= static_cast<unsigned>(kAffinityBits)) return 0;
        mask |= static_cast<DWORD_PTR>(1) << index;
    }
    // Example: a process mask of 0b0011 and the list {0, 2} give a mask of 0b0101, whose bit 2
    // lies outside the process mask, so the result is 0. An empty list also leaves 0.
    return (mask & ~processMask) == 0 ? mask : 0;
}

}  // namespace

XpThreadWindows::~XpThreadWindows() { Close(); }

ResultCode XpThreadWindows::Start(XpThreadFunction function, void* argument) {
    if (function == nullptr) return ResultInvalidArg;
    // A held handle, even of a thread that has ended, blocks a new Start until Close releases it.
    if (m_thread.IsValid()) return ResultAlreadyExists;
    m_function = function;
    m_argument = argument;
    m_running = false;
    // Created suspended so that the handle is stored before the function runs.
    m_thread.Reset(CreateThread(nullptr, 0, &XpThreadWindows::Trampoline, this,
                                CREATE_SUSPENDED, nullptr));
    if (!m_thread.IsValid()) return ResultSystemError;
    if (ResumeThread(m_thread.Get()) == static_cast<DWORD>(-1)) return ResultSystemError;
    // Set only after the resume succeeds; Wait blocks only while this is true.
    m_running = true;
    return ResultOk;
}

DWORD WINAPI XpThreadWindows::Trampoline(void* self) {
    const XpThreadWindows* thread = static_cast<const XpThreadWindows*>(self);
    thread->m_function(thread->m_argument);
    return 0;
}

ResultCode XpThreadWindows::SetAffinity(const std::vector<int>& processors) {
    const DWORD_PTR mask = AffinityMask(processors);
    if (mask == 0) return ResultInvalidArg;
    if (!m_thread.IsValid()) return ResultOk;
    return SetThreadAffinityMask(m_thread.Get(), mask) != 0 ? ResultOk : ResultSystemError;
}

ResultCode XpThreadWindows::SetName(const char* name) {
    if (!m_thread.IsValid()) return ResultNotInitialised;
    return NameThreadForDebugger(m_thread.Get(), name);
}

ResultCode XpThreadWindows::SetPriority(int /*policy*/, int priority) {
    if (!m_thread.IsValid()) return ResultNotInitialised;
    return ApplyPriority(priority);
}

ResultCode XpThreadWindows::SetPriorityLevel(int level) {
    if (!m_thread.IsValid()) return ResultNotInitialised;
    // The array holds six entries, so levels 0..5 pass and level 6 gives ResultInvalidArg.
    if (level < 0 || level >= static_cast<int>(sizeof kPriorityByLevel / sizeof kPriorityByLevel[0])) {
        return ResultInvalidArg;
    }
    return ApplyPriority(kPriorityByLevel[level]);
}

ResultCode XpThreadWindows::ApplyPriority(int priority) {
    return SetThreadPriority(m_thread.Get(), priority) ? ResultOk : ResultSystemError;
}

ResultCode XpThreadWindows::Wait() {
    if (!m_thread.IsValid()) return ResultNotInitialised;
    if (m_running) {
        WaitForSingleObject(m_thread.Get(), INFINITE);
        // A second Wait returns ResultOk at once.
        m_running = false;
    }
    return ResultOk;
}

void XpThreadWindows::Close() {
    if (!m_thread.IsValid()) return;
    // Close cannot report: a failed wait still lets the handle go.
    static_cast<void>(Wait());
    m_thread.Reset();
}

}  // namespace Znapi
