// Scoped holds of a slim reader/writer lock: taken on construction, released on
// destruction, so that no path out of a function keeps the lock.
#pragma once

#include "platform/win32.h"

namespace Znapi {

class ExclusiveSrwHold {
public:
    explicit ExclusiveSrwHold(SRWLOCK& lock) : m_lock(lock) { AcquireSRWLockExclusive(&m_lock); }
    ~ExclusiveSrwHold() { ReleaseSRWLockExclusive(&m_lock); }
    ExclusiveSrwHold(const ExclusiveSrwHold&) = delete;
    ExclusiveSrwHold& operator=(const ExclusiveSrwHold&) = delete;

    // Releases the lock while waiting on `condition`, and holds it again after.
    void Wait(CONDITION_VARIABLE& condition) {
        SleepConditionVariableSRW(&condition, &m_lock, INFINITE, 0);
    }

private:
    SRWLOCK& m_lock;
};

class SharedSrwHold {
public:
    explicit SharedSrwHold(SRWLOCK& lock) : m_lock(lock) { AcquireSRWLockShared(&m_lock); }
    ~SharedSrwHold() { ReleaseSRWLockShared(&m_lock); }
    SharedSrwHold(const SharedSrwHold&) = delete;
    SharedSrwHold& operator=(const SharedSrwHold&) = delete;

private:
    SRWLOCK& m_lock;
};

}  // namespace Znapi
