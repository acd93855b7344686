/*
 * Runs a vector of batched requests as one driver call. Each request is shaped and checked against
 * the limits from SetLimits. All records are encoded behind a 4-byte count. The reply, whose size
 * is the sum of the shapes' reply bytes, is then split back into one BrpReply per request.
 */
#include "platform/dal/zn_bb2_dal_brp.h"

#include <climits>
#include <new>

#include "platform/bb2_channels.h"
#include "platform/dal/bb2_channel.h"
#include "platform/dal/brp_records.h"
#include "platform/dal/reply_bytes.h"

namespace Znapi {
namespace {

constexpr int64_t kBatchHeaderBytes = 4;  // the record count

}  // namespace

void ZnBb2Dal_Brp::SetLimits(int replyLimit, int costLimit) {
    m_replyLimit = replyLimit;
    m_costLimit = costLimit;
}

ResultCode ZnBb2Dal_Brp::ExecuteNoReplies(const std::vector<BrpRequest>& requests) {
    std::vector<BrpReply> replies;
    return Execute(requests, replies);
}

ResultCode ZnBb2Dal_Brp::Execute(const std::vector<BrpRequest>& requests,
                                 std::vector<BrpReply>& replies) {
    // Zero or negative limits count as unset, so Execute refuses until SetLimits gives both
    // positive values.
    if (m_replyLimit <= 0 || m_costLimit <= 0) return ResultNotInitialised;
    // Cleared up front, so any later failure leaves replies empty.
    replies.clear();
    if (requests.empty()) return ResultOk;

    // Sizes add up in 64 bits: a batch that one driver call cannot carry is
    // refused, not wrapped.
    std::vector<BrpRecordShape> shapes;
    try {
        shapes.resize(requests.size());
    } catch (const std::bad_alloc&) {
        return ResultOutOfMemory;
    }
    int64_t batchBytes = kBatchHeaderBytes;
    int64_t replyBytes = 0;
    for (size_t i = 0; i < requests.size(); ++i) {
        BrpRecordShape& shape = shapes[i];
        ZN_RETURN_IF_ERROR(ShapeBrpRecord(requests[i], &shape));
        // Limits apply to each record, not to the batch. With costLimit 100, one type-1 record
        // writing 93 bytes costs 101 and is refused.
        if (shape.cost > m_costLimit || shape.replyBytes > m_replyLimit) return ResultBufTooSmall;
        batchBytes += shape.encodedBytes;
        replyBytes += shape.replyBytes;
        // Checking after each add stops the sums as soon as they pass what one driver call can
        // carry.
        if (batchBytes > INT_MAX || replyBytes > INT_MAX) return ResultBufTooSmall;
    }

    Bb2Request batch;
    batch.U32(static_cast<uint32_t>(requests.size()));
    for (size_t i = 0; i < requests.size(); ++i) EncodeBrpRecord(requests[i], shapes[i], batch);

    std::vector<uint8_t> reply;
    // A zero total, as in a batch of write-only records, gives an empty buffer and a query for 0
    // bytes.
    ZN_RETURN_IF_ERROR(SizeReplyBytes(reply, static_cast<int>(replyBytes)));
    const ResultCode result =
        SendQuery(m_driver, IoCtlBb2Brp, batch, reply.data(), static_cast<int>(replyBytes));
    if (IsError(result)) return result;

    try {
        replies.resize(requests.size());
    } catch (const std::bad_alloc&) {
        return ResultOutOfMemory;
    }
    // The cursor walks the reply in request order. SendQuery returned exactly replyBytes bytes,
    // which is the sum that the decodes advance by.
    const uint8_t* at = reply.data();
    for (size_t i = 0; i < requests.size(); ++i) {
        const ResultCode decoded = DecodeBrpReply(requests[i], shapes[i], &at, &replies[i]);
        if (IsError(decoded)) {
            replies.clear();
            return decoded;
        }
    }
    return result;
}

}  // namespace Znapi
