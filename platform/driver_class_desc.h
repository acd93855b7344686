// Which device-interface class a driver object serves.
#pragma once

struct _GUID;

namespace Znapi {

struct DriverClassDesc {
    const _GUID* classGuid;
    int maxDeviceCount;  // how many indices a scan of the class visits
};

}  // namespace Znapi
