/*
 * Handles each batched request in three steps that must agree on one shape. ShapeBrpRecord
 * validates the request and works out its device cost, reply bytes and encoded size.
 * EncodeBrpRecord appends the record to the batch. DecodeBrpReply reads that record's reply and
 * moves a shared cursor past shape.replyBytes. Only type 1 has a variable shape, set by its mode,
 * read count and write data; types 2 to 5 have fixed shapes.
 */
#include "platform/dal/brp_records.h"

#include <new>

#include "platform/little_endian.h"

namespace Znapi {
namespace {

enum BrpType { kBus = 1, kValue2 = 2, kValue3 = 3, kValue4 = 4, kValue5 = 5 };

// Type-1 modes and the codes that go on the wire for them.
enum BusMode { kReadBack = 1, kStatusOnly = 2, kWriteOnly = 3, kReadBackAlt = 4 };
// kStatusOnly and kWriteOnly share kCodeNoData. The reply length field tells them apart: 8 bits
// versus 0.
enum BusModeCode : uint8_t { kCodeReadBack = 0, kCodeNoData = 1, kCodeReadBackAlt = 2 };

// Lengths of type-1 records travel in bits, in 32-bit fields.
constexpr int64_t kMaxBitLengthBytes = 0xFFFFFFFFll / 8;
// One type byte, the address, the reply bit length, the mode code and the write bit length, in the
// order EncodeBrpRecord writes them.
constexpr int64_t kBusHeaderBytes = 1 + 4 + 4 + 1 + 4;
constexpr int kBusCostOverhead = 8;

bool IsReadBack(int mode) { return mode == kReadBack || mode == kReadBackAlt; }

uint8_t CodeOf(int mode) {
    switch (mode) {
        case kReadBack:
            return kCodeReadBack;
        case kReadBackAlt:
            return kCodeReadBackAlt;
        default:
            return kCodeNoData;
    }
}

[[nodiscard]] ResultCode ShapeBusRecord(const BrpRequest& request, BrpRecordShape* shape) {
    const int64_t readCount = request.ReadCount;
    switch (request.Mode) {
        case kReadBack:
        case kReadBackAlt:
            // A negative count would ask for fewer than the status byte.
            if (readCount < 0) return ResultInvalidRequest;
            // The reply holds a status byte and then the read data, so a read count of 16 asks for
            // 17 bytes.
            shape->replyBytes = readCount + 1;
            break;
        case kStatusOnly:
            // A count of 0 or below is accepted, and the reply is the status byte alone.
            if (readCount > 0) return ResultInvalidRequest;
            shape->replyBytes = 1;
            break;
        case kWriteOnly:
            if (readCount > 0) return ResultInvalidRequest;
            shape->replyBytes = 0;
            break;
        default:
            return ResultInvalidRequest;
    }
    const int64_t writeLength = static_cast<int64_t>(request.WriteData.size());
    // Bit lengths must fit in 32 bits. 0xFFFFFFFF / 8 is 536870911 bytes, and anything larger
    // would wrap when multiplied by 8.
    if (shape->replyBytes > kMaxBitLengthBytes || writeLength > kMaxBitLengthBytes) {
        return ResultInvalidRequest;
    }
    // For example, 10 write bytes cost 18 and encode to 24 bytes.
    shape->cost = writeLength + kBusCostOverhead;
    shape->encodedBytes = kBusHeaderBytes + writeLength;
    return ResultOk;
}

}  // namespace

ResultCode ShapeBrpRecord(const BrpRequest& request, BrpRecordShape* shape) {
    *shape = BrpRecordShape();
    switch (request.Type) {
        case kBus:
            return ShapeBusRecord(request, shape);
        // Fixed shapes read as {cost, replyBytes, encodedBytes}. encodedBytes counts the type byte
        // plus the fields that EncodeBrpRecord writes for that type.
        case kValue2:
            *shape = {5, 4, 1 + 4 + 4 + 1};
            return ResultOk;
        case kValue3:
            *shape = {5, 4, 1 + 4};
            return ResultOk;
        case kValue4:
            *shape = {13, 0, 1 + 4 + 4 + 4 + 1};
            return ResultOk;
        case kValue5:
            *shape = {13, 0, 1 + 4 + 4};
            return ResultOk;
        default:
            // The shape was zeroed above, so an unknown type leaves no stale values behind.
            return ResultNotImplemented;
    }
}

void EncodeBrpRecord(const BrpRequest& request, const BrpRecordShape& shape, Bb2Request& batch) {
    // Each record starts with its type less one.
    batch.U8(static_cast<uint8_t>(request.Type - 1));
    switch (request.Type) {
        case kBus:
            // The reply length comes from shape.replyBytes, not ReadCount, so kStatusOnly sends 8
            // bits and kWriteOnly sends 0.
            batch.U32(request.Address)
                .U32(static_cast<uint32_t>(shape.replyBytes * 8))
                .U8(CodeOf(request.Mode))
                .U32(static_cast<uint32_t>(request.WriteData.size() * 8))
                .Bytes(request.WriteData.data(), request.WriteData.size());
            break;
        case kValue2:
            batch.U32(request.ValueA).U32(request.ValueB).U8(request.Flag ? 1 : 0);
            break;
        case kValue3:
            batch.U32(request.ValueA);
            break;
        case kValue4:
            batch.U32(request.ValueA)
                .U32(request.ValueB)
                .U32(request.ValueC)
                .U8(request.Flag ? 1 : 0);
            break;
        case kValue5:
            batch.U32(request.ValueA).U32(request.ValueB);
            break;
    }
}

ResultCode DecodeBrpReply(const BrpRequest& request, const BrpRecordShape& shape,
                          const uint8_t** at, BrpReply* reply) {
    *reply = BrpReply();
    reply->Type = request.Type;
    const uint8_t* bytes = *at;
    switch (request.Type) {
        case kBus:
            if (shape.replyBytes == 0) break;  // write only: no status
            // BrpStatusOf shifts the byte up by one, so Status 0 keeps meaning no status.
            reply->Status = BrpStatusOf(bytes[0]);
            if (IsReadBack(request.Mode)) {
                try {
                    // Data is the shape.replyBytes - 1 bytes after the status. kStatusOnly skips
                    // this and keeps only the status.
                    reply->Data.assign(bytes + 1, bytes + shape.replyBytes);
                } catch (const std::bad_alloc&) {
                    return ResultOutOfMemory;
                }
            }
            break;
        case kValue2:
            reply->Value2 = LoadLe32(bytes);
            break;
        case kValue3:
            reply->Value3 = LoadLe32(bytes);
            break;
        // Types 4 and 5 ask for no reply bytes and decode to Type alone.
        default:
            break;
    }
    *at = bytes + shape.replyBytes;
    return ResultOk;
}

}  // namespace Znapi
