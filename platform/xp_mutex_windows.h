#pragma once

#include "platform/scoped_handle.h"
#include "platform/xp_mutex.h"

namespace Znapi {

class XpMutexWindows : public IXpMutex {
public:
    XpMutexWindows() = default;
    ~XpMutexWindows() override = default;

    ResultCode Create() override;
    ResultCode Lock() override;
    ResultCode Unlock() override;
    void Close() override;

private:
    bool m_created = false;
    KernelHandle m_mutex;
};

}  // namespace Znapi
