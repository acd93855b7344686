/*
 * Wraps one unnamed kernel mutex: Lock and Unlock answer ResultNotInitialised until Create
 * succeeds, and Close drops the handle so that Create may run again.
 */
#pragma once

#include "platform/scoped_handle.h"
#include "platform/xp_mutex.h"

namespace Znapi {

class XpMutexWindows : public IXpMutex {
public:
    XpMutexWindows() = default;
    ~XpMutexWindows() override = default;

    [[nodiscard]] ResultCode Create() override;
    [[nodiscard]] ResultCode Lock() override;
    [[nodiscard]] ResultCode Unlock() override;
    void Close() override;

private:
    bool m_created = false;
    KernelHandle m_mutex;
};

}  // namespace Znapi
