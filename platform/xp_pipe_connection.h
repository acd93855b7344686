// One end of a named pipe carrying messages: a client end opened by name, or
// a server end handed out by a listener. One thread reads or writes at a
// time; Abort and Close may come from any other thread.
#pragma once

#include <cstdint>

#include "platform/interface.h"
#include "platform/result_code.h"

namespace Znapi {

class IXpPipeConnection : public IInterface {
public:
    static constexpr int kNoTimeout = -1;

    // Creates (or resets) the events the transfers use; call before Connect.
    [[nodiscard]] virtual ResultCode Init() = 0;
    // Opens the client end of the pipe named name ("\\.\pipe\" is added).
    // flag must be false. ResultNotFound when no server answers. An Abort
    // belongs to the connection that it ended: a new one starts clear.
    [[nodiscard]] virtual ResultCode Connect(const char* name, bool flag) = 0;
    // Discards every byte waiting in the pipe.
    [[nodiscard]] virtual ResultCode Drain() = 0;
    // Transfers exactly length bytes (ResultIoError when fewer move) within
    // timeoutMs (kNoTimeout: no limit; ResultTimeout when it runs out).
    // After Abort both answer ResultAborted until ResetAbort.
    [[nodiscard]] virtual ResultCode Write(const void* buffer, int length, int timeoutMs) = 0;
    // A message longer than length leaves its rest in the pipe.
    [[nodiscard]] virtual ResultCode Read(void* buffer, int length, int timeoutMs) = 0;
    // Like Read, but takes what one transfer brings, at most length bytes, and
    // tells how many in *done: a message written in several pieces comes a
    // piece at a time.
    [[nodiscard]] virtual ResultCode ReadPart(void* buffer, int length, int timeoutMs,
                                              int* done) = 0;
    [[nodiscard]] virtual ResultCode Abort() = 0;
    [[nodiscard]] virtual ResultCode ResetAbort() = 0;
    // A transfer running in another thread ends with a failure first.
    virtual void Close() = 0;
    virtual bool Probe(uint32_t a, uint32_t b) = 0;
    // The id of the process at the other end: the server's for a client end,
    // the client's for a server end. ResultNotInitialised when closed.
    [[nodiscard]] virtual ResultCode PeerProcessId(uint32_t* processId) = 0;
    // True when this end is closed or the other end has closed its own, also
    // while bytes that the other end wrote before it closed wait unread.
    // Safe beside a transfer in progress on another thread, which it leaves
    // alone: it reads nothing.
    virtual bool IsBroken() = 0;
};

}  // namespace Znapi
