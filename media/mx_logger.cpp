// The media logger: lines are queued by any thread and written to the
// platform log by the worker, never under the queue lock.
#include "media/mx_utility.h"

#include <utility>

#include "platform/crit_sec_auto_lock.h"
#include "platform/xp.h"

namespace Znapi {
namespace {

constexpr int kWakeWaitMs = 100;  // bounds how long Stop waits for a step

}  // namespace

MxUtility::Logger::Logger(ThreadFactory newThread) : MxThread2("Mx Log Thread", newThread) {}

MxUtility::Logger::~Logger() {
    static_cast<void>(Stop());  // nothing to report to
    // A failed platform start leaves what OnStart created.
    ReleaseSyncObjects();
}

ResultCode MxUtility::Logger::AddLine(const std::string& line) {
    if (queueLock == nullptr || wakeEvent == nullptr) return ResultNotInitialised;
    {
        CritSecAutoLock hold(*queueLock);
        queue.push_back(line);
    }
    return wakeEvent->Set();
}

ResultCode MxUtility::Logger::OnStart() {
    // Objects left by a failed platform start are ready and used again.
    if (queueLock != nullptr && wakeEvent != nullptr) return ResultOk;
    queueLock.reset(Xp::NewCritSec());
    wakeEvent.reset(Xp::NewEvent());
    ResultCode ready = ResultOutOfMemory;
    if (queueLock != nullptr && wakeEvent != nullptr) {
        ready = queueLock->Init();
        if (!IsError(ready)) ready = wakeEvent->Create(false);
    }
    if (IsError(ready)) ReleaseSyncObjects();
    return ready;
}

ResultCode MxUtility::Logger::OnStop() {
    ReleaseSyncObjects();
    return ResultOk;
}

void MxUtility::Logger::ReleaseSyncObjects() {
    if (wakeEvent != nullptr) {
        wakeEvent->Close();
        wakeEvent.reset();
    }
    if (queueLock != nullptr) {
        queueLock->Close();
        queueLock.reset();
    }
    queue.clear();
}

void MxUtility::Logger::DoWork() {
    if (wakeEvent == nullptr || queueLock == nullptr) return;
    // A time-out and a failed wait alike end the step: the loop goes on.
    if (wakeEvent->Wait(kWakeWaitMs) != ResultOk) return;

    std::list<std::string> lines;
    {
        CritSecAutoLock hold(*queueLock);
        lines.swap(queue);
    }
    while (!lines.empty()) {
        const std::string line = std::move(lines.front());
        lines.pop_front();
        GetXp()->LogOutput(line.c_str());
    }
}

}  // namespace Znapi
