// An unnamed event of this process. Usable after Create.
#pragma once

#include "platform/interface.h"
#include "platform/result_code.h"

namespace Znapi {

class IXpEvent : public IInterface {
public:
    // Initially not signalled. ResultAlreadyExists when created already.
    [[nodiscard]] virtual ResultCode Create(bool manualReset) = 0;
    [[nodiscard]] virtual ResultCode Set() = 0;
    [[nodiscard]] virtual ResultCode Reset() = 0;
    [[nodiscard]] virtual ResultCode Wait() = 0;                  // without time limit
    [[nodiscard]] virtual ResultCode Wait(int milliseconds) = 0;  // ResultTimeout when it runs out
    virtual void Close() = 0;
};

}  // namespace Znapi
