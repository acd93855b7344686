/*
 * Tests the thread objects: starting a function with its argument, waiting, restarting after
 * Close, priority levels, affinity lists and thread names. Probe holds two manual-reset events.
 * The started thread sets started once it runs, then waits up to 10 s on release before it records
 * its own priority, so a test can change a running thread's settings and read their effect
 * afterwards. ProbeThread sets release before it destroys the thread object, so a test that stops
 * early does not leave the thread waiting. Priority and affinity are read back through Win32 calls
 * on the recorded thread id, and naming is watched with a vectored exception handler.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <string>

#include "platform/thread_name.h"
#include "platform/xp.h"
#include "platform/win32.h"

namespace {

using namespace Znapi;

// What a started thread saw; the thread waits for `release` before it reads
// its own priority and ends.
struct Probe {
    // Both events are created manual-reset in the constructor, so one Set satisfies every later
    // Wait.
    std::unique_ptr<IXpEvent> started{Xp::NewEvent()};
    std::unique_ptr<IXpEvent> release{Xp::NewEvent()};
    std::atomic<int> runs{0};
    // -99 marks a priority that has not been read yet.
    std::atomic<int> priority{-99};
    std::atomic<DWORD> threadId{0};
    Probe() {
        started->Create(true);
        release->Create(true);
    }
};

void* RunProbe(void* argument);

// A probe with its thread object; the thread is released and waited for
// however the test ends.
struct ProbeThread {
    Probe probe;
    std::unique_ptr<IXpThread> thread{Xp::NewThread()};
    ~ProbeThread() {
        // release is set first so that the thread, which waits on it, can return while the thread
        // object is destroyed.
        probe.release->Set();
        thread.reset();
    }
    // Starts the thread and waits until it runs.
    bool Start() {
        // Start succeeds only when the start call answers ResultOk and the thread signals started
        // within 10 s.
        return thread->Start(&RunProbe, &probe) == ResultOk &&
               probe.started->Wait(10000) == ResultOk;
    }
};

void* RunProbe(void* argument) {
    Probe* probe = static_cast<Probe*>(argument);
    // The id lets tests compare threads and open this thread with OpenThread.
    probe->threadId = GetCurrentThreadId();
    ++probe->runs;
    probe->started->Set();
    probe->release->Wait(10000);
    // The priority is read only after release, so settings the test made while the thread waited
    // are the ones seen.
    probe->priority = GetThreadPriority(GetCurrentThread());
    return nullptr;
}

TEST(XpThread, RunsTheFunctionWithItsArgumentUntilWaitedFor) {
    Probe probe;
    std::unique_ptr<IXpThread> thread(Xp::NewThread());
    ASSERT_EQ(thread->Start(&RunProbe, &probe), ResultOk);
    ASSERT_EQ(probe.started->Wait(10000), ResultOk);
    // A different id shows the function ran on a new thread and not on the caller's.
    EXPECT_NE(probe.threadId.load(), GetCurrentThreadId());
    probe.release->Set();
    EXPECT_EQ(thread->Wait(), ResultOk);
    EXPECT_EQ(probe.runs.load(), 1);
    EXPECT_EQ(thread->Wait(), ResultOk) << "a second wait returns at once";
}

TEST(XpThread, RefusesABadStartAndASecondStartBeforeClose) {
    Probe probe;
    // release is set in advance, so each started thread ends as soon as it runs.
    probe.release->Set();
    std::unique_ptr<IXpThread> thread(Xp::NewThread());
    EXPECT_EQ(thread->Start(nullptr, &probe), ResultInvalidArg);
    ASSERT_EQ(thread->Start(&RunProbe, &probe), ResultOk);
    EXPECT_EQ(thread->Start(&RunProbe, &probe), ResultAlreadyExists);
    ASSERT_EQ(thread->Wait(), ResultOk);
    // Wait leaves the handle in place; only Close allows another Start.
    EXPECT_EQ(thread->Start(&RunProbe, &probe), ResultAlreadyExists) << "still holds its handle";
    thread->Close();
    ASSERT_EQ(thread->Start(&RunProbe, &probe), ResultOk) << "restart after Close";
    thread->Close();
    // The two runs are the first Start and the restart; the null and refused starts ran nothing.
    EXPECT_EQ(probe.runs.load(), 2);
}

TEST(XpThread, WithoutAThreadReportsNotInitialised) {
    std::unique_ptr<IXpThread> thread(Xp::NewThread());
    EXPECT_EQ(thread->Wait(), ResultNotInitialised);
    EXPECT_EQ(thread->SetName("x"), ResultNotInitialised);
    EXPECT_EQ(thread->SetPriority(0, THREAD_PRIORITY_NORMAL), ResultNotInitialised);
    EXPECT_EQ(thread->SetPriorityLevel(2), ResultNotInitialised);
    thread->Close();
    // A valid list is accepted with nothing to apply it to.
    EXPECT_EQ(thread->SetAffinity({0}), ResultOk);
}

TEST(XpThread, PriorityLevelsReachTheRunningThread) {
    struct Case {
        int level;
        int priority;
    };
    // Levels 0 to 5 map in order onto the six Win32 priorities, from lowest to time critical.
    const Case cases[] = {{0, THREAD_PRIORITY_LOWEST},       {1, THREAD_PRIORITY_BELOW_NORMAL},
                          {2, THREAD_PRIORITY_NORMAL},       {3, THREAD_PRIORITY_ABOVE_NORMAL},
                          {4, THREAD_PRIORITY_HIGHEST},      {5, THREAD_PRIORITY_TIME_CRITICAL}};
    for (const Case& c : cases) {
        ProbeThread running;
        ASSERT_TRUE(running.Start());
        EXPECT_EQ(running.thread->SetPriorityLevel(c.level), ResultOk) << c.level;
        running.probe.release->Set();
        // The priority is read after Close, which the test relies on to have let the thread store
        // it.
        running.thread->Close();
        EXPECT_EQ(running.probe.priority.load(), c.priority) << c.level;
    }
}

TEST(XpThread, RefusesPrioritiesItCannotApply) {
    ProbeThread running;
    ASSERT_TRUE(running.Start());
    IXpThread& thread = *running.thread;
    // Levels outside 0 to 5 are refused before reaching the system.
    for (int level : {-1, 6}) EXPECT_EQ(thread.SetPriorityLevel(level), ResultInvalidArg) << level;
    EXPECT_EQ(thread.SetPriority(0, THREAD_PRIORITY_ABOVE_NORMAL), ResultOk);
    // The system's refusal is passed through as ResultSystemError.
    EXPECT_EQ(thread.SetPriority(0, 1234), ResultSystemError) << "the system refuses it";
    running.probe.release->Set();
    thread.Close();
    // The refused call left the earlier above-normal priority in place.
    EXPECT_EQ(running.probe.priority.load(), THREAD_PRIORITY_ABOVE_NORMAL);
}

int ProcessorsOfThisProcess() {
    DWORD_PTR processMask = 0, systemMask = 0;
    GetProcessAffinityMask(GetCurrentProcess(), &processMask, &systemMask);
    int count = 0;
    while (count < 32 && (processMask >> count & 1) != 0) ++count;
    return count;
}

TEST(XpThread, RefusesAffinityListsTheMachineCannotHonour) {
    ProbeThread running;
    ASSERT_TRUE(running.Start());
    const int processors = ProcessorsOfThisProcess();
    // The refused lists are: empty, index 32 past the 32-bit range, a negative index, and the
    // first index past the counted processors.
    const std::vector<int> refused[] = {{}, {0, 32}, {-1}, {0, processors}};
    for (const std::vector<int>& list : refused) {
        EXPECT_EQ(running.thread->SetAffinity(list), ResultInvalidArg) << ::testing::PrintToString(list);
    }
}

TEST(XpThread, AffinityMaskHasABitPerListedProcessor) {
    if (ProcessorsOfThisProcess() < 4) {
        GTEST_SKIP() << "needs processors 0 to 3; this process has " << ProcessorsOfThisProcess();
    }
    ProbeThread running;
    ASSERT_TRUE(running.Start());
    ASSERT_EQ(running.thread->SetAffinity({0, 3}), ResultOk);
    // Setting a mask returns the one it replaces.
    DWORD_PTR processMask = 0, systemMask = 0;
    GetProcessAffinityMask(GetCurrentProcess(), &processMask, &systemMask);
    HANDLE handle = OpenThread(THREAD_ALL_ACCESS, FALSE, running.probe.threadId);
    ASSERT_NE(handle, nullptr);
    // Processors 0 and 3 set bits 1 and 8, so the replaced mask is 0x9.
    EXPECT_EQ(SetThreadAffinityMask(handle, processMask), 0x9u);
    CloseHandle(handle);
}

// The naming exception as a handler of the process sees it.
struct SeenName {
    DWORD code = 0;
    DWORD argumentCount = 0;
    ThreadNameRecord record{};
    std::string name;
};
// The handler receives no context pointer, so what it sees is stored in this global.
SeenName g_seen;

LONG CALLBACK ObserveThreadName(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD& e = *info->ExceptionRecord;
    // Any other exception is passed on untouched.
    if (e.ExceptionCode != kThreadNameException) return EXCEPTION_CONTINUE_SEARCH;
    g_seen.code = e.ExceptionCode;
    g_seen.argumentCount = e.NumberParameters;
    // The copy is limited both to the record's size and to the words the exception actually
    // supplied.
    std::memcpy(&g_seen.record, e.ExceptionInformation,
                std::min<size_t>(sizeof g_seen.record, e.NumberParameters * sizeof(ULONG_PTR)));
    // The name pointer is valid only while SetName raises the exception, so the text is copied
    // here.
    if (g_seen.record.name != nullptr) g_seen.name = g_seen.record.name;
    // The search goes on so the exception reaches the code that raised it; the test expects
    // SetName to end with ResultOk.
    return EXCEPTION_CONTINUE_SEARCH;
}

TEST(XpThread, NamesTheThreadThroughTheDebuggerExceptionAndContinues) {
    ProbeThread running;
    ASSERT_TRUE(running.Start());

    // First argument 1 places this handler ahead of the others already registered.
    void* observer = AddVectoredExceptionHandler(1, &ObserveThreadName);
    const ResultCode named = running.thread->SetName("Mx Log Thread");
    // The handler is removed at once so that later exceptions are not recorded.
    RemoveVectoredExceptionHandler(observer);

    EXPECT_EQ(named, ResultOk);
    EXPECT_EQ(g_seen.code, kThreadNameException);
    // The record in whole pointer-sized words: 4 on 32-bit, 3 on 64-bit.
    EXPECT_EQ(g_seen.argumentCount, sizeof(void*) == 8 ? 3u : 4u);
    EXPECT_EQ(g_seen.record.type, 0x1000u);
    // The record names the target thread, not the thread calling SetName.
    EXPECT_EQ(g_seen.record.threadId, running.probe.threadId.load());
    EXPECT_EQ(g_seen.record.flags, 0u);
    EXPECT_EQ(g_seen.name, "Mx Log Thread");
}

}  // namespace
