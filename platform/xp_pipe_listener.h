// The server of a named pipe: each Accept creates a pipe instance, waits for
// a client and hands the connected instance out as a connection.
#pragma once

#include "platform/interface.h"
#include "platform/result_code.h"
#include "platform/xp_pipe_connection.h"

namespace Znapi {

class IXpPipeListener : public IInterface {
public:
    // name: the bare pipe name, at most 90 characters.
    [[nodiscard]] virtual ResultCode Init(const char* name, int unused) = 0;
    // Waits for one client; on success *connection is a new, initialised
    // server end that the caller owns. ResultAborted after Abort.
    [[nodiscard]] virtual ResultCode Accept(IXpPipeConnection** connection) = 0;
    // Waits until an Accept listens for clients (ResultOk), or until an
    // Accept or Abort ended before that (their result).
    [[nodiscard]] virtual ResultCode WaitListening() = 0;
    // Ends one waiting Accept.
    [[nodiscard]] virtual ResultCode Abort() = 0;
};

}  // namespace Znapi
