#include "media/mx_thread2.h"

#include "platform/xp.h"

namespace Znapi {

MxThread2::MxThread2(const std::string& name, ThreadFactory newThread)
    : name(name), newThread(newThread != nullptr ? newThread : &Xp::NewThread) {}

MxThread2::~MxThread2() {
    // Derived classes have stopped the worker already; this only catches a
    // thread object left behind, and runs no hook.
    static_cast<void>(EndThread());  // nothing to report to
}

ResultCode MxThread2::Start(const MxThreadParams& params) {
    // A second worker would overwrite the first, which would then run on
    // unowned and unstoppable.
    if (thread != nullptr) return ResultAlreadyExists;

    ZN_RETURN_IF_ERROR(OnStart());

    stop = false;
    thread.reset(newThread());
    if (thread == nullptr) return ResultOutOfMemory;
    const ResultCode started = thread->Start(&MxThread2::ThreadEntry, this);
    if (IsError(started)) {
        thread.reset();
        return started;
    }

    // The worker runs already; naming, priority and affinity are best effort.
    static_cast<void>(thread->SetName(name.c_str()));
    static_cast<void>(thread->SetPriority(params.policy, params.priority));
    if (!params.cpus.empty()) static_cast<void>(thread->SetAffinity(params.cpus));
    return ResultOk;
}

ResultCode MxThread2::Stop() {
    if (thread == nullptr) return ResultOk;
    ZN_RETURN_IF_ERROR(EndThread());
    // The worker has ended, which is what Stop reports; OnStop's own result
    // is not a failure of the stop.
    static_cast<void>(OnStop());
    return ResultOk;
}

ResultCode MxThread2::EndThread() {
    if (thread == nullptr) return ResultOk;
    stop = true;
    ZN_RETURN_IF_ERROR(thread->Wait());
    thread->Close();
    thread.reset();
    return ResultOk;
}

ResultCode MxThread2::OnStart() { return ResultOk; }
ResultCode MxThread2::OnStop() { return ResultOk; }
void MxThread2::OnRunBegin() {}
void MxThread2::OnRunEnd() {}

void MxThread2::ThreadMain() {
    OnRunBegin();
    while (!stop) DoWork();
    OnRunEnd();
}

void* MxThread2::ThreadEntry(void* self) {
    static_cast<MxThread2*>(self)->ThreadMain();
    return nullptr;
}

}  // namespace Znapi
