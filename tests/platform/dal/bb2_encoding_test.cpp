// Every command of the Bb2 device access, byte for byte as the device gets it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/xp.h"
#include "tests/platform/dal/dal_fixture.h"

namespace {

using namespace Znapi;
using namespace zntest;

// One request the device must receive: its request code, which these tests call the channel, its
// input bytes and the reply size it offers.
struct Sent {
    int channel;
    Bytes bytes;
    DWORD replyCapacity;
};

// A reply programmed on the simulated device for one channel and command byte.
struct Programmed {
    int channel;
    uint8_t command;
    Bytes reply;
};

// One command: a call on an opened ZnBb2Dal, the requests it must send in order, and the replies
// that let it end with ResultOk.
struct EncodingCase {
    const char* name;
    std::function<ResultCode(ZnBb2Dal&)> call;
    std::vector<Sent> sent;
    std::vector<Programmed> replies;  // whole replies, so that every call succeeds
};

// Accessors for the parts of ZnBb2Dal, so that each case's lambda stays one expression.
ZnDal_Device& Device(ZnBb2Dal& dal) { return *dal.GetDevicePart(); }
ZnDal_Stream& Stream(ZnBb2Dal& dal) { return *dal.GetStreamPart(); }
ZnDal_Vpd& Vpd(ZnBb2Dal& dal) { return *dal.GetVpdPart(); }
ZnDal_Event& Event(ZnBb2Dal& dal) { return *dal.GetEventPart(); }

// The list is rebuilt on each call. The expected bytes show a command byte followed by its
// arguments, with multi-byte numbers little-endian (0x11223344 travels as 44 33 22 11), and a
// reply size equal to what the command reads, such as 16 for GetId's four 32-bit values.
// GetCoreList and ReadBlock each send two requests: the first fetches a size that the second asks
// for.
std::vector<EncodingCase> Cases() {
    // Static, so that the capture-free lambda of the ReadData case can name it and it outlives the
    // call to Cases.
    static uint8_t streamBuffer[32];
    return {
        {"GetId", [](ZnBb2Dal& d) { int32_t id[4]; return d.GetId(id); },
         {{kCoreChannel, Hex("00"), 16}},
         {{kCoreChannel, 0x00, Counting(16)}}},
        {"GetCoreList",
         [](ZnBb2Dal& d) { std::vector<CoreListEntry> list; return Device(d).GetCoreList(list); },
         {{kCoreChannel, Hex("01"), 4}, {kCoreChannel, Hex("02 14 00 00 00"), 20}},
         {{kCoreChannel, 0x01, Le32(20)},
          {kCoreChannel, 0x02, Concat({Hex("01 00"), Counting(18)})}}},
        {"GetDeviceDesc",
         [](ZnBb2Dal& d) { DeviceDescRecord r; return Device(d).GetDeviceDesc(r); },
         {{kDeviceChannel, Hex("02"), 57}},
         {{kDeviceChannel, 0x02, Concat({Hex("01"), Bytes(56)})}}},
        {"GetDeviceInfo",
         [](ZnBb2Dal& d) { DeviceInfoRecord r; return Device(d).GetDeviceInfo(r); },
         {{kDeviceChannel, Hex("05"), 86}},
         {{kDeviceChannel, 0x05, Bytes(86)}}},
        {"Command0", [](ZnBb2Dal& d) { return Device(d).Command0(0x11223344); },
         {{kDeviceChannel, Hex("00 44 33 22 11"), 0}}, {}},
        {"GuardedCommand6", [](ZnBb2Dal& d) { return Device(d).GuardedCommand6(0xA5, 0x01020304); },
         {{kDeviceChannel, Hex("06 a5 04 03 02 01 36 5a 4e 4d 00 00 00 00"), 0}}, {}},
        {"ReadBlock",
         [](ZnBb2Dal& d) { std::vector<uint8_t> block; return Device(d).ReadBlock(7, block); },
         {{kDeviceChannel, Hex("04 07 00 00 00"), 4},
          {kDeviceChannel, Hex("03 07 00 00 00 03 00 00 00"), 3}},
         {{kDeviceChannel, 0x04, Le32(3)}, {kDeviceChannel, 0x03, Hex("aa bb cc")}}},
        {"ReadCore",
         [](ZnBb2Dal& d) {
             std::vector<uint8_t> data;
             // The two 32-bit fields travel as four little-endian bytes each, 5 and 6 as single
             // bytes, and the length 16 as eight bytes; the reply size offered equals that length.
             return Device(d).ReadCore(CoreReadRequest{0x01020304, 5, 6, 0x0708090A, 16}, data);
         },
         {{kCoreChannel, Hex("03 04 03 02 01 05 06 0a 09 08 07 10 00 00 00 00 00 00 00"), 16}},
         {{kCoreChannel, 0x03, Counting(16)}}},
        {"SetEntryList",
         [](ZnBb2Dal& d) {
             // Each entry travels as five single bytes after a three-byte header whose last byte
             // here equals the entry count, 2; both 255 and -1 become ff, and 128 becomes 80.
             return Device(d).SetEntryList({{1, 2, 3, 4, 5}, {255, 0, -1, 16, 128}});
         },
         {{kDeviceChannel, Hex("08 00 02 01 02 03 04 05 ff 00 ff 10 80"), 0}}, {}},
        {"Command11", [](ZnBb2Dal& d) { return Device(d).Command11(0x55); },
         {{kDeviceChannel, Hex("0b 55 00 00 00"), 0}}, {}},
        {"ReadData",
         [](ZnBb2Dal& d) { return Stream(d).ReadData(3, streamBuffer, sizeof streamBuffer); },
         {{kDeviceChannel, Hex("07 03 00 00 00 ff ff ff ff 00 00 00 00 00 00 00 00"), 32}}, {}},
        {"Stream Command1", [](ZnBb2Dal& d) { return Stream(d).Command1(9); },
         {{kStreamChannel, Hex("01 09 00 00 00"), 0}}, {}},
        {"Query0", [](ZnBb2Dal& d) { int x, y; return Stream(d).Query0(0x0102, &x, &y); },
         {{kStreamChannel, Hex("00 02 01 00 00"), 12}},
         {{kStreamChannel, 0x00, Bytes(12)}}},
        {"Command1Ex", [](ZnBb2Dal& d) { return Stream(d).Command1Ex(1, 0x80000002); },
         {{kStreamChannel, Hex("01 01 00 00 00 02 00 00 80"), 0}}, {}},
        {"Stream Command2", [](ZnBb2Dal& d) { return Stream(d).Command2(1, 2, 3); },
         {{kStreamChannel, Hex("02 01 00 00 00 02 00 00 00 03 00 00 00"), 0}}, {}},
        {"Stream Command3", [](ZnBb2Dal& d) { return Stream(d).Command3(4); },
         {{kStreamChannel, Hex("03 04 00 00 00"), 0}}, {}},
        {"DeleteKeyword", [](ZnBb2Dal& d) { return Vpd(d).DeleteKeyword(5, "SN"); },
         {{kVpdChannel, Hex("00 06 02 53 4e"), 0}}, {}},
        {"ReadKeyword",
         [](ZnBb2Dal& d) { std::vector<uint8_t> v; return Vpd(d).ReadKeyword(1, "PN", v, 10); },
         {{kVpdChannel, Hex("01 02 02 50 4e 0a"), 11}},
         {{kVpdChannel, 0x01, Hex("00")}}},
        {"WriteKeyword", [](ZnBb2Dal& d) { return Vpd(d).WriteKeyword(4, "EC", {1, 2, 3}); },
         {{kVpdChannel, Hex("03 04 02 45 43 03 01 02 03"), 0}}, {}},
        {"ReadRaw",
         [](ZnBb2Dal& d) { std::vector<uint8_t> v; return Vpd(d).ReadRaw(v, 0x100, 8); },
         {{kVpdChannel, Hex("02 00 01 00 00 08 00 00 00"), 8}},
         {{kVpdChannel, 0x02, Counting(8)}}},
        {"WriteRaw", [](ZnBb2Dal& d) { return Vpd(d).WriteRaw({9, 8}, 0x20); },
         {{kVpdChannel, Hex("04 20 00 00 00 02 00 00 00 09 08"), 0}}, {}},
        {"SendEventCommand0", [](ZnBb2Dal& d) { return Event(d).SendEventCommand0(); },
         {{kDeviceChannel, Hex("09 00 00"), 0}}, {}},
        {"SendEventCommand1", [](ZnBb2Dal& d) { return Event(d).SendEventCommand1(); },
         {{kDeviceChannel, Hex("09 01 00"), 0}}, {}},
        {"event request",
         [](ZnBb2Dal& d) {
             // The request object is owned here. Prepare, send and wait run in that order, each
             // only when the step before returned ResultOk, and the first failure becomes the
             // case's result.
             std::unique_ptr<IXpAsyncIoCtl> request(Xp::NewAsyncIoCtl());
             ResultCode result = Event(d).PrepareEventRequest(request.get());
             if (result == ResultOk) result = d.AsyncIoCtl(request.get());
             return result == ResultOk ? d.AsyncWait(request.get()) : result;
         },
         {{kDeviceChannel, Hex("09 02 00"), 9}}, {}},
        {"batch",
         [](ZnBb2Dal& d) {
             BrpRequest bus;
             bus.Type = 1;
             bus.Address = 0x10;
             bus.Mode = 1;
             bus.ReadCount = 2;
             bus.WriteData = {0xAA};
             BrpRequest value2;
             value2.Type = 2;
             value2.ValueA = 0x01020304;
             value2.ValueB = 5;
             value2.Flag = true;
             BrpRequest value3;
             value3.Type = 3;
             value3.ValueA = 6;
             BrpRequest value4;
             value4.Type = 4;
             value4.ValueA = 7;
             value4.ValueB = 8;
             value4.ValueC = 9;
             BrpRequest value5;
             value5.Type = 5;
             value5.ValueA = 10;
             value5.ValueB = 11;
             BrpRequest statusOnly;
             statusOnly.Type = 1;
             statusOnly.Mode = 2;
             statusOnly.Address = 0x20;
             BrpRequest writeOnly;
             writeOnly.Type = 1;
             writeOnly.Mode = 3;
             writeOnly.WriteData = {1, 2};
             BrpRequest readBackAlt;
             readBackAlt.Type = 1;
             readBackAlt.Mode = 4;
             readBackAlt.ReadCount = 1;
             // A batch is refused until limits are set; 64 and 64 leave room for every record
             // here.
             d.GetBrpPart()->SetLimits(64, 64);
             // The reply size 3 + 4 + 4 + 1 + 2 sums the records: a status byte plus two bytes for
             // the bus read, four each for types 2 and 3, none for types 4 and 5, one status byte
             // for the status-only request, none for the write, and a status byte plus one byte
             // for the mode 4 read. The programmed reply holds those 14 bytes.
             return d.GetBrpPart()->ExecuteNoReplies(
                 {bus, value2, value3, value4, value5, statusOnly, writeOnly, readBackAlt});
         },
         {{kBrpChannel,
           Hex("08 00 00 00"
               " 00 10 00 00 00 18 00 00 00 00 08 00 00 00 aa"
               " 01 04 03 02 01 05 00 00 00 01"
               " 02 06 00 00 00"
               " 03 07 00 00 00 08 00 00 00 09 00 00 00 00"
               " 04 0a 00 00 00 0b 00 00 00"
               " 00 20 00 00 00 08 00 00 00 01 00 00 00 00"
               " 00 00 00 00 00 00 00 00 00 01 10 00 00 00 01 02"
               " 00 00 00 00 00 10 00 00 00 02 00 00 00 00"),
           3 + 4 + 4 + 1 + 2}},
         {{kBrpChannel, 0, Bytes(14)}}},
    };
}

TEST(Bb2Encoding, EveryCommandSendsItsBytesOnItsChannel) {
    for (const EncodingCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh simulated device, so recorded requests and programmed replies
        // never carry over from one case to the next.
        SimulatedDevice device;
        SimulatedBb2Device bb2(device);
        for (const Programmed& p : c.replies) bb2.Program(p.channel, p.command, Returns(p.reply));
        ZnBb2Dal dal(DriversOn(device));
        // The device must be opened before any command is sent.
        ASSERT_EQ(dal.Open(kBb2Path, 1), ResultOk);

        EXPECT_EQ(c.call(dal), ResultOk);
        const std::vector<RecordedRequest> requests = device.Requests();
        ASSERT_EQ(requests.size(), c.sent.size());
        for (size_t i = 0; i < requests.size(); ++i) {
            // The recorded request code is compared with the expected channel.
            EXPECT_EQ(static_cast<int>(requests[i].code), c.sent[i].channel) << i;
            EXPECT_EQ(requests[i].input, c.sent[i].bytes) << i;
            EXPECT_EQ(requests[i].outSize, c.sent[i].replyCapacity) << i;
        }
        // gtest streams the message only when the check fails, so front() is reached only when the
        // list holds an entry.
        EXPECT_TRUE(bb2.malformed.empty()) << bb2.malformed.front();
    }
}

TEST(Bb2Encoding, ProductDataSectionBytes) {
    // The section byte sent for each flags value. The table fits bit 0 being folded into bit 1 and
    // only bits 1 and 2 being kept: 1 and 3 give 2, 5 and 7 give 6, 8 gives 0, and 0x0D = 8 + 4 +
    // 1 gives 6.
    const std::pair<int, uint8_t> cases[] = {{0, 0}, {1, 2}, {2, 2}, {3, 2}, {4, 4},
                                             {5, 6}, {6, 6}, {7, 6}, {8, 0}, {0x0D, 6}};
    for (const auto& [flags, section] : cases) {
        SimulatedDevice device;
        SimulatedBb2Device bb2(device);
        ZnBb2Dal dal(DriversOn(device));
        ASSERT_EQ(dal.Open(kBb2Path, 0), ResultOk);
        ASSERT_EQ(dal.GetVpdPart()->DeleteKeyword(flags, "K"), ResultOk);
        // Byte 1, after the command byte, is the section; keyword commands then carry a length
        // byte and the keyword's characters, so DeleteKeyword(5, "SN") sends 00 06 02 53 4e.
        EXPECT_EQ(device.Requests().at(0).input.at(1), section) << "flags " << flags;
    }
}

}  // namespace
