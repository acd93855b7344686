/*
 * Defines the four device-interface class GUIDs and pairs each with a descriptor that driver
 * objects use to enumerate that class. All four descriptors carry the same scan limit, so changing
 * kDevicesPerClass moves every class at once.
 */
#include "platform/driver_classes.h"

#include "platform/win32.h"

namespace Znapi {

// Becomes maxDeviceCount, so a scan of a class tries indices 0 to 49 and never reaches a
// fifty-first device.
constexpr int kDevicesPerClass = 50;

// {9051D683-157F-44B7-9A22-6B013CCA676A}
const GUID DevIfClassA = {0x9051D683, 0x157F, 0x44B7, {0x9A, 0x22, 0x6B, 0x01, 0x3C, 0xCA, 0x67, 0x6A}};
// {18AB1E49-C874-4619-B8AC-62232B4EC41B}
const GUID DevIfClassB = {0x18AB1E49, 0xC874, 0x4619, {0xB8, 0xAC, 0x62, 0x23, 0x2B, 0x4E, 0xC4, 0x1B}};
// {96A04ED6-FAA1-47FB-A209-E7BEEC779E28}
const GUID DevIfClassC = {0x96A04ED6, 0xFAA1, 0x47FB, {0xA2, 0x09, 0xE7, 0xBE, 0xEC, 0x77, 0x9E, 0x28}};
// {F9882BF6-B32D-4098-801B-EFB0AD1135F9}
const GUID DevIfClassBb2 = {0xF9882BF6, 0xB32D, 0x4098, {0x80, 0x1B, 0xEF, 0xB0, 0xAD, 0x11, 0x35, 0xF9}};

const DriverClassDesc DevClassDescA = {&DevIfClassA, kDevicesPerClass};
const DriverClassDesc DevClassDescB = {&DevIfClassB, kDevicesPerClass};
const DriverClassDesc DevClassDescC = {&DevIfClassC, kDevicesPerClass};
const DriverClassDesc DevClassDescBb2 = {&DevIfClassBb2, kDevicesPerClass};

}  // namespace Znapi
