// Holds a critical section for the lifetime of a scope.
#pragma once

#include "platform/xp_crit_sec.h"

namespace Znapi {

class CritSecAutoLock {
public:
    explicit CritSecAutoLock(IXpCritSec& critSec) : m_critSec(&critSec), m_locked(true) {
        // The flag is set whatever Lock reports: an uninitialised section
        // refuses Unlock in the same way.
        static_cast<void>(m_critSec->Lock());
    }
    virtual ~CritSecAutoLock() {
        if (m_locked) {
            // A destructor has no one to tell of a refused unlock.
            static_cast<void>(m_critSec->Unlock());
            m_locked = false;
        }
    }
    CritSecAutoLock(const CritSecAutoLock&) = delete;
    CritSecAutoLock& operator=(const CritSecAutoLock&) = delete;

private:
    IXpCritSec* m_critSec;
    bool m_locked;
};

}  // namespace Znapi
