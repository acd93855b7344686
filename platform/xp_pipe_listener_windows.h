#pragma once

#include <atomic>

#include "platform/scoped_handle.h"
#include "platform/xp_pipe_base_windows.h"
#include "platform/xp_pipe_listener.h"

namespace Znapi {

class XpPipeListenerWindows : public IXpPipeListener, private XpPipeBaseWindows {
public:
    static constexpr int kNameFieldSize = 100;  // "\\.\pipe\" and the name, terminated
    static constexpr DWORD kBufferSize = 4096;

    XpPipeListenerWindows() = default;
    ~XpPipeListenerWindows() override;
    XpPipeListenerWindows(const XpPipeListenerWindows&) = delete;
    XpPipeListenerWindows& operator=(const XpPipeListenerWindows&) = delete;

    [[nodiscard]] ResultCode Init(const char* name, int unused) override;
    [[nodiscard]] ResultCode Accept(IXpPipeConnection** connection) override;
    [[nodiscard]] ResultCode WaitListening() override;
    [[nodiscard]] ResultCode Abort() override;

protected:
    // Runs between the creation of a pipe instance and the start of its wait
    // for a client; tests connect clients here to meet the races of that
    // moment.
    virtual void OnInstanceCreated() {}

private:
    // A pipe instance waiting for its client, or with one there already
    // (nothing more then completes on the connect record).
    struct Instance {
        FileHandle pipe;
        bool connected = false;
    };

    [[nodiscard]] ResultCode PrepareInstance(bool joinOwnPipe, Instance* instance);
    [[nodiscard]] ResultCode CreateInstance(bool joinOwnPipe, FileHandle* instance);
    [[nodiscard]] ResultCode StartConnect(HANDLE instance, bool* connected);
    [[nodiscard]] ResultCode WaitForClient(HANDLE instance);
    void StopConnect(HANDLE instance);
    void NoteListening(ResultCode outcome);

    bool m_initialised = false;
    char m_fullName[kNameFieldSize] = {};
    KernelHandle m_abortEvent;      // auto-reset: one Abort ends one Accept
    KernelHandle m_listeningEvent;  // manual-reset, set once and for all
    OVERLAPPED m_overlapped{};
    KernelHandle m_connectEvent;    // manual-reset, m_overlapped's event
    // The instance the next Accept takes. From the first Accept on one
    // always waits for clients, made before the last one is handed out, so
    // that clients connect between Accept calls too.
    Instance m_next;
    // What WaitListening reports once the listening event is set.
    std::atomic<ResultCode> m_listening{ResultNotInitialised};
};

}  // namespace Znapi
