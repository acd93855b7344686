// How one batched request travels: its bytes in the batch, what it costs the
// device, and the reply bytes it asks for; and how its reply is read back.
#pragma once

#include <cstdint>

#include "platform/dal/bb2_request.h"
#include "platform/dal/zn_dal_brp.h"
#include "platform/result_code.h"

namespace Znapi {

struct BrpRecordShape {
    int64_t cost = 0;
    int64_t replyBytes = 0;
    int64_t encodedBytes = 0;
};

// Checks a request and works out its shape without encoding it:
// ResultNotImplemented for an unknown type, ResultInvalidRequest for a bad
// type-1 mode or read count or a length that its wire field cannot carry.
[[nodiscard]] ResultCode ShapeBrpRecord(const BrpRequest& request, BrpRecordShape* shape);

// Appends the request's record (checked by ShapeBrpRecord) to the batch.
void EncodeBrpRecord(const BrpRequest& request, const BrpRecordShape& shape, Bb2Request& batch);

// Reads the request's reply from *at (which the caller checked holds
// shape.replyBytes bytes) and advances it.
[[nodiscard]] ResultCode DecodeBrpReply(const BrpRequest& request, const BrpRecordShape& shape,
                                        const uint8_t** at, BrpReply* reply);

// The reply's status for a status byte of the device: 0 stays free for
// "no status", so every byte keeps its own value.
inline int BrpStatusOf(uint8_t statusByte) { return statusByte + 1; }

}  // namespace Znapi
