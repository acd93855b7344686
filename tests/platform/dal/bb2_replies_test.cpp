// Reading the device's replies: the records as they decode, and replies that
// are short, that lie about their own contents, or that fail.
#include <gtest/gtest.h>

#include <climits>

#include "tests/platform/dal/dal_fixture.h"

namespace {

using namespace Znapi;
using namespace zntest;

// A description reply: count, serial, the words, the name flag. The name
// "ZN-2" shares its bytes with Word15 and Word17 and ends at byte 19.
Bytes DescriptionReply(uint8_t count, uint8_t nameFlag) {
    // Byte offsets: count 0, serial 1 to 8, Word9 9 to 10, Byte11 11, Word12 12 to 13, name flag
    // 14, name 15 to 18, Word19 19 to 20, Word21 21 to 22, Byte23 23, Kind24 24. The name ends at
    // byte 19 because Word19's low byte is 00.
    Bytes reply = Concat({Bytes{count}, Le64(0x0102030405060708ull),
                          Hex("fe ff"),         // Word9 = -2
                          Hex("f0"),            // Byte11 = 240
                          Hex("34 12"),         // Word12
                          Bytes{nameFlag},      // name flag
                          Hex("5a 4e 2d 32"),   // "ZN-2": Word15, Word17
                          Hex("00 80"),         // Word19 = -32768
                          Hex("05 00"),         // Word21
                          Hex("81"),            // Byte23
                          Hex("03")});          // Kind24
    // Pads the reply to the 57 bytes that GetDeviceDesc asks for.
    reply.resize(57, 0x77);
    return reply;
}

using DalReplyTest = DalTest;

TEST_F(DalReplyTest, DeviceDescriptionDecodesItsFields) {
    bb2.Program(kDeviceChannel, 0x02, Returns(DescriptionReply(1, 0)));
    DeviceDescRecord desc;
    ASSERT_EQ(dal.GetDevicePart()->GetDeviceDesc(desc), ResultOk);
    // Valid is 1 for a count byte of 1.
    EXPECT_EQ(desc.Valid, 1);
    EXPECT_EQ(desc.Serial, 0x0102030405060708ull);
    EXPECT_EQ(desc.Word9, -2) << "16-bit values are sign-extended";
    EXPECT_EQ(desc.Byte11, 240) << "8-bit values are not";
    EXPECT_EQ(desc.Word12, 0x1234);
    EXPECT_EQ(desc.Word15, 'Z' | ('N' << 8));
    EXPECT_EQ(desc.Word17, '-' | ('2' << 8));
    EXPECT_EQ(desc.Word19, -32768);
    EXPECT_EQ(desc.Word21, 5);
    EXPECT_EQ(desc.Byte23, 0x81);
    EXPECT_EQ(desc.Kind24, 3);
    EXPECT_EQ(desc.Name, "") << "name flag 0";
}

TEST_F(DalReplyTest, DeviceDescriptionNameAndKind) {
    struct Case {
        uint8_t nameFlag;
        uint8_t kind;
        std::string name;
        int kind24;
    };
    // With the flag, the name runs from byte 15 to its first zero byte; the
    // words that share its bytes come from the reply as they stand.
    const Case cases[] = {{1, 0, "ZN-2", 0}, {1, 4, "ZN-2", -1}, {2, 2, "", 2},
                          {0, 0xFF, "", -1}};
    for (const Case& c : cases) {
        Bytes reply = DescriptionReply(1, c.nameFlag);
        // Byte 24 holds Kind24.
        reply[24] = c.kind;
        bb2.Program(kDeviceChannel, 0x02, Returns(reply));
        DeviceDescRecord desc;
        ASSERT_EQ(dal.GetDevicePart()->GetDeviceDesc(desc), ResultOk);
        EXPECT_EQ(desc.Name, c.name) << int(c.nameFlag);
        EXPECT_EQ(desc.Kind24, c.kind24) << int(c.kind);
    }

    // A name without a terminator ends with the reply.
    Bytes reply(57, 'n');
    // Count byte 1 and name flag 1 at byte 14, with every other byte 'n', so the name runs from
    // byte 15 to byte 56: 42 characters.
    reply[0] = 1;
    reply[14] = 1;
    bb2.Program(kDeviceChannel, 0x02, Returns(reply));
    DeviceDescRecord desc;
    ASSERT_EQ(dal.GetDevicePart()->GetDeviceDesc(desc), ResultOk);
    EXPECT_EQ(desc.Name, std::string(57 - 15, 'n'));
}

TEST_F(DalReplyTest, ADescriptionCountOtherThanOneKeepsOnlyTheLeadingFields) {
    bb2.Program(kDeviceChannel, 0x02, Returns(DescriptionReply(2, 1)));
    DeviceDescRecord desc;
    // A count of 2 fails with ResultInternal, yet the serial, Word9 and the name are already
    // filled; Valid keeps -1, and the fields from Word19 on keep their starting 0.
    EXPECT_EQ(dal.GetDevicePart()->GetDeviceDesc(desc), ResultInternal);
    EXPECT_EQ(desc.Serial, 0x0102030405060708ull);
    EXPECT_EQ(desc.Word9, -2);
    EXPECT_EQ(desc.Name, "ZN-2");
    EXPECT_EQ(desc.Valid, -1);
    EXPECT_EQ(desc.Word19, 0);
    EXPECT_EQ(desc.Kind24, 0);
}

// A record is filled only from a reply that holds all of it, and a failing
// request leaves it as it was.
TEST_F(DalReplyTest, ShortAndFailingRepliesLeaveTheRecordsAlone) {
    struct Case {
        const char* name;
        Reply reply;
        ResultCode result;
    };
    Bytes shortDescription = DescriptionReply(1, 1);
    // One byte short of the 57 the request needs.
    shortDescription.pop_back();
    const Case cases[] = {
        {"no bytes", Returns({}), ResultInternal},
        {"one byte short", Returns(shortDescription), ResultInternal},
        {"driver status", FailsWith(0xE0000006), ResultNotFound},
        {"unlisted driver status", FailsWith(0xE0000016), ResultInternal},
        {"system failure", FailsWith(ERROR_GEN_FAILURE), ResultIoError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bb2.Program(kDeviceChannel, 0x02, c.reply);
        DeviceDescRecord desc;
        desc.Name = "before";
        EXPECT_EQ(dal.GetDevicePart()->GetDeviceDesc(desc), c.result);
        EXPECT_EQ(desc.Valid, -1);
        EXPECT_EQ(desc.Serial, 0u);
        EXPECT_EQ(desc.Name, "before");

        // A complete reply is replaced by one that is a byte short of each request's size (86 for
        // GetDeviceInfo, 12 for Query0, 8 for ReadRaw of 8); a failure is reused as it stands.
        bb2.Program(kDeviceChannel, 0x05, c.reply.kind == Reply::kComplete ? Returns(Bytes(85, 7))
                                                                            : c.reply);
        DeviceInfoRecord info;
        info.Name = "before";
        EXPECT_EQ(dal.GetDevicePart()->GetDeviceInfo(info), c.result);
        EXPECT_EQ(info.Int0, 0);
        EXPECT_EQ(info.Name, "before");

        bb2.Program(kStreamChannel, 0x00, c.reply.kind == Reply::kComplete ? Returns(Bytes(11, 7))
                                                                            : c.reply);
        // -5 shows that neither output was written.
        int x = -5;
        int y = -5;
        EXPECT_EQ(dal.GetStreamPart()->Query0(1, &x, &y), c.result);
        EXPECT_EQ(x, -5);
        EXPECT_EQ(y, -5);

        bb2.Program(kVpdChannel, 0x02, c.reply.kind == Reply::kComplete ? Returns(Bytes(7, 7))
                                                                         : c.reply);
        std::vector<uint8_t> raw = {1, 2};
        EXPECT_EQ(dal.GetVpdPart()->ReadRaw(raw, 0, 8), c.result);
        EXPECT_EQ(raw, (std::vector<uint8_t>{1, 2}));
    }
}

TEST_F(DalReplyTest, DeviceInformationDecodesItsFields) {
    // Layout: Int0, Int4 and Int8 as four bytes each, Flag12 as one byte, Int13 as four bytes from
    // byte 13, Kind17 as one byte, then the name from byte 18, 86 bytes in all.
    Bytes reply = Concat({Le32(0xFFFFFFFF), Le32(2), Le32(0x7FFFFFFF), Hex("05"), Le32(9),
                          Hex("02"), Bytes(68, 'x')});
    ASSERT_EQ(reply.size(), 86u);
    bb2.Program(kDeviceChannel, 0x05, Returns(reply));
    DeviceInfoRecord info;
    ASSERT_EQ(dal.GetDevicePart()->GetDeviceInfo(info), ResultOk);
    EXPECT_EQ(info.Int0, -1);
    EXPECT_EQ(info.Int4, 2);
    EXPECT_EQ(info.Int8, 0x7FFFFFFF);
    EXPECT_TRUE(info.Flag12);
    EXPECT_EQ(info.Int13, 9);
    EXPECT_EQ(info.Kind17, 2);
    EXPECT_EQ(info.Name, std::string(64, 'x')) << "at most 64 characters";

    // Kind 9 becomes -1, a flag byte of 0 gives false, and a zero at byte 23 stops the name after
    // bytes 18 to 22, five characters. The same record is reused, so these fields are overwritten,
    // not kept.
    reply[17] = 9;
    reply[12] = 0;
    reply[18 + 5] = 0;
    bb2.Program(kDeviceChannel, 0x05, Returns(reply));
    ASSERT_EQ(dal.GetDevicePart()->GetDeviceInfo(info), ResultOk);
    EXPECT_FALSE(info.Flag12);
    EXPECT_EQ(info.Kind17, -1);
    EXPECT_EQ(info.Name, "xxxxx");
}

TEST_F(DalReplyTest, CoreListEntriesDecodeAndAreAppended) {
    // Traced: fe ff gives Word0 -2 after sign extension, 80 gives Byte2 0x80 without it, 00 80
    // gives Word8 -32768, and 04 03 02 01 gives Int10 0x01020304.
    const Bytes entry1 = Hex("fe ff 80 01 00 ff 7f 09 00 80 04 03 02 01 ff ff ff ff");
    const Bytes entry2 = Counting(18, 0x10);
    // 38 is a two-byte count plus two 18-byte entries.
    bb2.Program(kCoreChannel, 0x01, Returns(Le32(38)));
    bb2.Program(kCoreChannel, 0x02, Returns(Concat({Hex("02 00"), entry1, entry2})));
    std::vector<CoreListEntry> list(1);
    ASSERT_EQ(dal.GetDevicePart()->GetCoreList(list), ResultOk);
    ASSERT_EQ(list.size(), 3u) << "appended to what the list held";
    const CoreListEntry& e = list[1];
    EXPECT_EQ(e.Word0, -2);
    EXPECT_EQ(e.Byte2, 0x80);
    EXPECT_EQ(e.Word3, 1);
    EXPECT_EQ(e.Word5, 0x7FFF);
    EXPECT_EQ(e.Byte7, 9);
    EXPECT_EQ(e.Word8, -32768);
    EXPECT_EQ(e.Int10, 0x01020304);
    EXPECT_EQ(e.Int14, -1);
    // Bytes 14 to 17 of entry2, read little-endian, give 0x21201F1E.
    EXPECT_EQ(list[2].Int14, 0x21201F1E);

    // A list of size 2 holds nothing.
    bb2.Program(kCoreChannel, 0x01, Returns(Le32(2)));
    bb2.Program(kCoreChannel, 0x02, Returns(Hex("00 00")));
    ASSERT_EQ(dal.GetDevicePart()->GetCoreList(list), ResultOk);
    EXPECT_EQ(list.size(), 3u);
}

// The device's counts and sizes are its own word: one that reaches beyond
// what it sent, or that no list can have, is not believed.
TEST_F(DalReplyTest, CoreListSizesAndCountsThatLieAreRefused) {
    struct Case {
        const char* name;
        Bytes sizeReply;
        Bytes listReply;  // empty: no list request expected
        ResultCode result;
    };
    // A count of 3 needs 2 + 3 × 18 = 56 bytes, beyond the size 38; a count of 1 needs 20 bytes
    // but only 12 came; a size of 1 cannot hold the two-byte count; 0xFFFFFFF0 is negative as a
    // signed 32-bit value; 2 + 0xFFFF × 18 + 1 is one more than a 16-bit count can describe; a
    // two-byte size reply is short of four.
    const Case cases[] = {
        {"count beyond the list", Le32(38), Concat({Hex("03 00"), Bytes(36)}), ResultInternal},
        {"count beyond a short list", Le32(20), Concat({Hex("01 00"), Bytes(10)}), ResultInternal},
        {"size below the count", Le32(1), {}, ResultInternal},
        {"negative size", Le32(0xFFFFFFF0), {}, ResultInternal},
        {"size beyond any list", Le32(2 + 0xFFFF * 18 + 1), {}, ResultInternal},
        {"short size reply", Hex("26 00"), {}, ResultInternal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = device.Requests().size();
        bb2.Program(kCoreChannel, 0x01, Returns(c.sizeReply));
        if (!c.listReply.empty()) bb2.Program(kCoreChannel, 0x02, Returns(c.listReply));
        std::vector<CoreListEntry> list(2);
        EXPECT_EQ(dal.GetDevicePart()->GetCoreList(list), c.result);
        EXPECT_EQ(list.size(), 2u);
        // A size refused on its own stops before the list request, so one request was sent; a case
        // with a list reply sends two.
        EXPECT_EQ(device.Requests().size() - before, c.listReply.empty() ? 1u : 2u);
    }
    // The largest list the count can describe is asked for.
    bb2.Program(kCoreChannel, 0x01, Returns(Le32(2 + 0xFFFF * 18)));
    std::vector<CoreListEntry> list;
    EXPECT_EQ(dal.GetDevicePart()->GetCoreList(list), ResultInternal) << "no list came";
    EXPECT_EQ(device.Requests().back().outSize, 2u + 0xFFFF * 18);
}

TEST_F(DalReplyTest, ReadBlockAsksForTheSizeThenExactlyThatMany) {
    bb2.Program(kDeviceChannel, 0x04, Returns(Le32(5)));
    // The block request gets nine bytes, but only the five that the size reported are kept, and
    // they replace the old contents.
    bb2.Program(kDeviceChannel, 0x03, Returns(Counting(9)));  // offers more than asked
    std::vector<uint8_t> block = {7};
    ASSERT_EQ(dal.GetDevicePart()->ReadBlock(3, block), ResultOk);
    EXPECT_EQ(block, Counting(5));

    // A size of 0 empties the block.
    bb2.Program(kDeviceChannel, 0x04, Returns(Le32(0)));
    ASSERT_EQ(dal.GetDevicePart()->ReadBlock(3, block), ResultOk);
    EXPECT_TRUE(block.empty());
}

TEST_F(DalReplyTest, ReadBlockRefusesSizesThatCannotBeAndShortBlocks) {
    struct Case {
        const char* name;
        Reply sizeReply;
        Reply blockReply;
        bool blockAsked;
        ResultCode result;
    };
    const Case cases[] = {
        {"negative size", Returns(Le32(0xFFFFFFFF)), Returns({}), false, ResultInternal},
        {"huge size", Returns(Le32(0x7FFFFFFF)), Returns({}), false, ResultInternal},
        {"just over the largest block", Returns(Le32(64 * 1024 * 1024 + 1)), Returns({}), false,
         ResultInternal},
        {"short size reply", Returns(Hex("05 00 00")), Returns({}), false, ResultInternal},
        {"size request fails", FailsWith(0xE0000007), Returns({}), false, ResultTimeout},
        {"short block", Returns(Le32(5)), Returns(Counting(4)), true, ResultInternal},
        {"block request fails", Returns(Le32(5)), FailsWith(0xE0000002), true, ResultOutOfMemory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = device.Requests().size();
        bb2.Program(kDeviceChannel, 0x04, c.sizeReply);
        if (c.blockAsked) bb2.Program(kDeviceChannel, 0x03, c.blockReply);
        std::vector<uint8_t> block = {1, 2, 3};
        EXPECT_EQ(dal.GetDevicePart()->ReadBlock(9, block), c.result);
        EXPECT_EQ(block, (std::vector<uint8_t>{1, 2, 3}));
        EXPECT_EQ(device.Requests().size() - before, c.blockAsked ? 2u : 1u);
    }
}

TEST_F(DalReplyTest, ReadCoreTakesTheWholeLengthOrRefusesIt) {
    std::vector<uint8_t> data = {1};
    bb2.Program(kCoreChannel, 0x03, Returns(Counting(6)));
    ASSERT_EQ(dal.GetDevicePart()->ReadCore(CoreReadRequest{1, 2, 3, 4, 6}, data), ResultOk);
    EXPECT_EQ(data, Counting(6));

    bb2.Program(kCoreChannel, 0x03, Returns(Counting(5)));
    // Five bytes for a length of 6 are refused.
    EXPECT_EQ(dal.GetDevicePart()->ReadCore(CoreReadRequest{1, 2, 3, 4, 6}, data), ResultInternal);
    EXPECT_EQ(data, Counting(6)) << "left as it was";

    // Lengths the driver object cannot ask for are refused, not cut to
    // their low bits.
    const size_t before = device.Requests().size();
    // Cut to its low 32 bits, 0x100000010 would become an acceptable 16; 0x80000000 is one past
    // INT_MAX. All three are refused and nothing is sent.
    for (uint64_t length : {uint64_t{0x100000010}, uint64_t{0x80000000}, ~uint64_t{0}}) {
        EXPECT_EQ(dal.GetDevicePart()->ReadCore(CoreReadRequest{1, 2, 3, 4, length}, data),
                  ResultInvalidArg)
            << std::hex << length;
    }
    EXPECT_EQ(device.Requests().size(), before) << "nothing sent";
    EXPECT_EQ(data, Counting(6));
}

TEST_F(DalReplyTest, QueryZeroReadsYThenX) {
    // Three 32-bit words: the first is not checked here, the second goes to y, and the third,
    // 0xFFFFFFFD, goes to x as -3.
    bb2.Program(kStreamChannel, 0x00, Returns(Concat({Le32(1), Le32(22), Le32(0xFFFFFFFD)})));
    int x = 0;
    int y = 0;
    ASSERT_EQ(dal.GetStreamPart()->Query0(7, &x, &y), ResultOk);
    EXPECT_EQ(y, 22);
    EXPECT_EQ(x, -3);
}

TEST_F(DalReplyTest, ReadDataFillsTheCallersBuffer) {
    // The device offers 40 bytes, but only the buffer's 16 are filled.
    bb2.Program(kDeviceChannel, 0x07, Returns(Counting(40)));
    uint8_t buffer[16] = {};
    ASSERT_EQ(dal.GetStreamPart()->ReadData(1, buffer, sizeof buffer), ResultOk);
    EXPECT_EQ(Bytes(buffer, buffer + 16), Counting(16));
    // A negative size or a null buffer is refused.
    EXPECT_EQ(dal.GetStreamPart()->ReadData(1, buffer, -1), ResultInvalidArg);
    EXPECT_EQ(dal.GetStreamPart()->ReadData(1, nullptr, 4), ResultInvalidArg);
}

TEST_F(DalReplyTest, ReadKeywordTakesTheValueWithinItsLengthByte) {
    struct Case {
        const char* name;
        Bytes reply;
        ResultCode result;
        Bytes value;
    };
    const Case cases[] = {
        {"value", Hex("03 41 42 43 00 00 00 00 00 00 00"), ResultOk, Hex("41 42 43")},
        {"empty value", Hex("00 ff ff ff ff ff ff ff ff ff ff"), ResultOk, {}},
        {"longest value", Concat({Hex("0a"), Counting(10, 1)}), ResultOk, Counting(10, 1)},
        {"only the bytes sent", Hex("02 41 42"), ResultOk, Hex("41 42")},
        {"length beyond the maximum", Concat({Hex("0b"), Counting(10, 1)}), ResultInternal,
         Hex("99")},
        {"length beyond the bytes sent", Hex("05 41 42"), ResultInternal, Hex("99")},
        {"no bytes", {}, ResultInternal, Hex("99")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bb2.Program(kVpdChannel, 0x01, Returns(c.reply));
        std::vector<uint8_t> value = {0x99};
        EXPECT_EQ(dal.GetVpdPart()->ReadKeyword(2, "PN", value, 10), c.result);
        EXPECT_EQ(value, c.value);
        // The reply size is always 1 + 10: the length byte plus the most value bytes asked for.
        EXPECT_EQ(device.Requests().back().outSize, 11u);
    }
}

// Keyword and value lengths travel in one byte: one that does not fit is
// refused before anything reaches the device.
TEST_F(DalReplyTest, ProductDataLengthsMustFitTheirByte) {
    const std::string longest(255, 'k');
    const std::string tooLong(256, 'k');
    const std::vector<uint8_t> longestValue(255, 1);
    const std::vector<uint8_t> tooLongValue(256, 1);
    std::vector<uint8_t> value;
    ZnDal_Vpd& vpd = *dal.GetVpdPart();

    EXPECT_EQ(vpd.DeleteKeyword(1, longest), ResultOk);
    EXPECT_EQ(vpd.WriteKeyword(1, longest, longestValue), ResultOk);
    // 3 + 255 + 1 + 255: the command, section and keyword-length bytes, the keyword, the
    // value-length byte, and the value.
    EXPECT_EQ(device.Requests().back().input.size(), 3u + 255 + 1 + 255);
    bb2.Program(kVpdChannel, 0x01, Returns(Hex("00")));
    EXPECT_EQ(vpd.ReadKeyword(1, longest, value, 255), ResultOk);
    // 256 is the length byte plus 255 value bytes.
    EXPECT_EQ(device.Requests().back().outSize, 256u);

    const size_t before = device.Requests().size();
    // A keyword or value of 256, or a maximum of 256 or -1, is refused before anything is sent.
    EXPECT_EQ(vpd.DeleteKeyword(1, tooLong), ResultInvalidArg);
    EXPECT_EQ(vpd.WriteKeyword(1, tooLong, {1}), ResultInvalidArg);
    EXPECT_EQ(vpd.WriteKeyword(1, "K", tooLongValue), ResultInvalidArg);
    EXPECT_EQ(vpd.ReadKeyword(1, tooLong, value, 1), ResultInvalidArg);
    EXPECT_EQ(vpd.ReadKeyword(1, "K", value, 256), ResultInvalidArg);
    EXPECT_EQ(vpd.ReadKeyword(1, "K", value, -1), ResultInvalidArg);
    EXPECT_EQ(device.Requests().size(), before);
}

TEST_F(DalReplyTest, EntryListsHoldSixteenEntriesOfByteValues) {
    ZnDal_Device& part = *dal.GetDevicePart();
    std::vector<EntryListEntry> entries(16, EntryListEntry{1, 2, 3, 4, 5});
    ASSERT_EQ(part.SetEntryList(entries), ResultOk);
    // Three header bytes plus five bytes for each of the 16 entries.
    EXPECT_EQ(device.Requests().back().input.size(), 3u + 80);

    const size_t before = device.Requests().size();
    entries.push_back(EntryListEntry{1, 2, 3, 4, 5});
    // A seventeenth entry is refused.
    EXPECT_EQ(part.SetEntryList(entries), ResultInvalidArg);
    // A value that one byte cannot carry is refused, not cut.
    for (int32_t value : {256, 0x101, -129, INT_MIN}) {
        EXPECT_EQ(part.SetEntryList({EntryListEntry{1, 2, value, 4, 5}}), ResultInvalidArg)
            << value;
    }
    EXPECT_EQ(device.Requests().size(), before);

    ASSERT_EQ(part.SetEntryList({}), ResultOk);
    // An empty list still sends its three-byte header.
    EXPECT_EQ(device.Requests().back().input, Hex("08 00 00"));
}

TEST_F(DalReplyTest, IdentityReadsFourValuesOrMinusOne) {
    // Four little-endian 32-bit values; 0xFFFFFFFE reads as -2.
    bb2.Program(kCoreChannel, 0x00, Returns(Concat({Le32(1), Le32(0xFFFFFFFE), Le32(3), Le32(4)})));
    int32_t id[4] = {};
    ASSERT_EQ(dal.GetId(id), ResultOk);
    EXPECT_EQ(id[0], 1);
    EXPECT_EQ(id[1], -2);
    EXPECT_EQ(id[3], 4);

    struct Case {
        Reply reply;
        ResultCode result;
    };
    for (const Case& c : {Case{FailsWith(0xE0000009), ResultDrvStatus09},
                          Case{Returns(Counting(15)), ResultInternal}}) {
        bb2.Program(kCoreChannel, 0x00, c.reply);
        int32_t failed[4] = {5, 5, 5, 5};
        EXPECT_EQ(dal.GetId(failed), c.result);
        for (int32_t value : failed) EXPECT_EQ(value, -1);
    }
}

TEST_F(DalReplyTest, CommandsReturnTheDriversResult) {
    // Commands that return no data use the same mapping from driver status to result; 0xE0000001
    // gives ResultInternal.
    const std::pair<uint32_t, ResultCode> cases[] = {
        {0xE0000004, ResultInvalidArg}, {0xE000001B, ResultNotImplemented},
        {0xE0000025, ResultDrvStatus25}, {0xE0000001, ResultInternal}};
    for (const auto& [status, result] : cases) {
        bb2.Program(kStreamChannel, 0x03, FailsWith(status));
        EXPECT_EQ(dal.GetStreamPart()->Command3(1), result) << std::hex << status;
    }
}

}  // namespace
