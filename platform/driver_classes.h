// The device-interface classes of the maker's drivers and their descriptors.
#pragma once

#include "platform/driver_class_desc.h"

namespace Znapi {

extern const _GUID DevIfClassA;
extern const _GUID DevIfClassB;
extern const _GUID DevIfClassC;
extern const _GUID DevIfClassBb2;

extern const DriverClassDesc DevClassDescA;
extern const DriverClassDesc DevClassDescB;
extern const DriverClassDesc DevClassDescC;
extern const DriverClassDesc DevClassDescBb2;

}  // namespace Znapi
