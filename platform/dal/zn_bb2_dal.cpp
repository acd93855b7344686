/*
 * Owns one driver object and six parts that hold raw pointers to it, and keeps their lifetimes
 * together. Adopt creates the parts for a new driver, and Close closes the driver, destroys the
 * parts and then the driver. Open and OpenByIndex start from Close, take a fresh driver from the
 * factory and close again if the open fails. Clone moves a duplicated driver into a new object,
 * and the async calls forward to the driver.
 */
#include "platform/dal/zn_bb2_dal.h"

#include <new>

#include "platform/bb2_channels.h"
#include "platform/dal/bb2_channel.h"
#include "platform/dal/bb2_reply_records.h"
#include "platform/driver_classes.h"
#include "platform/little_endian.h"
#include "platform/xp.h"

namespace Znapi {
namespace {

constexpr uint8_t kIdentity = 0x00;

IXpDriver* NewBb2Driver() { return Xp::NewDriver(DevClassDescBb2); }

template <typename Part>
std::unique_ptr<Part> NewPart(IXpDriver* driver) {
    // A nothrow new yields null when memory runs out, which Adopt turns into ResultOutOfMemory.
    return std::unique_ptr<Part>(new (std::nothrow) Part(driver));
}

}  // namespace

ZnBb2Dal::ZnBb2Dal() : ZnBb2Dal(NewBb2Driver) {}

ZnBb2Dal::ZnBb2Dal(DriverFactory newDriver)
    : m_newDriver(newDriver ? std::move(newDriver) : DriverFactory(NewBb2Driver)) {}

// Members are destroyed in reverse order, which would free m_driver before the parts that point at
// it. Close resets the parts first.
ZnBb2Dal::~ZnBb2Dal() { Close(); }

ResultCode ZnBb2Dal::Adopt(std::unique_ptr<IXpDriver> driver) {
    // A factory that returned null arrives here as an empty pointer.
    if (!driver) return ResultOutOfMemory;
    m_driver = std::move(driver);
    IXpDriver* bound = m_driver.get();
    // The parts exist before the device opens, so that their getters are
    // valid for the whole time it is open.
    m_brp = NewPart<ZnBb2Dal_Brp>(bound);
    m_stream = NewPart<ZnBb2Dal_Stream>(bound);
    m_device = NewPart<ZnBb2Dal_Device>(bound);
    m_event = NewPart<ZnBb2Dal_Event>(bound);
    m_ioConfig = NewPart<ZnBb2Dal_IoConfig>(bound);
    m_vpd = NewPart<ZnBb2Dal_Vpd>(bound);
    // On failure, Close resets whichever parts were made and the driver, leaving the object
    // closed.
    if (!m_brp || !m_stream || !m_device || !m_event || !m_ioConfig || !m_vpd) {
        Close();
        return ResultOutOfMemory;
    }
    return ResultOk;
}

ResultCode ZnBb2Dal::Open(const std::string& path, int mode) {
    Close();
    // The factory's raw pointer goes straight into a unique_ptr, so it is owned on every path.
    ZN_RETURN_IF_ERROR(Adopt(std::unique_ptr<IXpDriver>(m_newDriver())));
    const ResultCode result = m_driver->Open(path.c_str(), mode);
    if (result != ResultOk) Close();
    return result;
}

ResultCode ZnBb2Dal::OpenByIndex(int index, int mode) {
    Close();
    ZN_RETURN_IF_ERROR(Adopt(std::unique_ptr<IXpDriver>(m_newDriver())));
    const ResultCode result = m_driver->OpenByIndex(index, mode, true, nullptr, nullptr);
    if (result != ResultOk) Close();
    return result;
}

void ZnBb2Dal::Close() {
    // Parts are reset before m_driver because each holds a raw pointer to it.
    if (m_driver) m_driver->Close();
    m_vpd.reset();
    m_ioConfig.reset();
    m_event.reset();
    m_device.reset();
    m_stream.reset();
    m_brp.reset();
    m_driver.reset();
}

ResultCode ZnBb2Dal::Clone(IZnDal** clone, int mode) {
    // Replacing *clone deletes what it held: never this object.
    if (clone == nullptr || *clone == this) return ResultInvalidArg;
    if (!m_driver) return ResultNotInitialised;

    std::unique_ptr<IXpDriver> copy(m_driver->Duplicate(mode));
    if (!copy) return ResultOutOfMemory;
    // The duplicate comes back closed when the device did not reopen.
    std::string path;
    // A failed GetPath or an empty path means the duplicate did not reopen. copy is freed when it
    // leaves scope.
    if (copy->GetPath(path) != ResultOk || path.empty()) return ResultAccessFailed;

    // The twin gets the same factory, so its later opens make drivers the same way.
    std::unique_ptr<ZnBb2Dal> twin(new (std::nothrow) ZnBb2Dal(m_newDriver));
    if (!twin) return ResultOutOfMemory;
    ZN_RETURN_IF_ERROR(twin->Adopt(std::move(copy)));
    // *clone is replaced only after the twin holds its driver and parts, so any earlier failure
    // leaves the caller's pointer untouched.
    delete *clone;
    *clone = twin.release();
    return ResultOk;
}

ResultCode ZnBb2Dal::GetId(int32_t id[4]) {
    if (id == nullptr) return ResultInvalidArg;
    // id is filled with -1 first, so a failed query leaves no stale values.
    for (int i = 0; i < 4; ++i) id[i] = -1;
    uint8_t reply[kIdReplySize] = {};
    const ResultCode result =
        SendQuery(m_driver.get(), IoCtlBb2Core, Bb2Request(kIdentity), reply, sizeof reply);
    if (IsError(result)) return result;
    // SendQuery succeeds only with all 16 bytes, which are read as four little-endian 32-bit ints.
    for (int i = 0; i < 4; ++i) id[i] = LoadLeI32(reply + 4 * i);
    return result;
}

ResultCode ZnBb2Dal::AsyncCancel(IXpAsyncIoCtl* request) {
    return m_driver ? m_driver->AsyncCancel(request) : ResultNotInitialised;
}

ResultCode ZnBb2Dal::AsyncIoCtl(IXpAsyncIoCtl* request) {
    return m_driver ? m_driver->AsyncIoCtl(request) : ResultNotInitialised;
}

// A request that ended in failure has no reply: whatever bytes the device
// left in it are dropped, so that no parse can take them for an answer.
ResultCode ZnBb2Dal::AsyncWaitAny(const std::vector<IXpAsyncIoCtl*>& requests, int* index) {
    if (!m_driver) return ResultNotInitialised;
    // With no index to report, the wait is passed straight through and no buffer is emptied.
    if (index == nullptr) return m_driver->AsyncWaitAny(requests, index);
    *index = -1;
    // *index starts at -1, so a driver that leaves it unset empties nothing, and an index outside
    // requests is ignored too.
    const ResultCode result = m_driver->AsyncWaitAny(requests, index);
    if (IsError(result) && *index >= 0 && static_cast<size_t>(*index) < requests.size()) {
        // Emptying gives back memory and cannot fail.
        static_cast<void>(requests[*index]->ResizeOutBuffer(0));
    }
    return result;
}

ResultCode ZnBb2Dal::AsyncWait(IXpAsyncIoCtl* request) {
    int index = 0;
    // A single-request wait reuses AsyncWaitAny, so the same emptying on failure applies.
    return AsyncWaitAny(std::vector<IXpAsyncIoCtl*>{request}, &index);
}

ResultCode ZnBb2Dal::GetDevicePath(std::string& path) {
    if (!m_driver) return ResultInternal;
    return m_driver->GetPath(path);
}

}  // namespace Znapi
