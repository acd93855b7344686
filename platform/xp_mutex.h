// An unnamed, recursive mutex of this process. Usable after Create.
#pragma once

#include "platform/interface.h"
#include "platform/result_code.h"

namespace Znapi {

class IXpMutex : public IInterface {
public:
    [[nodiscard]] virtual ResultCode Create() = 0;  // ResultAlreadyExists when created already
    // ResultAccessFailed when the wait fails or the previous owner ended
    // without unlocking; the caller then does not hold the mutex.
    [[nodiscard]] virtual ResultCode Lock() = 0;
    [[nodiscard]] virtual ResultCode Unlock() = 0;  // ResultUnlockFailed when not held by the caller
    virtual void Close() = 0;
};

}  // namespace Znapi
