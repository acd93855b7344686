// Who is at the other end of a pipe, and whether it is still there: a peer
// that must be a particular process (the local service, say) is recognised
// by its process id.
#include "platform/srw_lock.h"
#include "platform/xp_pipe_connection_windows.h"

namespace Znapi {

ResultCode XpPipeConnectionWindows::PeerProcessId(uint32_t* processId) {
    if (processId == nullptr) return ResultInvalidArg;
    SharedSrwHold hold(m_stateLock);
    if (!m_pipe.IsValid()) return ResultNotInitialised;
    ULONG id = 0;
    const BOOL known = m_serverEnd ? GetNamedPipeClientProcessId(m_pipe.Get(), &id)
                                   : GetNamedPipeServerProcessId(m_pipe.Get(), &id);
    if (!known) return ResultSystemError;
    *processId = id;
    return ResultOk;
}

// A peek asks for no bytes, so a read in progress keeps all it waits for; the
// shared hold keeps the handle open meanwhile.
bool XpPipeConnectionWindows::IsBroken() {
    SharedSrwHold hold(m_stateLock);
    if (!m_pipe.IsValid()) return true;
    return !PeekNamedPipe(m_pipe.Get(), nullptr, 0, nullptr, nullptr, nullptr);
}

}  // namespace Znapi
