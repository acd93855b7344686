// An unnamed event of this process. Usable after Create.
#pragma once

#include "platform/interface.h"
#include "platform/result_code.h"

namespace Znapi {

class IXpEvent : public IInterface {
public:
    // Initially not signalled. ResultAlreadyExists when created already.
    virtual ResultCode Create(bool manualReset) = 0;
    virtual ResultCode Set() = 0;
    virtual ResultCode Reset() = 0;
    virtual ResultCode Wait() = 0;                  // without time limit
    virtual ResultCode Wait(int milliseconds) = 0;  // ResultTimeout when it runs out
    virtual void Close() = 0;
};

}  // namespace Znapi
