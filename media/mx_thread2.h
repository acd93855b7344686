// Base of the media code's worker threads: a platform thread that runs a
// begin hook, repeated work steps and an end hook until it is told to stop.
//
// Start and Stop belong to one controlling thread. The destructor of every
// derived class must call Stop first, so that the worker has left ThreadMain
// and OnStop has run before the derived members go.
#pragma once

#include <atomic>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/result_code.h"
#include "platform/xp_thread.h"

namespace Znapi {

struct MxThreadParams {
    std::vector<int32_t> cpus;  // processor indices 0..31; empty keeps the system's choice
    int policy = 0;             // passed through; ignored on this platform
    int priority = 0;           // the system's thread priority (0 is normal)
};

class MxThread2 {
public:
    // Where thread objects come from; the platform facade unless a test
    // stands in for it.
    using ThreadFactory = IXpThread* (*)();

    explicit MxThread2(const std::string& name, ThreadFactory newThread = nullptr);
    MxThread2(const MxThread2&) = delete;
    MxThread2& operator=(const MxThread2&) = delete;

    // Runs OnStart, then starts the worker. ResultAlreadyExists while a worker
    // exists; OnStart's error or the platform's start error otherwise. After
    // a failed platform start, what OnStart acquired stays with the object.
    [[nodiscard]] virtual ResultCode Start(const MxThreadParams& params);
    // Asks the worker to stop after its current step, waits for it and runs
    // OnStop. ResultOk at once when no worker exists; a failed wait is
    // returned and leaves the worker in place.
    [[nodiscard]] virtual ResultCode Stop();

protected:
    [[nodiscard]] virtual ResultCode OnStart();  // on the controlling thread, before the worker exists
    [[nodiscard]] virtual ResultCode OnStop();   // on the controlling thread, after the worker ended
    virtual void ThreadMain();
    virtual void OnRunBegin();
    // One step of work; it must return within a bounded time, since Stop
    // waits for it.
    virtual void DoWork() = 0;
    virtual void OnRunEnd();

public:
    virtual ~MxThread2();

    const std::string& Name() const { return name; }
    bool IsRunning() const { return thread != nullptr; }

protected:
    // For work steps that loop internally: true once Stop has been asked.
    bool StopRequested() const { return stop.load(); }

private:
    static void* ThreadEntry(void* self);
    // Ends the worker and deletes its thread object; a failed wait is
    // returned and leaves the worker in place.
    [[nodiscard]] ResultCode EndThread();

    std::string name;
    std::unique_ptr<IXpThread> thread;
    std::atomic<bool> stop{false};
    ThreadFactory newThread;
};

}  // namespace Znapi
