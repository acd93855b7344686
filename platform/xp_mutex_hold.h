// Holds an IXpMutex for the lifetime of a scope, so that no path out of a
// function keeps it locked.
#pragma once

#include "platform/xp_mutex.h"

namespace Znapi {

class XpMutexHold {
public:
    // A null mutex holds nothing; Held() tells whether the lock was had.
    explicit XpMutexHold(IXpMutex* mutex)
        : m_mutex(mutex), m_held(mutex != nullptr && mutex->Lock() == ResultOk) {}
    ~XpMutexHold() {
        // A destructor has no one to tell of a refused unlock.
        if (m_held) static_cast<void>(m_mutex->Unlock());
    }
    XpMutexHold(const XpMutexHold&) = delete;
    XpMutexHold& operator=(const XpMutexHold&) = delete;

    bool Held() const { return m_held; }

private:
    IXpMutex* m_mutex;
    bool m_held;
};

}  // namespace Znapi
