/*
 * Declares the Windows critical section behind IXpCritSec; copying is deleted because the
 * CRITICAL_SECTION record must stay at one address.
 */
#pragma once

#include "platform/win32.h"
#include "platform/xp_crit_sec.h"

namespace Znapi {

class XpCritSecWindows : public IXpCritSec {
public:
    XpCritSecWindows() = default;
    ~XpCritSecWindows() override;
    XpCritSecWindows(const XpCritSecWindows&) = delete;
    XpCritSecWindows& operator=(const XpCritSecWindows&) = delete;

    [[nodiscard]] ResultCode Init() override;
    [[nodiscard]] ResultCode Lock() override;
    [[nodiscard]] ResultCode Unlock() override;
    void Close() override;

private:
    // True only between Init and Close; m_section is usable only then.
    bool m_initialised = false;
    CRITICAL_SECTION m_section{};
};

}  // namespace Znapi
