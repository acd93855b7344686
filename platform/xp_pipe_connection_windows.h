#pragma once

#include <atomic>

#include "platform/scoped_handle.h"
#include "platform/xp_pipe_base_windows.h"
#include "platform/xp_pipe_connection.h"

namespace Znapi {

class XpPipeConnectionWindows : public IXpPipeConnection, private XpPipeBaseWindows {
public:
    static constexpr int kMaxFullNameLength = 259;  // "\\.\pipe\" and the name

    XpPipeConnectionWindows() = default;
    // The server end of a connected pipe instance, which it takes over.
    explicit XpPipeConnectionWindows(HANDLE serverInstance);
    ~XpPipeConnectionWindows() override;
    XpPipeConnectionWindows(const XpPipeConnectionWindows&) = delete;
    XpPipeConnectionWindows& operator=(const XpPipeConnectionWindows&) = delete;

    [[nodiscard]] ResultCode Init() override;
    [[nodiscard]] ResultCode Connect(const char* name, bool flag) override;
    [[nodiscard]] ResultCode Drain() override;
    [[nodiscard]] ResultCode Write(const void* buffer, int length, int timeoutMs) override;
    [[nodiscard]] ResultCode Read(void* buffer, int length, int timeoutMs) override;
    [[nodiscard]] ResultCode ReadPart(void* buffer, int length, int timeoutMs, int* done) override;
    [[nodiscard]] ResultCode Abort() override;
    [[nodiscard]] ResultCode ResetAbort() override;
    void Close() override;
    bool Probe(uint32_t a, uint32_t b) override;
    [[nodiscard]] ResultCode PeerProcessId(
        uint32_t* processId) override;  // xp_pipe_peer_windows.cpp
    bool IsBroken() override;             // xp_pipe_peer_windows.cpp

protected:
    enum class TransferMoment {
        kWaiting,  // about to wait for its I/O, for data, Abort or Close
        kWoken,    // woken by something other than its I/O (Abort, Close,
                   // the time-out), before it touches the pipe again
    };
    // Tests follow and hold transfers here to meet the races of these moments.
    virtual void OnTransfer(TransferMoment) {}

private:
    class Transfer;

    bool IsOpen();
    [[nodiscard]] ResultCode WaitForData(HANDLE pipe, int* remainingMs);
    [[nodiscard]] ResultCode AwaitTransfer(HANDLE pipe, int timeoutMs);
    [[nodiscard]] ResultCode ReadOnce(HANDLE pipe, void* buffer, DWORD length, int timeoutMs,
                                      DWORD* done);

    FileHandle m_pipe;
    KernelHandle m_abortEvent;  // auto-reset: one Abort ends one wait
    std::atomic<bool> m_aborted{false};
    OVERLAPPED m_overlapped{};
    KernelHandle m_ioEvent;     // manual-reset, m_overlapped's event
    bool m_serverEnd = false;

    // Close waits for the transfer in progress, which its event wakes.
    SRWLOCK m_stateLock = SRWLOCK_INIT;
    CONDITION_VARIABLE m_transfersEnded = CONDITION_VARIABLE_INIT;
    int m_transfers = 0;
    bool m_closing = false;
    KernelHandle m_closeEvent;  // manual-reset
};

}  // namespace Znapi
