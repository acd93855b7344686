/*
 * Tests MxThread2's lifecycle: Start runs OnStart on the calling thread, a worker runs OnRunBegin,
 * DoWork repeatedly and OnRunEnd, and Stop runs OnStop on the calling thread after the worker's
 * RunEnd. Recorder logs each hook with the thread it ran on. A factory given to the constructor
 * replaces the platform thread; FakeThread reports every call through the global g_fake, which the
 * MxThread2Fake fixture resets before each test. Since the fake never runs the thread function,
 * only OnStart and OnStop appear in those logs. A vectored exception handler collects the names
 * given to real threads.
 */
#include "media/mx_thread2.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/thread_name.h"

using namespace Znapi;

namespace {

// A stand-in platform thread: it never runs the function, and its results
// are the test's choice.
struct FakeThreadScript {
    // What Start and Wait hand back, set by a test before the call it scripts.
    ResultCode startResult = ResultOk;
    ResultCode waitResult = ResultOk;
    // Counted by NewFakeThread (created) and by the fake's Start, Close and destructor.
    int created = 0;
    int started = 0;
    int closed = 0;
    int deleted = 0;
    std::string name;
    // -1 shows SetPriority was never called.
    int policy = -1;
    int priority = -1;
    bool affinitySet = false;
    std::vector<int> cpus;
};
// Shared by the factory and every FakeThread because NewFakeThread takes no arguments; tests read
// it after the calls.
FakeThreadScript g_fake;

class FakeThread : public IXpThread {
public:
    ~FakeThread() override { ++g_fake.deleted; }
    // The function is never called, so no worker hook runs with this thread.
    ResultCode Start(XpThreadFunction, void*) override {
        ++g_fake.started;
        return g_fake.startResult;
    }
    ResultCode SetAffinity(const std::vector<int>& processors) override {
        g_fake.affinitySet = true;
        g_fake.cpus = processors;
        return ResultOk;
    }
    ResultCode SetName(const char* name) override {
        g_fake.name = name;
        return ResultOk;
    }
    ResultCode SetPriority(int policy, int priority) override {
        g_fake.policy = policy;
        g_fake.priority = priority;
        return ResultOk;
    }
    ResultCode SetPriorityLevel(int) override { return ResultOk; }
    // Returns the scripted result at once, without blocking.
    ResultCode Wait() override { return g_fake.waitResult; }
    void Close() override { ++g_fake.closed; }
};

IXpThread* NewFakeThread() {
    ++g_fake.created;
    return new FakeThread;
}

// A factory that yields no thread object; Start then fails with ResultOutOfMemory.
IXpThread* NoThreadObject() { return nullptr; }

// Records each hook with whether it ran on the controlling thread.
class Recorder : public MxThread2 {
public:
    // The tests that pass no factory see hooks on another thread, so the base creates a real
    // thread then.
    explicit Recorder(ThreadFactory newThread = nullptr) : MxThread2("Recorder", newThread) {}
    // Stops here, while m_mutex and m_events still exist, so no hook runs after they are
    // destroyed.
    ~Recorder() override { static_cast<void>(Stop()); }

    ResultCode startResult = ResultOk;
    bool holdBeginUntilStopAsked = false;

    std::vector<std::string> Events() {
        std::lock_guard<std::mutex> hold(m_mutex);
        return m_events;
    }
    int WorkSteps() {
        std::lock_guard<std::mutex> hold(m_mutex);
        return m_steps;
    }
    // Polls every millisecond for up to ten seconds; a timeout returns false, so the test fails
    // instead of hanging.
    bool WaitForWorkSteps(int steps) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (WorkSteps() < steps) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

protected:
    ResultCode OnStart() override {
        Record("OnStart");
        return startResult;
    }
    ResultCode OnStop() override {
        Record("OnStop");
        return ResultInvalidArg;  // Stop succeeds whatever the hook says
    }
    void OnRunBegin() override {
        Record("RunBegin");
        // Keeps the worker in OnRunBegin until Stop is asked, so the run ends before any DoWork
        // and the log shows no work.
        while (holdBeginUntilStopAsked && !StopRequested()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void DoWork() override {
        {
            std::lock_guard<std::mutex> hold(m_mutex);
            ++m_steps;
            // One entry for a run of steps keeps the log comparable.
            if (m_events.empty() || m_events.back() != "DoWork@worker") m_events.push_back("DoWork@worker");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void OnRunEnd() override { Record("RunEnd"); }

private:
    void Record(const char* hook) {
        std::lock_guard<std::mutex> hold(m_mutex);
        // m_controller is the thread that built the Recorder, which is the test's own thread.
        const bool onController = std::this_thread::get_id() == m_controller;
        m_events.push_back(std::string(hook) + (onController ? "@controller" : "@worker"));
    }

    std::mutex m_mutex;
    std::vector<std::string> m_events;
    int m_steps = 0;
    const std::thread::id m_controller = std::this_thread::get_id();
};

using Events = std::vector<std::string>;
// The log of one Start and Stop with a real worker; any number of steps shows as the single DoWork
// entry.
const Events kOneRun = {"OnStart@controller", "RunBegin@worker", "DoWork@worker", "RunEnd@worker",
                        "OnStop@controller"};

class MxThread2Fake : public testing::Test {
protected:
    // Fresh counts and scripted results for each test, since the global outlives every test.
    void SetUp() override { g_fake = FakeThreadScript(); }
};

// The names given to new threads, as a debugger would see them.
std::mutex g_namesMutex;
std::vector<std::string> g_threadNames;

// Called for every exception raised while registered. Copies the name from the thread-name
// exception's second parameter and continues the search, so the exception is handled as it would
// be without this handler.
LONG CALLBACK ObserveThreadName(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD& e = *info->ExceptionRecord;
    if (e.ExceptionCode == kThreadNameException && e.NumberParameters >= 2) {
        std::lock_guard<std::mutex> hold(g_namesMutex);
        g_threadNames.emplace_back(reinterpret_cast<const char*>(e.ExceptionInformation[1]));
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

TEST(MxThread2, RunsTheHooksInOrderOnTheirThreads) {
    Recorder recorder;
    ASSERT_EQ(recorder.Start(MxThreadParams()), ResultOk);
    EXPECT_TRUE(recorder.IsRunning());
    // Three steps show the worker is really inside its DoWork loop before Stop is asked.
    ASSERT_TRUE(recorder.WaitForWorkSteps(3));
    EXPECT_EQ(recorder.Stop(), ResultOk);
    EXPECT_FALSE(recorder.IsRunning());
    EXPECT_EQ(recorder.Events(), kOneRun);
}

TEST(MxThread2, AStopAskedBeforeTheFirstStepRunsNoWork) {
    Recorder recorder;
    recorder.holdBeginUntilStopAsked = true;
    ASSERT_EQ(recorder.Start(MxThreadParams()), ResultOk);
    EXPECT_EQ(recorder.Stop(), ResultOk);
    // With OnRunBegin held until the request, no step may run between RunBegin and RunEnd.
    EXPECT_EQ(recorder.WorkSteps(), 0);
    EXPECT_EQ(recorder.Events(),
              (Events{"OnStart@controller", "RunBegin@worker", "RunEnd@worker", "OnStop@controller"}));
}

// The object is never started, so Stop must call no OnStop.
TEST(MxThread2, StopWithoutAWorkerCallsNoHook) {
    Recorder recorder;
    EXPECT_EQ(recorder.Stop(), ResultOk);
    EXPECT_TRUE(recorder.Events().empty());
}

TEST(MxThread2, RestartsWithTheSameName) {
    // The nonzero first argument puts this handler ahead of others, so it sees the naming
    // exception.
    void* observer = AddVectoredExceptionHandler(1, &ObserveThreadName);
    Recorder recorder;
    for (int round = 0; round < 2; ++round) {
        // Steps accumulate over rounds, so each round waits for one more step than it found.
        const int stepsBefore = recorder.WorkSteps();
        ASSERT_EQ(recorder.Start(MxThreadParams()), ResultOk) << round;
        ASSERT_TRUE(recorder.WaitForWorkSteps(stepsBefore + 1));
        ASSERT_EQ(recorder.Stop(), ResultOk) << round;
    }
    RemoveVectoredExceptionHandler(observer);

    Events twoRuns = kOneRun;
    twoRuns.insert(twoRuns.end(), kOneRun.begin(), kOneRun.end());
    EXPECT_EQ(recorder.Events(), twoRuns);
    std::lock_guard<std::mutex> hold(g_namesMutex);
    // Each Start names its new thread after the object, so both rounds report "Recorder".
    EXPECT_EQ(g_threadNames, (std::vector<std::string>{"Recorder", "Recorder"}));
}

TEST_F(MxThread2Fake, AFailingOnStartCreatesNoThread) {
    Recorder recorder(&NewFakeThread);
    recorder.startResult = ResultNoResources;
    EXPECT_EQ(recorder.Start(MxThreadParams()), ResultNoResources);
    // A failing OnStart is returned as it is, before any thread object is made, and the later Stop
    // calls no OnStop.
    EXPECT_EQ(g_fake.created, 0);
    EXPECT_FALSE(recorder.IsRunning());
    EXPECT_EQ(recorder.Stop(), ResultOk);
    EXPECT_EQ(recorder.Events(), Events{"OnStart@controller"});
}

TEST_F(MxThread2Fake, StartWhileRunningKeepsTheRunningThread) {
    Recorder recorder(&NewFakeThread);
    ASSERT_EQ(recorder.Start(MxThreadParams()), ResultOk);
    // A second Start is refused without creating a thread object.
    EXPECT_EQ(recorder.Start(MxThreadParams()), ResultAlreadyExists);
    EXPECT_EQ(g_fake.created, 1);
    EXPECT_EQ(recorder.Stop(), ResultOk);
    // Stop deletes the thread object it waited for.
    EXPECT_EQ(g_fake.deleted, 1);
    EXPECT_EQ(recorder.Events(), (Events{"OnStart@controller", "OnStop@controller"}));
}

TEST_F(MxThread2Fake, AFailedPlatformStartLeavesNoThreadAndAllowsANewStart) {
    Recorder recorder(&NewFakeThread);
    g_fake.startResult = ResultSystemError;
    EXPECT_EQ(recorder.Start(MxThreadParams()), ResultSystemError);
    EXPECT_FALSE(recorder.IsRunning());
    // The thread object that failed to start is deleted at once, which leaves the object free to
    // start again.
    EXPECT_EQ(g_fake.deleted, 1);
    EXPECT_EQ(recorder.Stop(), ResultOk);  // nothing to stop, no OnStop

    g_fake.startResult = ResultOk;
    EXPECT_EQ(recorder.Start(MxThreadParams()), ResultOk);
    EXPECT_EQ(g_fake.created, 2);
    EXPECT_TRUE(recorder.IsRunning());
    EXPECT_EQ(recorder.Events(), (Events{"OnStart@controller", "OnStart@controller"}));
}

TEST_F(MxThread2Fake, NoThreadObjectFailsTheStart) {
    Recorder recorder(&NoThreadObject);
    EXPECT_EQ(recorder.Start(MxThreadParams()), ResultOutOfMemory);
    EXPECT_FALSE(recorder.IsRunning());
    EXPECT_EQ(recorder.Stop(), ResultOk);
}

TEST_F(MxThread2Fake, AFailedWaitKeepsTheWorker) {
    Recorder recorder(&NewFakeThread);
    ASSERT_EQ(recorder.Start(MxThreadParams()), ResultOk);
    g_fake.waitResult = ResultSystemError;
    // The failed Wait's result comes back, and the worker is neither closed nor deleted, so a
    // later Stop can try again.
    EXPECT_EQ(recorder.Stop(), ResultSystemError);
    EXPECT_TRUE(recorder.IsRunning());
    EXPECT_EQ(g_fake.deleted, 0);

    g_fake.waitResult = ResultOk;
    EXPECT_EQ(recorder.Stop(), ResultOk);
    EXPECT_EQ(g_fake.closed, 1);
    EXPECT_EQ(g_fake.deleted, 1);
    EXPECT_EQ(recorder.Events(), (Events{"OnStart@controller", "OnStop@controller"}));
}

TEST_F(MxThread2Fake, GivesTheThreadItsNamePriorityAndProcessors) {
    Recorder recorder(&NewFakeThread);
    MxThreadParams params;
    params.policy = 1;
    params.priority = 2;
    ASSERT_EQ(recorder.Start(params), ResultOk);
    EXPECT_EQ(g_fake.name, "Recorder");
    EXPECT_EQ(g_fake.policy, 1);
    EXPECT_EQ(g_fake.priority, 2);
    EXPECT_FALSE(g_fake.affinitySet) << "an empty list keeps the system's choice";
    ASSERT_EQ(recorder.Stop(), ResultOk);

    // A non-empty list is passed through SetAffinity as it stands.
    params.cpus = {0, 3};
    ASSERT_EQ(recorder.Start(params), ResultOk);
    EXPECT_TRUE(g_fake.affinitySet);
    EXPECT_EQ(g_fake.cpus, (std::vector<int>{0, 3}));
}

TEST_F(MxThread2Fake, DestructionEndsAThreadLeftBehind) {
    {
        // No derived destructor stops it: the base ends the thread object
        // itself, without hooks.
        class Bare : public MxThread2 {
        public:
            Bare() : MxThread2("Bare", &NewFakeThread) {}
            // The fake never runs the function, so DoWork is never called.
            void DoWork() override {}
        } bare;
        ASSERT_EQ(bare.Start(MxThreadParams()), ResultOk);
    }
    // Leaving the scope closes and deletes the thread object exactly once, and no hook runs.
    EXPECT_EQ(g_fake.closed, 1);
    EXPECT_EQ(g_fake.deleted, 1);
}
