// A critical section: a lock for threads of one process. Usable after Init.
#pragma once

#include "platform/interface.h"
#include "platform/result_code.h"

namespace Znapi {

class IXpCritSec : public IInterface {
public:
    [[nodiscard]] virtual ResultCode Init() = 0;    // a second Init is a no-op that succeeds
    [[nodiscard]] virtual ResultCode Lock() = 0;    // ResultNotInitialised before Init
    [[nodiscard]] virtual ResultCode Unlock() = 0;  // ResultNotInitialised before Init
    virtual void Close() = 0;
};

}  // namespace Znapi
