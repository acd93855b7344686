/*
 * Decodes fixed-layout little-endian Bb2 replies into records. Each decoder first checks that the
 * reply is at least its record size, then loads fields at fixed offsets. Text fields run up to a
 * zero byte or a limit, and kind bytes above 3 become -1. DecodeDeviceDesc and DecodeEvent can
 * still refuse after the size check, and DecodeCoreList appends only after checking that the
 * device's count fits the bytes sent.
 */
#include "platform/dal/bb2_reply_records.h"

#include <cstring>
#include <new>
#include <string>

#include "platform/little_endian.h"

namespace Znapi {
namespace {

// Kinds 0 to 3 are the device's; any other value stands for "unknown".
int KindOf(uint32_t byte) { return byte <= 3 ? static_cast<int>(byte) : -1; }

// Text from `at` up to the first zero byte, at most `limit` bytes.
std::string TextAt(const uint8_t* at, int limit) {
    const void* end = std::memchr(at, 0, static_cast<size_t>(limit));
    // With no zero byte inside the limit, the text is exactly limit bytes: a 64-byte name with no
    // terminator keeps all 64.
    const size_t length =
        end != nullptr ? static_cast<size_t>(static_cast<const uint8_t*>(end) - at) : limit;
    return std::string(reinterpret_cast<const char*>(at), length);
}

}  // namespace

ResultCode DecodeDeviceDesc(const uint8_t* reply, int size, DeviceDescRecord& desc) {
    if (size < kDeviceDescReplySize) return ResultInternal;
    constexpr uint8_t kNamePresent = 1;
    constexpr int kNameOffset = 15;
    desc.Word15 = LoadLeI16(reply + 15);
    desc.Word17 = LoadLeI16(reply + 17);
    desc.Serial = LoadLe64(reply + kBb2DescriptionSerialOffset);
    desc.Word9 = LoadLeI16(reply + 9);
    desc.Byte11 = static_cast<int>(reply[11]);
    desc.Word12 = LoadLeI16(reply + 12);
    // The name shares its bytes with the words above; the flag says which.
    desc.Name = reply[14] == kNamePresent
                    ? TextAt(reply + kNameOffset, kDeviceDescReplySize - kNameOffset)
                    : std::string();
    // Fields stored above stay written when this check fails. Valid and the later fields are set
    // only for a reply with one description.
    if (reply[kBb2DescriptionCountOffset] != 1) return ResultInternal;
    desc.Valid = 1;
    desc.Word19 = LoadLeI16(reply + 19);
    desc.Word21 = LoadLeI16(reply + 21);
    desc.Byte23 = static_cast<int>(reply[23]);
    desc.Kind24 = KindOf(reply[24]);
    return ResultOk;
}

ResultCode DecodeDeviceInfo(const uint8_t* reply, int size, DeviceInfoRecord& info) {
    if (size < kDeviceInfoReplySize) return ResultInternal;
    info.Int0 = LoadLeI32(reply + 0);
    info.Int4 = LoadLeI32(reply + 4);
    info.Int8 = LoadLeI32(reply + 8);
    info.Flag12 = reply[12] != 0;
    info.Int13 = LoadLeI32(reply + 13);
    info.Kind17 = KindOf(reply[17]);
    info.Name = TextAt(reply + 18, kDeviceInfoNameMax);
    return ResultOk;
}

ResultCode DecodeCoreList(const uint8_t* reply, int size, std::vector<CoreListEntry>& list) {
    if (size < kCoreListHeaderSize) return ResultInternal;
    // The count is checked against the entries that fit. For example, size 38 leaves 36 bytes,
    // room for (38-2)/18 = 2 entries, so a count of 3 is refused.
    const int count = static_cast<int>(LoadLe16(reply));
    // The count is the device's word: it must not reach past what it sent.
    if (count > (size - kCoreListHeaderSize) / kCoreListEntrySize) return ResultInternal;
    try {
        // Reserving first means the loop's push_back calls need no further allocation. A count of
        // zero succeeds with nothing appended.
        list.reserve(list.size() + static_cast<size_t>(count));
    } catch (const std::bad_alloc&) {
        return ResultOutOfMemory;
    }
    for (int i = 0; i < count; ++i) {
        const uint8_t* wire = reply + kCoreListHeaderSize + i * kCoreListEntrySize;
        CoreListEntry entry;
        entry.Word0 = LoadLeI16(wire + 0);
        entry.Byte2 = static_cast<int>(wire[2]);
        entry.Word3 = LoadLeI16(wire + 3);
        entry.Word5 = LoadLeI16(wire + 5);
        entry.Byte7 = static_cast<int>(wire[7]);
        entry.Word8 = LoadLeI16(wire + 8);
        entry.Int10 = LoadLeI32(wire + 10);
        entry.Int14 = LoadLeI32(wire + 14);
        list.push_back(entry);
    }
    return ResultOk;
}

ResultCode DecodeEvent(const uint8_t* reply, int size, uint32_t* code) {
    // Byte 0 is the status, and any nonzero status is refused. The 4-byte code follows at offset
    // 1.
    if (size < kEventRecordSize || reply[0] != 0) return ResultInternal;
    *code = LoadLe32(reply + 1);
    return ResultOk;
}

}  // namespace Znapi
