#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <vector>

#include "platform/device_entry.h"
#include "platform/device_identification.h"
#include "platform/driver_system.h"
#include "platform/scoped_handle.h"
#include "platform/xp_global_events.h"

#include <dbt.h>

namespace Znapi {

// The monitor's window: message-only, so that it receives the notifications
// it registered for and no broadcasts meant for every window.
struct WindowTraits {
    using Handle = HWND;
    static Handle None() { return nullptr; }
    static void Close(Handle window) { DestroyWindow(window); }
};
using OwnedWindow = ScopedHandle<WindowTraits>;

class XpGlobalEventsWindows : public IXpGlobalEvents {
public:
    // Devices are identified through `system` (the drivers' own by default).
    explicit XpGlobalEventsWindows(DriverSystem& system = SystemDriverCalls());
    // Like Close: in the owner thread, or after Close.
    ~XpGlobalEventsWindows() override;
    XpGlobalEventsWindows(const XpGlobalEventsWindows&) = delete;
    XpGlobalEventsWindows& operator=(const XpGlobalEventsWindows&) = delete;

    [[nodiscard]] ResultCode Stop() override;
    [[nodiscard]] ResultCode WaitEvent(int* type, ZnEventArgs* args) override;
    [[nodiscard]] ResultCode Init() override;
    void Close() override;

    // The window that receives the device notifications (null when none).
    HWND Window() const { return m_window.Get(); }
    // The listed devices, in the order they were listed.
    const std::vector<std::unique_ptr<DeviceEntry>>& Devices() const { return m_devices; }

private:
    struct Event {
        int type;
        int32_t kind;
        uint64_t serial;
    };

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR monitor);
    // False for the events the window leaves to its default handling. The
    // broadcast is null unless it holds its whole header.
    bool OnDeviceChange(WPARAM event, const DEV_BROADCAST_HDR* broadcast);
    void OnArrival(const DEV_BROADCAST_HDR* broadcast);
    void OnQueryRemove(const DEV_BROADCAST_HDR* broadcast);
    void OnQueryRemoveFailed(const DEV_BROADCAST_HDR* broadcast);
    void OnRemoveComplete(const DEV_BROADCAST_HDR* broadcast);
    void OnWindowGone();

    void ListPresentDevices();
    [[nodiscard]] ResultCode AddDevice(const char* path, DeviceIdentity* identity, int32_t kind);
    // Opens the device and registers for the notifications about that handle.
    [[nodiscard]] ResultCode HoldDevice(const char* path, FileHandle* file,
                                        DeviceNotification* notification);
    void ShareSerial(DeviceIdentity* identity);
    DeviceEntry* FindByPath(const char* path);
    DeviceEntry* FindByNotification(HDEVNOTIFY notification);
    void RemoveDevice(DeviceEntry* entry);
    void Announce(int type, int32_t kind, uint64_t serial);

    DeviceIdentifier m_identifier;
    std::vector<std::unique_ptr<DeviceEntry>> m_devices;
    OwnedWindow m_window;
    // The window as Stop sees it from other threads.
    std::atomic<HWND> m_stopTarget{nullptr};
    DeviceNotification m_interfaceNotification;
    std::deque<Event> m_events;
    // What a Stop (from any thread) finds. A stop that comes before the
    // window exists still ends the next wait; one that comes after Close
    // found nothing left to stop, and the next Init starts afresh.
    enum StopState : int { kStopNotAsked, kStopAsked, kClosed };
    std::atomic<int> m_stopState{kStopNotAsked};
    bool m_initialised = false;
};

}  // namespace Znapi
