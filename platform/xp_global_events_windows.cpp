#include "platform/xp_global_events_windows.h"

#include <commctrl.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/driver_classes.h"
#include "platform/xp_functions.h"

namespace Znapi {
namespace {

constexpr UINT kArrivalPosted = WM_USER;
constexpr UINT kRemovalPosted = WM_USER + 1;

// The longest interface name taken from a broadcast, as narrow text.
constexpr int kNameBufferSize = 1024;

bool EndsPathElement(char c) { return c == '\0' || c == '\\'; }

// Device-interface names have the form \\?\<device>#{<class>}[\<reference>].
bool IsInterfaceNameOfClass(const char* name, const GUID& deviceClass) {
    static const char kPrefix[] = "\\\\?\\";
    if (std::strncmp(name, kPrefix, sizeof kPrefix - 1) != 0) return false;
    char classReference[48];
    std::snprintf(classReference, sizeof classReference,
                  "#{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned long>(deviceClass.Data1), deviceClass.Data2,
                  deviceClass.Data3, deviceClass.Data4[0], deviceClass.Data4[1],
                  deviceClass.Data4[2], deviceClass.Data4[3], deviceClass.Data4[4],
                  deviceClass.Data4[5], deviceClass.Data4[6], deviceClass.Data4[7]);
    const int referenceLength = static_cast<int>(std::strlen(classReference));
    for (const char* at = std::strchr(name, '#'); at != nullptr; at = std::strchr(at + 1, '#')) {
        if (XpStrNICmp(at, classReference, referenceLength) == 0 &&
            EndsPathElement(at[referenceLength])) {
            return true;
        }
    }
    return false;
}

// The class and the narrow name of a device-interface broadcast, when it is
// well formed within its own size and names an interface of a monitored
// class; null otherwise. Anyone on the desktop can send the window such a
// message, so nothing is read beyond what the broadcast says it holds.
const MonitoredClass* ReadInterfaceBroadcast(const DEV_BROADCAST_HDR* header,
                                             char name[kNameBufferSize]) {
    constexpr size_t kNameOffset = offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name);
    if (header == nullptr || header->dbch_size < kNameOffset + sizeof(wchar_t) ||
        header->dbch_devicetype != DBT_DEVTYP_DEVICEINTERFACE) {
        return nullptr;
    }
    const auto* broadcast = reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE_W*>(header);
    const MonitoredClass* monitored = FindMonitoredClass(broadcast->dbcc_classguid);
    if (monitored == nullptr) return nullptr;

    const size_t room = (header->dbch_size - kNameOffset) / sizeof(wchar_t);
    const size_t limit = room < static_cast<size_t>(kNameBufferSize) ? room : kNameBufferSize;
    size_t length = 0;
    while (length < limit && broadcast->dbcc_name[length] != L'\0') ++length;
    if (length == limit) return nullptr;  // not terminated within the broadcast
    if (XpWideToNarrow(name, broadcast->dbcc_name, kNameBufferSize) != ResultOk) return nullptr;
    return IsInterfaceNameOfClass(name, *monitored->desc->classGuid) ? monitored : nullptr;
}

const DEV_BROADCAST_HANDLE* ReadHandleBroadcast(const DEV_BROADCAST_HDR* header) {
    if (header == nullptr || header->dbch_size < offsetof(DEV_BROADCAST_HANDLE, dbch_eventguid) ||
        header->dbch_devicetype != DBT_DEVTYP_HANDLE) {
        return nullptr;
    }
    return reinterpret_cast<const DEV_BROADCAST_HANDLE*>(header);
}

// The broadcast of a WM_DEVICECHANGE when it holds at least its own header:
// its size is the one field that may be read before that is known.
const DEV_BROADCAST_HDR* ReadBroadcastHeader(LPARAM lParam) {
    const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(lParam);
    if (header == nullptr || header->dbch_size < sizeof(DEV_BROADCAST_HDR)) return nullptr;
    return header;
}

bool SamePath(const char* a, const char* b) {
    return XpStrNICmp(a, b, DeviceEntry::kPathSize) == 0;
}

}  // namespace

XpGlobalEventsWindows::XpGlobalEventsWindows(DriverSystem& system) : m_identifier(system) {}

XpGlobalEventsWindows::~XpGlobalEventsWindows() { Close(); }

ResultCode XpGlobalEventsWindows::Init() {
    if (m_window.IsValid()) return ResultAlreadyExists;
    int closed = kClosed;
    m_stopState.compare_exchange_strong(closed, kStopNotAsked);
    m_window.Reset(CreateWindowExA(0, "Static", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   GetModuleHandleA(nullptr), nullptr));
    if (!m_window.IsValid()) return ResultNoResources;
    if (!SetWindowSubclass(m_window.Get(), WindowProc, 0, reinterpret_cast<DWORD_PTR>(this))) {
        m_window.Reset();
        return ResultNoResources;
    }
    m_stopTarget = m_window.Get();

    // One registration for the interfaces of every class; the window
    // procedure picks the monitored ones.
    DEV_BROADCAST_DEVICEINTERFACE_W filter{};
    filter.dbcc_size = sizeof filter;
    filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    filter.dbcc_classguid = DevIfClassA;
    constexpr DWORD kEveryClass = DEVICE_NOTIFY_WINDOW_HANDLE | DEVICE_NOTIFY_ALL_INTERFACE_CLASSES;
    m_interfaceNotification.Reset(
        RegisterDeviceNotificationW(m_window.Get(), &filter, kEveryClass));
    if (!m_interfaceNotification.IsValid()) return ResultNoResources;

    m_initialised = true;
    ListPresentDevices();
    return ResultOk;
}

void XpGlobalEventsWindows::ListPresentDevices() {
    for (const MonitoredClass& monitored : kMonitoredClasses) {
        for (int index = 0; index < monitored.desc->maxDeviceCount; ++index) {
            std::string path;
            DeviceIdentity identity;
            if (!m_identifier.IdentifyIndex(monitored, index, &path, &identity)) continue;
            // A device that cannot be held is left out of the list; the
            // scan goes on with the next.
            static_cast<void>(AddDevice(path.c_str(), &identity, monitored.kind));
        }
    }
}

ResultCode XpGlobalEventsWindows::Stop() {
    int notAsked = kStopNotAsked;
    m_stopState.compare_exchange_strong(notAsked, kStopAsked);
    const HWND window = m_stopTarget.load();
    if (window != nullptr) PostMessageA(window, WM_CLOSE, 0, 0);
    return ResultOk;
}

ResultCode XpGlobalEventsWindows::WaitEvent(int* type, ZnEventArgs* args) {
    if (type == nullptr || args == nullptr) return ResultInvalidArg;
    *type = 0;
    std::memset(args, 0, sizeof *args);
    if (!m_initialised) return ResultNotInitialised;
    for (;;) {
        if (!m_events.empty()) {
            const Event event = m_events.front();
            m_events.pop_front();
            *type = event.type;
            args->Kind = event.kind;
            args->Serial = event.serial;
            return ResultOk;
        }
        if (!m_window.IsValid()) return ResultAborted;
        if (m_stopState == kStopAsked) {
            // Stopped before the window existed: end the way WM_CLOSE would.
            m_window.Reset();
            return ResultAborted;
        }
        MSG message;
        if (GetMessageA(&message, m_window.Get(), 0, 0) <= 0) return ResultAborted;
        DispatchMessageA(&message);
    }
}

void XpGlobalEventsWindows::Close() {
    m_interfaceNotification.Reset();
    m_window.Reset();
    m_stopTarget = nullptr;
    m_devices.clear();
    m_events.clear();
    m_initialised = false;
    m_stopState = kClosed;
}

LRESULT CALLBACK XpGlobalEventsWindows::WindowProc(HWND window, UINT message, WPARAM wParam,
                                                   LPARAM lParam, UINT_PTR id, DWORD_PTR monitor) {
    auto* self = reinterpret_cast<XpGlobalEventsWindows*>(monitor);
    switch (message) {
        case WM_DEVICECHANGE:
            if (self->OnDeviceChange(wParam, ReadBroadcastHeader(lParam))) {
                return TRUE;
            }
            break;
        case kArrivalPosted:
        case kRemovalPosted:
            // Only wakes WaitEvent: the events themselves wait in the queue.
            return 0;
        case WM_DESTROY:
            self->OnWindowGone();
            break;
        case WM_NCDESTROY:
            RemoveWindowSubclass(window, WindowProc, id);
            break;
        default:
            break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

bool XpGlobalEventsWindows::OnDeviceChange(WPARAM event, const DEV_BROADCAST_HDR* broadcast) {
    switch (event) {
        case DBT_DEVICEARRIVAL:
            OnArrival(broadcast);
            return true;
        case DBT_DEVICEQUERYREMOVE:
            OnQueryRemove(broadcast);
            return true;  // the monitor never refuses a removal
        case DBT_DEVICEQUERYREMOVEFAILED:
            OnQueryRemoveFailed(broadcast);
            return true;
        case DBT_DEVICEREMOVECOMPLETE:
            OnRemoveComplete(broadcast);
            return true;
        default:
            return false;
    }
}

void XpGlobalEventsWindows::OnArrival(const DEV_BROADCAST_HDR* broadcast) {
    char path[kNameBufferSize];
    const MonitoredClass* monitored = ReadInterfaceBroadcast(broadcast, path);
    if (monitored == nullptr) return;
    DeviceIdentity identity;
    if (!m_identifier.IdentifyPath(*monitored, path, &identity)) return;
    // Only a listed device is announced: its removal can then be announced
    // too, and a device that arrives twice is announced once.
    if (AddDevice(path, &identity, monitored->kind) != ResultOk) return;
    Announce(kZnEventArrival, monitored->kind, identity.serial);
}

// The system asks whether the device may go: let go of the handle so that
// it can, but keep the entry until the removal completes, since another
// program may still refuse it.
void XpGlobalEventsWindows::OnQueryRemove(const DEV_BROADCAST_HDR* broadcast) {
    const DEV_BROADCAST_HANDLE* handle = ReadHandleBroadcast(broadcast);
    if (handle == nullptr) return;
    DeviceEntry* entry = FindByNotification(handle->dbch_hdevnotify);
    if (entry != nullptr && entry->file.IsValid() && entry->file.Get() == handle->dbch_handle) {
        entry->file.Reset();
    }
}

// The removal was refused: hold the device again, with a registration for
// the new handle.
void XpGlobalEventsWindows::OnQueryRemoveFailed(const DEV_BROADCAST_HDR* broadcast) {
    const DEV_BROADCAST_HANDLE* handle = ReadHandleBroadcast(broadcast);
    if (handle == nullptr) return;
    DeviceEntry* entry = FindByNotification(handle->dbch_hdevnotify);
    if (entry == nullptr || entry->file.IsValid()) return;
    FileHandle file;
    DeviceNotification notification;
    if (HoldDevice(entry->path, &file, &notification) != ResultOk) return;
    entry->file = std::move(file);
    entry->notification = std::move(notification);
}

void XpGlobalEventsWindows::OnRemoveComplete(const DEV_BROADCAST_HDR* broadcast) {
    if (const DEV_BROADCAST_HANDLE* handle = ReadHandleBroadcast(broadcast)) {
        RemoveDevice(FindByNotification(handle->dbch_hdevnotify));
        return;
    }
    char path[kNameBufferSize];
    if (ReadInterfaceBroadcast(broadcast, path) != nullptr) RemoveDevice(FindByPath(path));
}

void XpGlobalEventsWindows::OnWindowGone() {
    // The window is already on its way: nothing may destroy it again.
    static_cast<void>(m_window.Release());
    m_stopTarget = nullptr;
}

ResultCode XpGlobalEventsWindows::AddDevice(const char* path, DeviceIdentity* identity,
                                            int32_t kind) {
    if (FindByPath(path) != nullptr) return ResultAlreadyExists;
    const size_t length = strnlen(path, DeviceEntry::kPathSize);
    if (length >= static_cast<size_t>(DeviceEntry::kPathSize)) return ResultBufTooSmall;
    std::unique_ptr<DeviceEntry> entry(new (std::nothrow) DeviceEntry);
    if (!entry) return ResultOutOfMemory;
    const ResultCode held = HoldDevice(path, &entry->file, &entry->notification);
    if (held != ResultOk) return held;
    ShareSerial(identity);
    std::memcpy(entry->path, path, length + 1);
    entry->serial = identity->serial;
    entry->subDeviceId = identity->subDeviceId;
    entry->kind = kind;
    try {
        m_devices.push_back(std::move(entry));
    } catch (const std::bad_alloc&) {
        return ResultOutOfMemory;
    }
    return ResultOk;
}

ResultCode XpGlobalEventsWindows::HoldDevice(const char* path, FileHandle* file,
                                             DeviceNotification* notification) {
    // Read access is all that holding a device needs.
    file->Reset(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file->IsValid()) return ResultAccessFailed;
    DEV_BROADCAST_HANDLE filter{};
    filter.dbch_size = sizeof filter;
    filter.dbch_devicetype = DBT_DEVTYP_HANDLE;
    filter.dbch_handle = file->Get();
    notification->Reset(
        RegisterDeviceNotificationW(m_window.Get(), &filter, DEVICE_NOTIFY_WINDOW_HANDLE));
    if (!notification->IsValid()) {
        file->Reset();
        return ResultNoResources;
    }
    return ResultOk;
}

// The parts of one device share its serial: a part that reports none takes
// the serial of a listed part with the same sub-device, and a listed part
// without one takes the new part's.
void XpGlobalEventsWindows::ShareSerial(DeviceIdentity* identity) {
    for (const std::unique_ptr<DeviceEntry>& entry : m_devices) {
        if (identity->serial == 0 && identity->subDeviceId != 0 &&
            identity->subDeviceId == entry->subDeviceId) {
            identity->serial = entry->serial;
        }
        if (entry->serial == 0 && entry->subDeviceId != 0 &&
            entry->subDeviceId == identity->subDeviceId) {
            entry->serial = identity->serial;
        }
    }
}

DeviceEntry* XpGlobalEventsWindows::FindByPath(const char* path) {
    for (const std::unique_ptr<DeviceEntry>& entry : m_devices) {
        if (SamePath(entry->path, path)) return entry.get();
    }
    return nullptr;
}

DeviceEntry* XpGlobalEventsWindows::FindByNotification(HDEVNOTIFY notification) {
    if (notification == nullptr) return nullptr;
    for (const std::unique_ptr<DeviceEntry>& entry : m_devices) {
        if (entry->notification.Get() == notification) return entry.get();
    }
    return nullptr;
}

void XpGlobalEventsWindows::RemoveDevice(DeviceEntry* entry) {
    if (entry == nullptr) return;
    const int32_t kind = entry->kind;
    const uint64_t serial = entry->serial;
    for (auto it = m_devices.begin(); it != m_devices.end(); ++it) {
        if (it->get() == entry) {
            m_devices.erase(it);  // closes the handle and ends its registration
            break;
        }
    }
    Announce(kZnEventRemoval, kind, serial);
}

void XpGlobalEventsWindows::Announce(int type, int32_t kind, uint64_t serial) {
    try {
        m_events.push_back(Event{type, kind, serial});
    } catch (const std::bad_alloc&) {
        return;
    }
    // Wakes a WaitEvent that sleeps in GetMessage while the notification is
    // delivered to the window as a sent message.
    PostMessageA(m_window.Get(), type == kZnEventArrival ? kArrivalPosted : kRemovalPosted,
                 static_cast<WPARAM>(kind), 0);
}

}  // namespace Znapi
