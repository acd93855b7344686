/*
 * Declares the Windows thread, which owns one kernel thread handle and cannot be copied. The new
 * thread reaches the stored function and argument through the object's address.
 */
#pragma once

#include "platform/scoped_handle.h"
#include "platform/xp_thread.h"

namespace Znapi {

class XpThreadWindows : public IXpThread {
public:
    XpThreadWindows() = default;
    ~XpThreadWindows() override;
    XpThreadWindows(const XpThreadWindows&) = delete;
    XpThreadWindows& operator=(const XpThreadWindows&) = delete;

    [[nodiscard]] ResultCode Start(XpThreadFunction function, void* argument) override;
    [[nodiscard]] ResultCode SetAffinity(const std::vector<int>& processors) override;
    [[nodiscard]] ResultCode SetName(const char* name) override;
    [[nodiscard]] ResultCode SetPriority(int policy, int priority) override;
    [[nodiscard]] ResultCode SetPriorityLevel(int level) override;
    [[nodiscard]] ResultCode Wait() override;
    void Close() override;

private:
    // Static with the WINAPI convention so that CreateThread can take it as the start routine.
    static DWORD WINAPI Trampoline(void* self);
    [[nodiscard]] ResultCode ApplyPriority(int priority);

    // True from a successful Start until Wait has returned once.
    bool m_running = false;
    KernelHandle m_thread;
    XpThreadFunction m_function = nullptr;
    void* m_argument = nullptr;
};

}  // namespace Znapi
