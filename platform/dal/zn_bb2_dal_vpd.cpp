/*
 * Builds Bb2 vital-product-data requests and sends them on the VPD channel through the stored
 * driver pointer. Keyword requests share a prefix from KeywordRequest, which carries the section
 * byte from VpdSectionByte. Every length that travels in one byte is checked against 255 before a
 * request is sent. The raw reads and writes carry 32-bit offsets and lengths instead.
 */
#include "platform/dal/zn_bb2_dal_vpd.h"

#include <climits>

#include "platform/bb2_channels.h"
#include "platform/dal/bb2_channel.h"
#include "platform/dal/reply_bytes.h"

namespace Znapi {
namespace {

enum VpdCommand : uint8_t {
    kDeleteKeyword = 0x00,
    kReadKeyword = 0x01,
    kReadRaw = 0x02,
    kWriteKeyword = 0x03,
    kWriteRaw = 0x04,
};

// Keyword and value lengths travel in one byte.
constexpr size_t kMaxItemLength = 255;

bool FitsLengthByte(size_t length) { return length <= kMaxItemLength; }

// [command][section][keyword length][keyword]
Bb2Request KeywordRequest(uint8_t command, int flags, const std::string& keyword) {
    Bb2Request request(command);
    // The size fits in the byte only because each caller checks FitsLengthByte first.
    request.U8(VpdSectionByte(flags)).U8(static_cast<uint8_t>(keyword.size()));
    request.Bytes(reinterpret_cast<const uint8_t*>(keyword.data()), keyword.size());
    return request;
}

}  // namespace

// Bits 0 and 1 each set 2, bit 2 sets 4, and other bits are ignored. For example, flags 5 gives 6,
// flags 2 gives 2, and flags 8 gives 0.
uint8_t VpdSectionByte(int flags) {
    uint8_t section = 0;
    if ((flags & 0x3) != 0) section |= 2;
    if ((flags & 0x4) != 0) section |= 4;
    return section;
}

ResultCode ZnBb2Dal_Vpd::DeleteKeyword(int flags, const std::string& keyword) {
    if (!FitsLengthByte(keyword.size())) return ResultInvalidArg;
    return SendCommand(m_driver, IoCtlBb2Vpd, KeywordRequest(kDeleteKeyword, flags, keyword));
}

ResultCode ZnBb2Dal_Vpd::ReadKeyword(int flags, const std::string& keyword,
                                     std::vector<uint8_t>& value, int maxLength) {
    if (!FitsLengthByte(keyword.size())) return ResultInvalidArg;
    if (maxLength < 0 || !FitsLengthByte(static_cast<size_t>(maxLength))) return ResultInvalidArg;
    // The request then ends with maxLength, the longest value the caller accepts.
    Bb2Request request = KeywordRequest(kReadKeyword, flags, keyword);
    request.U8(static_cast<uint8_t>(maxLength));

    // These 256 bytes hold the length byte plus the longest value, so a read of maxLength + 1
    // bytes always fits.
    uint8_t reply[kMaxItemLength + 1] = {};
    int returned = 0;
    const ResultCode result =
        SendRead(m_driver, IoCtlBb2Vpd, request, reply, maxLength + 1, &returned);
    if (IsError(result)) return result;
    // The length byte is the device's word: it must stay within what was
    // asked for and what came back.
    if (returned < 1) return ResultInternal;
    const int length = reply[0];
    // For example, maxLength 10 with 6 bytes returned allows a length byte of up to 5. A length
    // byte of 7 gives ResultInternal and leaves value untouched.
    if (length > maxLength || length > returned - 1) return ResultInternal;
    value.assign(reply + 1, reply + 1 + length);
    return result;
}

ResultCode ZnBb2Dal_Vpd::WriteKeyword(int flags, const std::string& keyword,
                                      const std::vector<uint8_t>& value) {
    if (!FitsLengthByte(keyword.size()) || !FitsLengthByte(value.size())) return ResultInvalidArg;
    Bb2Request request = KeywordRequest(kWriteKeyword, flags, keyword);
    // The layout is [command][section][keyword length][keyword][value length][value].
    request.U8(static_cast<uint8_t>(value.size())).Bytes(value.data(), value.size());
    return SendCommand(m_driver, IoCtlBb2Vpd, request);
}

ResultCode ZnBb2Dal_Vpd::ReadRaw(std::vector<uint8_t>& data, uint32_t offset, uint32_t length) {
    // The length must fit an int, because it is passed on as the int reply size.
    if (length > static_cast<uint32_t>(INT_MAX)) return ResultInvalidArg;
    std::vector<uint8_t> reply;
    ZN_RETURN_IF_ERROR(SizeReplyBytes(reply, static_cast<int>(length)));
    const ResultCode result =
        SendQuery(m_driver, IoCtlBb2Vpd, Bb2Request(kReadRaw).U32(offset).U32(length), reply.data(),
                  static_cast<int>(length));
    if (IsError(result)) return result;
    // The reply is swapped in only after success, so data is unchanged on any failure.
    data.swap(reply);
    return result;
}

ResultCode ZnBb2Dal_Vpd::WriteRaw(const std::vector<uint8_t>& data, uint32_t offset) {
    // Data beyond what one request carries makes the request refuse itself.
    Bb2Request request(kWriteRaw);
    // The layout is [command][offset][data size][data].
    request.U32(offset).U32(static_cast<uint32_t>(data.size())).Bytes(data.data(), data.size());
    return SendCommand(m_driver, IoCtlBb2Vpd, request);
}

}  // namespace Znapi
