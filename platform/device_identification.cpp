/*
 * Finds which monitored device class a device belongs to and reads its identity. Every family
 * gives a serial, and family A also reports whether it has sub-devices and their identifier.
 * kMonitoredClasses ties each family to its class description, event kind and open mode.
 * FindMonitoredClass picks an entry by class GUID, and DeviceIdentifier opens a short-lived driver
 * object in that entry's mode. IdentifyOpened then runs the family's identification query, which
 * must return its full reply. For family A it also asks for a property and reads an identifier
 * from a region that the driver maps into this process.
 */
#include "platform/device_identification.h"

#include <cstring>
#include <memory>
#include <new>

#include "platform/bb2_description.h"
#include "platform/driver_classes.h"
#include "platform/identification_ioctls.h"
#include "platform/little_endian.h"
#include "platform/readable_memory.h"
#include "platform/xp_driver_windows.h"
#include "platform/zn_event_args.h"

namespace Znapi {

namespace {

// Classes A, B and C answer synchronous requests; Bb2 devices are opened
// the way their device access opens them.
constexpr int kSynchronous = 0;
constexpr int kOverlapped = 1;

}  // namespace

// There is one entry per monitored family. Classes A and B share one event kind, and classes C and
// Bb2 share another.
const MonitoredClass kMonitoredClasses[4] = {
    {DeviceFamily::kA, &DevClassDescA, kZnEventKindClassAB, kSynchronous},
    {DeviceFamily::kB, &DevClassDescB, kZnEventKindClassAB, kSynchronous},
    {DeviceFamily::kC, &DevClassDescC, kZnEventKindClassCBb2, kSynchronous},
    {DeviceFamily::kBb2, &DevClassDescBb2, kZnEventKindClassCBb2, kOverlapped},
};

// Searches linearly by class GUID and returns null when no monitored class matches.
const MonitoredClass* FindMonitoredClass(const GUID& deviceClass) {
    for (const MonitoredClass& monitored : kMonitoredClasses) {
        if (IsEqualGUID(*monitored.desc->classGuid, deviceClass)) return &monitored;
    }
    return nullptr;
}

void BuildAGetPropertyRequest(uint8_t request[kAGetPropertyRequestSize]) {
    // Zeroing first leaves at 0 every byte that the puts and the name copy do not set.
    std::memset(request, 0, kAGetPropertyRequestSize);
    auto put = [&](int offset, int32_t value) {
        StoreLe32(request + offset, static_cast<uint32_t>(value));
    };
    put(kAPropertyLeadOffset, -1);
    put(kAPropertyFirstKeyOffset, -1);
    put(kAPropertySecondKeyOffset, -1);
    // The array is sized to the whole name field, so the copy also fills the zero padding after
    // the text.
    static const char kPortMap[kAPropertyNameSize] = "SUBDVC_PORT_MAP";
    std::memcpy(request + kAPropertyNameOffset, kPortMap, sizeof kPortMap);
    put(kAPropertyFirstParameterOffset, 20);
    put(kAPropertySecondParameterOffset, 6);
    put(kAPropertyThirdParameterOffset, 13);
}

namespace {

constexpr uint8_t kMapRequest[kAMapRequestSize] = {0, 0, 0, 0, 1, 0, 0, 0};

// A request whose reply must come back whole.
bool Query(IXpDriver& driver, int code, const void* in, int inSize, uint8_t* reply,
           int replySize) {
    // size goes in as the room in reply and comes back as what the driver wrote. A shorter reply
    // counts as a failure, just as an error does.
    int size = replySize;
    return !IsError(driver.IoCtl(code, in, inSize, reply, &size, nullptr)) && size == replySize;
}

// Room for the longest identification reply.
constexpr int kSerialReplyRoom = kBGetDevInfoReplySize;
static_assert(kAGetDevInfoReplySize <= kSerialReplyRoom && kCGetDevInfoReplySize <= kSerialReplyRoom &&
                  kBb2DescriptionReplySize <= kSerialReplyRoom,
              "every identification reply fits");

bool ReadSerial(IXpDriver& driver, DeviceFamily family, uint64_t* serial) {
    uint8_t reply[kSerialReplyRoom] = {};
    switch (family) {
        case DeviceFamily::kA:
            if (!Query(driver, IoCtlAGetDevInfo, nullptr, 0, reply, kAGetDevInfoReplySize)) {
                return false;
            }
            *serial = LoadLe64(reply + kAGetDevInfoSerialOffset);
            return true;
        case DeviceFamily::kB: {
            const uint8_t request[kBGetDevInfoRequestSize] = {0,    0,    0,    0,    0xFF, 0xFF,
                                                              0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                              0xFF, 0xFF, 0xFF, 0xFF};
            if (!Query(driver, IoCtlBGetDevInfo, request, sizeof request, reply,
                       kBGetDevInfoReplySize)) {
                return false;
            }
            *serial = LoadLe64(reply + kBGetDevInfoSerialOffset);
            return true;
        }
        case DeviceFamily::kC:
            if (!Query(driver, IoCtlCGetDevInfo, nullptr, 0, reply, kCGetDevInfoReplySize)) {
                return false;
            }
            *serial = LoadLe64(reply + kCGetDevInfoSerialOffset);
            return true;
        case DeviceFamily::kBb2: {
            const uint8_t request[] = {kBb2DescriptionCommand};
            // The Bb2 description reply must report exactly one description before its serial is
            // read.
            if (!Query(driver, IoCtlBb2Device, request, sizeof request, reply,
                       kBb2DescriptionReplySize) ||
                reply[kBb2DescriptionCountOffset] != 1) {
                return false;
            }
            *serial = LoadLe64(reply + kBb2DescriptionSerialOffset);
            return true;
        }
    }
    return false;
}

// Two region types keep the identifier at a later offset. The first 32-bit word becomes the high
// half, so words 0x1 then 0x2 give 0x0000000100000002.
uint64_t SubDeviceIdInRegion(const uint8_t* region) {
    const uint32_t type = LoadLe32(region + kRegionTypeOffset);
    const bool late = type == kRegionLateIdTypes[0] || type == kRegionLateIdTypes[1];
    const uint8_t* id = region + (late ? kRegionLateIdOffset : kRegionIdOffset);
    return (static_cast<uint64_t>(LoadLe32(id)) << 32) | LoadLe32(id + 4);
}

// The sub-device identifier, read from the device region that the driver
// maps into this process; 0 when the region cannot be had. The reply gives
// the region's address only: how much of it may be read is asked of the
// system, so that a region smaller than its layout is not read past.
uint64_t ReadMappedSubDeviceId(IXpDriver& driver) {
    uint8_t reply[kAMapReplySize] = {};
    int size = sizeof reply;
    if (IsError(driver.IoCtl(IoCtlAMapShared, kMapRequest, sizeof kMapRequest, reply, &size,
                             nullptr))) {
        return 0;
    }
    uint64_t id = 0;
    // A reply of any other size leaves id at 0, but the region is still unmapped below.
    if (size == kAMapReplySize) {
        // The address is as wide as this process's pointers.
        uintptr_t address = 0;
        // The address is copied with memcpy because the reply bytes have no pointer alignment.
        std::memcpy(&address, reply + kAMapAddressOffset, sizeof address);
        const auto* region = reinterpret_cast<const uint8_t*>(address);
        // A null address, or a region the system reports as readable for fewer than
        // kRegionBytesRead bytes, leaves id at 0.
        if (region != nullptr && ReadableBytesAt(region, kRegionBytesRead) == kRegionBytesRead) {
            id = SubDeviceIdInRegion(region);
        }
    }
    // Nothing is left to undo when the region will not go: the identifier
    // is read either way.
    static_cast<void>(driver.IoCtl(IoCtlAUnmapShared, kMapRequest, sizeof kMapRequest, nullptr,
                                   nullptr, nullptr));
    return id;
}

void ReadSubDevice(IXpDriver& driver, DeviceIdentity* identity) {
    uint8_t request[kAGetPropertyRequestSize];
    BuildAGetPropertyRequest(request);
    // The reply is taken from the heap. If that allocation fails, the identity reports no
    // sub-devices.
    std::unique_ptr<uint8_t[]> reply(new (std::nothrow) uint8_t[kAGetPropertyReplySize]);
    if (!reply) return;
    int size = kAGetPropertyReplySize;
    if (IsError(driver.IoCtl(IoCtlAGetProperty, request, sizeof request, reply.get(), &size,
                             nullptr))) {
        return;
    }
    // Only the request's success is used, not its reply. The identifier can still be 0 when the
    // mapping fails.
    identity->hasSubDevices = true;
    identity->subDeviceId = ReadMappedSubDeviceId(driver);
}

bool IdentifyOpened(IXpDriver& driver, DeviceFamily family, DeviceIdentity* identity) {
    *identity = DeviceIdentity();
    if (!ReadSerial(driver, family, &identity->serial)) return false;
    // Only family A is asked about sub-devices.
    if (family == DeviceFamily::kA) ReadSubDevice(driver, identity);
    return true;
}

}  // namespace

bool DeviceIdentifier::IdentifyPath(const MonitoredClass& deviceClass, const char* path,
                                    DeviceIdentity* identity) {
    // The driver object lives only for this call and opens in the class's own mode.
    XpDriverWindows driver(*deviceClass.desc, m_system);
    return driver.Open(path, deviceClass.openMode) == ResultOk &&
           IdentifyOpened(driver, deviceClass.family, identity);
}

bool DeviceIdentifier::IdentifyIndex(const MonitoredClass& deviceClass, int index,
                                     std::string* path, DeviceIdentity* identity) {
    XpDriverWindows driver(*deviceClass.desc, m_system);
    // The chain stops at the first failure, so the path is asked for only after opening and
    // identification both succeed.
    return driver.OpenByIndex(index, deviceClass.openMode, true, nullptr, nullptr) == ResultOk &&
           IdentifyOpened(driver, deviceClass.family, identity) &&
           driver.GetPath(*path) == ResultOk;
}

}  // namespace Znapi
