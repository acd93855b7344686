/*
 * Windows event built on one KernelHandle. Both Wait overloads go through WaitFor with a DWORD
 * timeout, and the untimed one passes INFINITE.
 */
#pragma once

#include "platform/scoped_handle.h"
#include "platform/xp_event.h"

namespace Znapi {

class XpEventWindows : public IXpEvent {
public:
    XpEventWindows() = default;
    ~XpEventWindows() override = default;

    [[nodiscard]] ResultCode Create(bool manualReset) override;
    [[nodiscard]] ResultCode Set() override;
    [[nodiscard]] ResultCode Reset() override;
    [[nodiscard]] ResultCode Wait() override;
    [[nodiscard]] ResultCode Wait(int milliseconds) override;
    void Close() override;

private:
    [[nodiscard]] ResultCode WaitFor(DWORD milliseconds);

    // Invalid until Create, and Close returns it to that state.
    KernelHandle m_event;
};

}  // namespace Znapi
