// Identification of the devices that the device monitor lists: which class
// an interface belongs to, and the serial (and, for class A, the sub-device)
// that its driver reports. Every class is asked through a driver object of
// its own; devices are opened for reading only.
#pragma once

#include <cstdint>
#include <string>

#include "platform/driver_class_desc.h"
#include "platform/driver_system.h"
#include "platform/read_only_driver_system.h"
#include "platform/xp_driver.h"

namespace Znapi {

enum class DeviceFamily { kA, kB, kC, kBb2 };

struct MonitoredClass {
    DeviceFamily family;
    const DriverClassDesc* desc;
    int32_t kind;  // as ZnEventArgs::Kind
    int openMode;  // as IXpDriver::Open
};

// In the order that a scan visits them.
extern const MonitoredClass kMonitoredClasses[4];

// Null for a class the monitor does not follow.
const MonitoredClass* FindMonitoredClass(const GUID& deviceClass);

struct DeviceIdentity {
    uint64_t serial = 0;
    uint64_t subDeviceId = 0;  // 0: none
    bool hasSubDevices = false;
};

class DeviceIdentifier {
public:
    explicit DeviceIdentifier(DriverSystem& system) : m_system(system) {}

    // False when the device does not open or does not answer.
    bool IdentifyPath(const MonitoredClass& deviceClass, const char* path,
                      DeviceIdentity* identity);
    // The index-th present device of the class; *path receives its path.
    bool IdentifyIndex(const MonitoredClass& deviceClass, int index, std::string* path,
                       DeviceIdentity* identity);

private:
    ReadOnlyDriverSystem m_system;
};

}  // namespace Znapi
