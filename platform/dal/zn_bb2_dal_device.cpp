/*
 * Turns device calls into Bb2 requests on the device and core channels. Fixed-size reads query
 * into stack buffers and hand them to the record decoders. Variable-size reads first ask the
 * device for the size, check it against a bound, allocate that many bytes without throwing, and
 * then ask for exactly that many. Commands send a request with no reply, and data read into a
 * local vector is swapped into the caller's only on success.
 */
#include "platform/dal/zn_bb2_dal_device.h"

#include <climits>

#include "platform/bb2_channels.h"
#include "platform/bb2_description.h"
#include "platform/dal/bb2_channel.h"
#include "platform/dal/bb2_reply_records.h"
#include "platform/dal/reply_bytes.h"
#include "platform/little_endian.h"

namespace Znapi {
namespace {

enum DeviceCommand : uint8_t {
    kCommand0 = 0x00,
    kDescription = kBb2DescriptionCommand,
    kBlockRead = 0x03,
    kBlockSize = 0x04,
    kInfo = 0x05,
    kGuarded6 = 0x06,
    kEntryList = 0x08,
    kCommand11 = 0x0B,
};

enum CoreCommand : uint8_t {
    kCoreListSize = 0x01,
    kCoreList = 0x02,
    kCoreRead = 0x03,
};

// The driver acts on command 6 only when the request carries this guard
// (the driver's value, in the low word; the high word is 0).
constexpr uint64_t kCommand6Guard = 0x4D4E5A36;

constexpr uint8_t kEntryListSelector = 0x00;

// Both signed and unsigned byte values pass: -1 and 255 both travel as 0xFF.
bool FitsOneByte(int32_t value) { return value >= -128 && value <= 255; }

}  // namespace

ResultCode ZnBb2Dal_Device::GetCoreList(std::vector<CoreListEntry>& list) {
    uint8_t sizeReply[4] = {};
    ZN_RETURN_IF_ERROR(
        SendQuery(m_driver, IoCtlBb2Core, Bb2Request(kCoreListSize), sizeReply, sizeof sizeReply));
    const int32_t size = LoadLeI32(sizeReply);
    // The size includes the 2-byte header, so 2 is an empty list. kCoreListMaxSize is the largest
    // size the 16-bit count can describe.
    if (size < kCoreListHeaderSize || size > kCoreListMaxSize) return ResultInternal;

    std::vector<uint8_t> reply;
    ZN_RETURN_IF_ERROR(SizeReplyBytes(reply, size));
    // The size goes back in the request, and SendQuery then requires the reply to fill it.
    ZN_RETURN_IF_ERROR(SendQuery(m_driver, IoCtlBb2Core,
                                 Bb2Request(kCoreList).U32(static_cast<uint32_t>(size)),
                                 reply.data(), size));
    // DecodeCoreList appends, so entries already in list are kept.
    return DecodeCoreList(reply.data(), size, list);
}

ResultCode ZnBb2Dal_Device::GetDeviceDesc(DeviceDescRecord& desc) {
    uint8_t reply[kDeviceDescReplySize] = {};
    ZN_RETURN_IF_ERROR(
        SendQuery(m_driver, IoCtlBb2Device, Bb2Request(kDescription), reply, sizeof reply));
    // The buffer is exactly kDeviceDescReplySize, so the size check passes and only the decoder's
    // count check can refuse.
    return DecodeDeviceDesc(reply, sizeof reply, desc);
}

ResultCode ZnBb2Dal_Device::GetDeviceInfo(DeviceInfoRecord& info) {
    uint8_t reply[kDeviceInfoReplySize] = {};
    ZN_RETURN_IF_ERROR(SendQuery(m_driver, IoCtlBb2Device, Bb2Request(kInfo), reply, sizeof reply));
    return DecodeDeviceInfo(reply, sizeof reply, info);
}

ResultCode ZnBb2Dal_Device::Command0(uint32_t value) {
    return SendCommand(m_driver, IoCtlBb2Device, Bb2Request(kCommand0).U32(value));
}

ResultCode ZnBb2Dal_Device::GuardedCommand6(uint8_t selector, uint32_t value) {
    return SendCommand(m_driver, IoCtlBb2Device,
                       Bb2Request(kGuarded6).U8(selector).U32(value).U64(kCommand6Guard));
}

ResultCode ZnBb2Dal_Device::ReadBlock(uint32_t item, std::vector<uint8_t>& block) {
    uint8_t sizeReply[4] = {};
    ResultCode result = SendQuery(m_driver, IoCtlBb2Device, Bb2Request(kBlockSize).U32(item),
                                  sizeReply, sizeof sizeReply);
    if (IsError(result)) return result;
    const int32_t size = LoadLeI32(sizeReply);
    // A negative or oversized size from the device is refused before anything is allocated.
    if (size < 0 || size > kMaxBlockSize) return ResultInternal;

    std::vector<uint8_t> reply;
    ZN_RETURN_IF_ERROR(SizeReplyBytes(reply, size));
    result = SendQuery(m_driver, IoCtlBb2Device,
                       Bb2Request(kBlockRead).U32(item).U32(static_cast<uint32_t>(size)),
                       reply.data(), size);
    if (IsError(result)) return result;
    // block is replaced only after the read succeeds; on failure it keeps its old contents.
    block.swap(reply);
    return result;
}

ResultCode ZnBb2Dal_Device::ReadCore(const CoreReadRequest& request, std::vector<uint8_t>& data) {
    // The driver object's sizes are ints: a longer read cannot be asked for.
    if (request.Length > static_cast<uint64_t>(INT_MAX)) return ResultInvalidArg;
    // Length still travels as 64 bits in the request, while the reply size handed on is the
    // checked int.
    const int length = static_cast<int>(request.Length);
    std::vector<uint8_t> reply;
    ZN_RETURN_IF_ERROR(SizeReplyBytes(reply, length));
    const ResultCode result = SendQuery(
        m_driver, IoCtlBb2Core,
        Bb2Request(kCoreRead).U32(request.A).U8(request.B).U8(request.C).U32(request.D).U64(
            request.Length),
        reply.data(), length);
    if (IsError(result)) return result;
    data.swap(reply);
    return result;
}

ResultCode ZnBb2Dal_Device::SetEntryList(const std::vector<EntryListEntry>& entries) {
    if (entries.size() > kMaxEntryListEntries) return ResultInvalidArg;
    Bb2Request request(kEntryList);
    // The layout is the command byte, the selector, the entry count, then each entry's values one
    // byte each.
    request.U8(kEntryListSelector).U8(static_cast<uint8_t>(entries.size()));
    for (const EntryListEntry& entry : entries) {
        for (int32_t value : entry) {
            // Each value travels in one byte: one that does not fit is refused,
            // not cut to its low byte.
            if (!FitsOneByte(value)) return ResultInvalidArg;
            request.U8(static_cast<uint8_t>(value));
        }
    }
    // The request is sent only here, so a value out of range anywhere refuses the whole list
    // before anything reaches the driver.
    return SendCommand(m_driver, IoCtlBb2Device, request);
}

ResultCode ZnBb2Dal_Device::Command11(uint32_t value) {
    return SendCommand(m_driver, IoCtlBb2Device, Bb2Request(kCommand11).U32(value));
}

}  // namespace Znapi
