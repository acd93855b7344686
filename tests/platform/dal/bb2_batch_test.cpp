// Batched requests: the worked example, the limits, and replies read back in
// request order.
#include <gtest/gtest.h>

#include <climits>

#include "tests/platform/dal/dal_fixture.h"

namespace {

using namespace Znapi;
using namespace zntest;

// Builds a type 1 request. As the tests below show, modes 1 and 4 return a status byte and then
// ReadCount bytes, mode 2 returns only a status byte, and mode 3 only writes.
BrpRequest Bus(int mode, int readCount, std::vector<uint8_t> writeData = {}, uint32_t address = 0) {
    BrpRequest request;
    request.Type = 1;
    request.Mode = mode;
    request.ReadCount = readCount;
    request.WriteData = std::move(writeData);
    request.Address = address;
    return request;
}

// Builds a request of types 2 to 5 with only ValueA set; in a reply, types 2 and 3 each take four
// bytes and types 4 and 5 take none.
BrpRequest Value(int type, uint32_t a = 0) {
    BrpRequest request;
    request.Type = type;
    request.ValueA = a;
    return request;
}

class BatchTest : public DalTest {
protected:
    ZnDal_Brp& brp() { return *dal.GetBrpPart(); }
    // Number of requests the simulated device has recorded, used to show that a refused batch
    // sends nothing.
    size_t Sent() { return device.Requests().size(); }
};

TEST_F(BatchTest, WorkedExample) {
    brp().SetLimits(16, 16);
    bb2.Program(kBrpChannel, 0, Returns(Hex("01 05 06")));
    std::vector<BrpReply> replies(4);
    // The list starts with four entries to show that Execute clears it before filling it.
    ASSERT_EQ(brp().Execute({Bus(1, 2, {0xAA}, 0x10)}, replies), ResultOk);
    EXPECT_EQ(device.Requests().back().input,
              Hex("01 00 00 00 00 10 00 00 00 18 00 00 00 00 08 00 00 00 aa"));
    // Reply capacity 3: one status byte plus the two bytes read.
    EXPECT_EQ(device.Requests().back().outSize, 3u);
    ASSERT_EQ(replies.size(), 1u) << "the list is cleared first";
    EXPECT_EQ(replies[0].Type, 1);
    // Status is the status byte plus one, so 01 gives 2 and 0 is left to mean a request without
    // status.
    EXPECT_EQ(replies[0].Status, 2);
    EXPECT_EQ(replies[0].Data, Hex("05 06"));
}

TEST_F(BatchTest, RepliesAreReadInRequestOrder) {
    brp().SetLimits(16, 16);
    bb2.Program(kBrpChannel, 0,
                Returns(Hex("11 12 13 14  21 22 23 24  00  03 aa  04 bb")));
    std::vector<BrpReply> replies;
    ASSERT_EQ(brp().Execute({Value(3), Value(2), Value(4), Value(5), Bus(2, 0), Bus(3, 0, {1}),
                             Bus(1, 1), Bus(4, 1)},
                            replies),
              ResultOk);
    ASSERT_EQ(replies.size(), 8u);
    // Four bytes are read little-endian, so 11 12 13 14 gives 0x14131211, and only the field for
    // the request's own type is set.
    EXPECT_EQ(replies[0].Value3, 0x14131211u);
    EXPECT_EQ(replies[0].Value2, 0u);
    EXPECT_EQ(replies[1].Value2, 0x24232221u);
    EXPECT_EQ(replies[1].Value3, 0u);
    EXPECT_EQ(replies[2].Type, 4);
    EXPECT_EQ(replies[3].Type, 5);
    EXPECT_EQ(replies[4].Status, 1) << "status byte 0";
    EXPECT_TRUE(replies[4].Data.empty());
    EXPECT_EQ(replies[5].Status, 0) << "write only: no status";
    EXPECT_EQ(replies[6].Status, 4);
    EXPECT_EQ(replies[6].Data, Hex("aa"));
    EXPECT_EQ(replies[7].Status, 5);
    EXPECT_EQ(replies[7].Data, Hex("bb"));
}

// Every status byte stays told apart from "no status" (0).
TEST_F(BatchTest, StatusBytesKeepTheirValue) {
    brp().SetLimits(16, 16);
    for (int byte : {0, 4, 5, 0x7F, 0xFF}) {
        bb2.Program(kBrpChannel, 0, Returns(Bytes{static_cast<uint8_t>(byte)}));
        std::vector<BrpReply> replies;
        ASSERT_EQ(brp().Execute({Bus(2, 0)}, replies), ResultOk);
        // Byte 0xFF gives 256, so Status must be wider than a byte.
        EXPECT_EQ(replies.at(0).Status, byte + 1) << byte;
    }
}

TEST_F(BatchTest, RequestsThatCannotBeSentAreRefusedBeforeAnythingIsSent) {
    struct Case {
        const char* name;
        std::vector<BrpRequest> requests;
        ResultCode result;
    };
    // Type 6 and the reply over the limit each follow a valid Value(3), so one bad record stops
    // the whole batch; Bus(1, 16) needs 17 reply bytes, one over the per-record limit of 16.
    const Case cases[] = {
        {"type 0", {Value(0)}, ResultNotImplemented},
        {"type 6", {Value(3), Value(6)}, ResultNotImplemented},
        {"mode 0", {Bus(0, 0)}, ResultInvalidRequest},
        {"mode 5", {Bus(5, 0)}, ResultInvalidRequest},
        {"status only with a read count", {Bus(2, 1)}, ResultInvalidRequest},
        {"write only with a read count", {Bus(3, 1)}, ResultInvalidRequest},
        {"negative read count", {Bus(1, -1)}, ResultInvalidRequest},
        {"very negative read count", {Bus(4, INT_MIN)}, ResultInvalidRequest},
        {"read count beyond a bit length", {Bus(1, 0x1FFFFFFF)}, ResultInvalidRequest},
        {"largest read count", {Bus(4, INT_MAX)}, ResultInvalidRequest},
        {"cost over the limit", {Bus(3, 0, Bytes(9))}, ResultBufTooSmall},
        {"reply over the limit", {Value(3), Bus(1, 16)}, ResultBufTooSmall},
    };
    brp().SetLimits(16, 16);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BrpReply> replies(1);
        const size_t before = Sent();
        // Both entry points check the same rules, and Execute empties the reply list even when it
        // refuses.
        EXPECT_EQ(brp().Execute(c.requests, replies), c.result);
        EXPECT_EQ(brp().ExecuteNoReplies(c.requests), c.result);
        EXPECT_EQ(Sent(), before);
        EXPECT_TRUE(replies.empty());
    }
}

TEST_F(BatchTest, LimitsApplyToEachRecord) {
    // Cost 9 (one write byte) against limit 8, then 9.
    brp().SetLimits(16, 8);
    EXPECT_EQ(brp().ExecuteNoReplies({Bus(3, 0, {1})}), ResultBufTooSmall);
    brp().SetLimits(3, 9);
    // Three records of cost 9 add up to 27 and still pass a limit of 9, so the cost limit applies
    // to each record, not to the batch.
    EXPECT_EQ(brp().ExecuteNoReplies({Bus(3, 0, {1}), Bus(3, 0, {2}), Bus(3, 0, {3})}), ResultOk);
    // Three reply bytes each against a reply limit of 3, six in the batch.
    bb2.Program(kBrpChannel, 0, Returns(Bytes(6)));
    // Bus(1, 2) needs 3 reply bytes, which is exactly the limit; Bus(1, 3) needs 4.
    EXPECT_EQ(brp().ExecuteNoReplies({Bus(1, 2), Bus(1, 2)}), ResultOk);
    EXPECT_EQ(brp().ExecuteNoReplies({Bus(1, 3)}), ResultBufTooSmall);
}

// The records' reply bytes add up beyond what one call can carry: the sum
// must not wrap into a small buffer.
TEST_F(BatchTest, ReplySumsBeyondOneCallAreRefused) {
    brp().SetLimits(INT_MAX, INT_MAX);
    const BrpRequest big = Bus(1, 0x1FFFFFFE);  // 512 MiB less one byte of reply
    const size_t before = Sent();
    // Each record needs 0x1FFFFFFF = 536870911 reply bytes, which alone is within the INT_MAX
    // limit; five add up to 2684354555, above INT_MAX though below 2^32.
    EXPECT_EQ(brp().ExecuteNoReplies({big, big, big, big, big}), ResultBufTooSmall);
    EXPECT_EQ(Sent(), before);
}

TEST_F(BatchTest, LimitsMustBeSetFirst) {
    std::vector<BrpReply> replies(2);
    // Before SetLimits is called, Execute refuses and leaves the reply list as it was.
    EXPECT_EQ(brp().Execute({Value(3)}, replies), ResultNotInitialised);
    EXPECT_EQ(replies.size(), 2u) << "left alone";
    // A limit of zero or less on either side counts as not set.
    for (const auto& [reply, cost] : {std::pair<int, int>{0, 5}, {5, 0}, {-1, 5}, {5, -1}}) {
        brp().SetLimits(reply, cost);
        EXPECT_EQ(brp().Execute({Value(3)}, replies), ResultNotInitialised) << reply << " " << cost;
    }
    brp().SetLimits(1, 1);
    // Once limits are set, even at 1 and 1, an empty batch succeeds.
    EXPECT_EQ(brp().Execute({}, replies), ResultOk);
    EXPECT_TRUE(replies.empty());
    EXPECT_EQ(Sent(), 0u) << "an empty batch is not sent";
}

TEST_F(BatchTest, FailedOrShortBatchesProduceNoReplies) {
    brp().SetLimits(16, 16);
    struct Case {
        Reply reply;
        ResultCode result;
    };
    for (const Case& c : {Case{FailsWith(0xE0000013), ResultDrvStatus13},
                          Case{Returns(Hex("01 02 03 04 05 06 07")), ResultInternal}}) {
        bb2.Program(kBrpChannel, 0, c.reply);
        std::vector<BrpReply> replies(1);
        EXPECT_EQ(brp().Execute({Value(3), Value(2)}, replies), c.result);
        EXPECT_TRUE(replies.empty());
    }
}

TEST_F(BatchTest, ARequestWithoutReplyBytesOffersNoBuffer) {
    brp().SetLimits(16, 16);
    ASSERT_EQ(brp().ExecuteNoReplies({Value(4), Value(5)}), ResultOk);
    // Types 4 and 5 take no reply bytes, so the request offers a reply buffer of size zero.
    EXPECT_EQ(device.Requests().back().outSize, 0u);
}

}  // namespace
