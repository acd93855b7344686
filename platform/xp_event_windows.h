#pragma once

#include "platform/scoped_handle.h"
#include "platform/xp_event.h"

namespace Znapi {

class XpEventWindows : public IXpEvent {
public:
    XpEventWindows() = default;
    ~XpEventWindows() override = default;

    ResultCode Create(bool manualReset) override;
    ResultCode Set() override;
    ResultCode Reset() override;
    ResultCode Wait() override;
    ResultCode Wait(int milliseconds) override;
    void Close() override;

private:
    ResultCode WaitFor(DWORD milliseconds);

    KernelHandle m_event;
};

}  // namespace Znapi
