// A thread of this process. Start runs a function on a new thread; Wait and
// Close wait for it to end and must not be called from that thread itself.
#pragma once

#include <vector>

#include "platform/interface.h"
#include "platform/result_code.h"

namespace Znapi {

// The function a thread runs; its result is ignored.
using XpThreadFunction = void* (*)(void* argument);

class IXpThread : public IInterface {
public:
    // ResultInvalidArg for a null function; ResultAlreadyExists while a thread
    // is held (Close first).
    [[nodiscard]] virtual ResultCode Start(XpThreadFunction function, void* argument) = 0;
    // Processor indices 0..31 that the machine has; an empty list or any other
    // index gives ResultInvalidArg and changes nothing.
    [[nodiscard]] virtual ResultCode SetAffinity(const std::vector<int>& processors) = 0;
    // Names the thread for a debugger.
    [[nodiscard]] virtual ResultCode SetName(const char* name) = 0;
    // The policy serves other platforms; priority is the system's value.
    [[nodiscard]] virtual ResultCode SetPriority(int policy, int priority) = 0;
    // 0 lowest, 1 below normal, 2 normal, 3 above normal, 4 highest,
    // 5 time-critical.
    [[nodiscard]] virtual ResultCode SetPriorityLevel(int level) = 0;
    [[nodiscard]] virtual ResultCode Wait() = 0;
    virtual void Close() = 0;
};

}  // namespace Znapi
