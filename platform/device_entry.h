// One device listed by the Windows device monitor. The monitor keeps the
// device open so that the system asks before removing it, and is told about
// that handle through its own notification registration.
#pragma once

#include <cstdint>

#include "platform/scoped_handle.h"

namespace Znapi {

struct DeviceNotificationTraits {
    using Handle = HDEVNOTIFY;
    static Handle None() { return nullptr; }
    static void Close(Handle notification) { UnregisterDeviceNotification(notification); }
};
using DeviceNotification = ScopedHandle<DeviceNotificationTraits>;

struct DeviceEntry {
    static constexpr int kPathSize = 256;  // with the terminator

    char path[kPathSize] = {};
    uint64_t serial = 0;
    uint64_t subDeviceId = 0;  // 0: none
    int32_t kind = 0;          // as ZnEventArgs::Kind
    // Invalid while a removal the system asked about is under way.
    FileHandle file;
    DeviceNotification notification;
};

}  // namespace Znapi
