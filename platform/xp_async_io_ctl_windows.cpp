/*
 * Builds a Windows request and ties its completion event to the OVERLAPPED record, so that a
 * started request signals that event.
 */
#include "platform/xp_async_io_ctl_windows.h"

#include <memory>
#include <new>

namespace Znapi {

XpAsyncIoCtlWindows* XpAsyncIoCtlWindows::Create() {
    std::unique_ptr<XpAsyncIoCtlWindows> request(new (std::nothrow) XpAsyncIoCtlWindows);
    if (!request) return nullptr;
    request->m_completion.Reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    request->m_abort.Reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    // On failure the unique_ptr deletes the half-built request, and its handles close any event
    // already made.
    if (!request->m_completion.IsValid() || !request->m_abort.IsValid()) return nullptr;
    request->m_overlapped.hEvent = request->m_completion.Get();
    return request.release();
}

}  // namespace Znapi
