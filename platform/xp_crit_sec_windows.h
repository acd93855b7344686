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

    ResultCode Init() override;
    ResultCode Lock() override;
    ResultCode Unlock() override;
    void Close() override;

private:
    bool m_initialised = false;
    CRITICAL_SECTION m_section{};
};

}  // namespace Znapi
