// Who is at the other end of a pipe, and whether it is still there: a peer
// that must be a particular process (the local service, say) is recognised
// by its process id.
#include "platform/srw_lock.h"
#include "platform/xp_pipe_connection_windows.h"

#include <winternl.h>

namespace Znapi {
namespace {

// What the system keeps of one end of a pipe (FilePipeLocalInformation).
struct PipeLocalInformation {
    ULONG type;
    ULONG configuration;
    ULONG maximumInstances;
    ULONG currentInstances;
    ULONG inboundQuota;
    ULONG readDataAvailable;
    ULONG outboundQuota;
    ULONG writeQuotaAvailable;
    ULONG state;
    ULONG end;
};
constexpr ULONG kPipeConnectedState = 3;  // the other end is open

}  // namespace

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

// Asks the system for the pipe's state: a peek succeeds as long as bytes that
// the other end wrote before it closed still wait. The query reads nothing,
// so a read in progress keeps all it waits for; the shared hold keeps the
// handle open meanwhile.
bool XpPipeConnectionWindows::IsBroken() {
    SharedSrwHold hold(m_stateLock);
    if (!m_pipe.IsValid()) return true;
    PipeLocalInformation information{};
    IO_STATUS_BLOCK status{};
    if (NtQueryInformationFile(m_pipe.Get(), &status, &information, sizeof information,
                               FilePipeLocalInformation) < 0) {
        return !PeekNamedPipe(m_pipe.Get(), nullptr, 0, nullptr, nullptr, nullptr);
    }
    return information.state != kPipeConnectedState;
}

}  // namespace Znapi
