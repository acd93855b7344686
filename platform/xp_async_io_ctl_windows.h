#pragma once

#include <atomic>

#include "platform/scoped_handle.h"
#include "platform/xp_async_io_ctl.h"

namespace Znapi {

// The Windows request: its OVERLAPPED record with the completion event, and
// the abort event that AsyncCancel signals. Both events are manual-reset.
class XpAsyncIoCtlWindows : public IXpAsyncIoCtl {
public:
    // Null when the events cannot be created or memory runs out.
    static XpAsyncIoCtlWindows* Create();
    ~XpAsyncIoCtlWindows() override = default;

    DWORD LastError() const { return m_lastError; }

private:
    friend class XpDriverWindows;
    XpAsyncIoCtlWindows() = default;

    DWORD m_lastError = 0;
    OVERLAPPED m_overlapped{};
    KernelHandle m_completion;
    KernelHandle m_abort;
    std::atomic<bool> m_pending{false};
};

}  // namespace Znapi
