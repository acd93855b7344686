/*
 * Builds Bb2 stream requests and sends each one as a single driver request through the stored
 * driver pointer. A request is its command byte followed by the arguments in call order. Data
 * reads go on the device channel as command kDeviceReadData, while the numbered commands and
 * Query0 go on the stream channel.
 */
#include "platform/dal/zn_bb2_dal_stream.h"

#include "platform/bb2_channels.h"
#include "platform/dal/bb2_channel.h"
#include "platform/little_endian.h"

namespace Znapi {
namespace {

enum StreamCommand : uint8_t {
    kQuery0 = 0x00,
    kCommand1 = 0x01,
    kCommand2 = 0x02,
    kCommand3 = 0x03,
};

// Reading stream data is a command of the device channel.
constexpr uint8_t kDeviceReadData = 0x07;
constexpr uint32_t kAnyLength = 0xFFFFFFFF;

// In Query0's reply, bytes 4 to 7 give y and bytes 8 to 11 give x, each loaded as a little-endian
// signed 32-bit value. The first four bytes are not read.
constexpr int kQuery0ReplySize = 12;

}  // namespace

ResultCode ZnBb2Dal_Stream::ReadData(uint32_t stream, uint8_t* buffer, int bufferSize) {
    int returned = 0;
    return SendRead(m_driver, IoCtlBb2Device,
                    Bb2Request(kDeviceReadData).U32(stream).U32(kAnyLength).U64(0), buffer,
                    bufferSize, &returned);
}

ResultCode ZnBb2Dal_Stream::Command1(uint32_t value) {
    return SendCommand(m_driver, IoCtlBb2Stream, Bb2Request(kCommand1).U32(value));
}

ResultCode ZnBb2Dal_Stream::Query0(uint32_t value, int* x, int* y) {
    if (x == nullptr || y == nullptr) return ResultInvalidArg;
    uint8_t reply[kQuery0ReplySize] = {};
    const ResultCode result =
        SendQuery(m_driver, IoCtlBb2Stream, Bb2Request(kQuery0).U32(value), reply, sizeof reply);
    // On error, x and y keep whatever values the caller had.
    if (IsError(result)) return result;
    *y = LoadLeI32(reply + 4);
    *x = LoadLeI32(reply + 8);
    return result;
}

// Sends the same command byte as Command1, followed by a second value.
ResultCode ZnBb2Dal_Stream::Command1Ex(uint32_t value, uint32_t value2) {
    return SendCommand(m_driver, IoCtlBb2Stream, Bb2Request(kCommand1).U32(value).U32(value2));
}

ResultCode ZnBb2Dal_Stream::Command2(uint32_t value, uint32_t value2, uint32_t value3) {
    return SendCommand(m_driver, IoCtlBb2Stream,
                       Bb2Request(kCommand2).U32(value).U32(value2).U32(value3));
}

ResultCode ZnBb2Dal_Stream::Command3(uint32_t value) {
    return SendCommand(m_driver, IoCtlBb2Stream, Bb2Request(kCommand3).U32(value));
}

}  // namespace Znapi
