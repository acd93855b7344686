// The service's commands against the stand-in: the bytes of every request,
// and what the client makes of every kind of response.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "device/zne_svc_client.h"
#include "tests/device/service_fixture.h"
#include "tests/support/guarded_buffer.h"

namespace {

using namespace Znapi;
using zntest::Bytes;
using zntest::PutWord;
using zntest::StatusReply;

// The two words that Id() lays down one after the other; the high one is negative, so its encoding
// also covers a word with the top bit set.
constexpr int kIdLow = 0x04030201;
constexpr int kIdHigh = -0x0F0E0D0D;  // F1 F2 F1 F0 on the wire

// The bytes a request must have: zeros wherever nothing is put.
class Expected {
public:
    // Every request starts with its command code as the word at offset 0, and every other byte
    // stays zero until a builder call sets it, so a case names only the fields it expects to be
    // non-zero.
    Expected(ZneCommand command, int length) : m_bytes(static_cast<size_t>(length), 0) {
        Word(0, static_cast<uint32_t>(command));
    }
    Expected& Word(size_t offset, uint32_t value) {
        PutWord(m_bytes, offset, value);
        return *this;
    }
    // Lays the id as two words, kIdLow at offset and kIdHigh at offset + 4: Id(8) fills bytes 8 to
    // 15.
    Expected& Id(size_t offset) {
        return Word(offset, static_cast<uint32_t>(kIdLow))
            .Word(offset + 4, static_cast<uint32_t>(kIdHigh));
    }
    // Copies the characters only, with no terminator; the zero fill supplies it, so offset plus
    // text length must stay below the request's length.
    Expected& Text(size_t offset, const std::string& text) {
        std::memcpy(m_bytes.data() + offset, text.data(), text.size());
        return *this;
    }
    Expected& Byte(size_t offset, uint8_t value) {
        m_bytes[offset] = value;
        return *this;
    }
    const Bytes& bytes() const { return m_bytes; }

private:
    Bytes m_bytes;
};

// One row of the layout test: a label for SCOPED_TRACE, the call to make on the client, and the
// complete payload that call must produce.
struct RequestCase {
    const char* name;
    std::function<ResultCode(ZneSvcClient&)> send;
    Bytes expected;
};

class Commands : public zntest::ServiceTest {
protected:
    // Every test in this fixture starts connected.
    void SetUp() override {
        ServiceTest::SetUp();
        Connect();
        // Connect itself sends requests. Counting them here lets LastRequest and NothingSent look
        // only at what a test sends afterwards.
        connectRequests = service->Requests().size();
    }
    // The one request sent since the connect.
    Bytes LastRequest() {
        const auto sent = RequestsAfter(connectRequests);
        // Exactly one request is expected. If none came, an empty payload is returned, so the
        // caller's comparison fails rather than reading an empty vector.
        EXPECT_EQ(sent.size(), 1u);
        return sent.empty() ? Bytes() : sent.back().payload;
    }
    bool NothingSent() { return RequestsAfter(connectRequests).empty(); }

    size_t connectRequests = 0;
};

TEST_F(Commands, EveryRequestIsLaidOutByteByByte) {
    // Static, so the capture-less lambdas in the table can name them. They only receive outputs,
    // and their values are not checked.
    static int a, b, c, d, words[2];
    static char text[100], text2[100];
    static uint8_t data[300];
    // Each of the first 256 bytes differs (255, 254, … 0), so a shifted or reordered copy shows.
    // Bytes 256 to 299 stay zero.
    for (int i = 0; i < 256; ++i) data[i] = static_cast<uint8_t>(255 - i);
    const std::string name49(49, 'N');
    const int queried = 0x7A6B5C4D;

    // Built ahead of the table because its 256 data bytes need a loop. The layout is fields up to
    // 39, data at 40 to 295, the flag byte at 296, and zeros up to 304.
    Expected writeFull(ZneCommand::WriteNamedData, 304);
    writeFull.Id(8).Text(16, "regname15chars_").Word(32, 9).Word(36, 256).Byte(296, 0);
    for (int i = 0; i < 256; ++i) writeFull.Byte(40 + static_cast<size_t>(i), data[i]);

    // Several rows show the client changing numbers on the way out. LookupByName's fifth argument
    // goes out one higher (4 as 5, -1 as 0), and so do QueryIndexed's 6 and SetIndexedValue's 2.
    // SetIndexedMode's third argument also goes up by one, while its modes 1 to 3 go out as 0 to
    // 2. QueryTextByName swaps its second and third arguments and sends 9 as 10.
    const RequestCase cases[] = {
        {"GetVersion", [](ZneSvcClient& x) { return x.GetVersion(&a, &b, &c, &d); },
         Expected(ZneCommand::GetVersion, 4).bytes()},
        {"LookupByName",
         [](ZneSvcClient& x) { return x.LookupByName("abc", 11, -22, 33, 4, words, &a, &b); },
         Expected(ZneCommand::LookupByName, 72)
             .Text(4, "abc")
             .Word(56, 11)
             .Word(60, static_cast<uint32_t>(-22))
             .Word(64, 33)
             .Word(68, 5)
             .bytes()},
        {"LookupByName, 49 characters",
         [&](ZneSvcClient& x) {
             // 49 characters and the zero after them end before the word at 56; 50 characters are
             // refused in the next test.
             return x.LookupByName(name49.c_str(), 0, 0, 0, -1, words, &a, &b);
         },
         Expected(ZneCommand::LookupByName, 72).Text(4, name49).bytes()},
        {"GetInfoStrings", [](ZneSvcClient& x) { return x.GetInfoStrings(text, text2); },
         Expected(ZneCommand::GetInfoStrings, 4).bytes()},
        {"QueryIndexed",
         [&](ZneSvcClient& x) { return x.QueryIndexed(&queried, kIdLow, kIdHigh, 6, &a, &b); },
         Expected(ZneCommand::QueryIndexed, 24).Word(4, 0x7A6B5C4D).Id(8).Word(16, 7).bytes()},
        {"SetIndexedValue",
         [](ZneSvcClient& x) { return x.SetIndexedValue(kIdLow, kIdHigh, 2, -5); },
         Expected(ZneCommand::SetIndexedValue, 24)
             .Id(8)
             .Word(16, 3)
             .Word(20, static_cast<uint32_t>(-5))
             .bytes()},
        {"SetIndexedMode, mode 1",
         [](ZneSvcClient& x) { return x.SetIndexedMode(kIdLow, kIdHigh, 0, 1, 77); },
         Expected(ZneCommand::SetIndexedMode, 32)
             .Id(8)
             .Word(16, 1)
             .Word(20, 77)
             .Word(24, 0)
             .bytes()},
        {"SetIndexedMode, mode 2",
         [](ZneSvcClient& x) { return x.SetIndexedMode(kIdLow, kIdHigh, 0, 2, 77); },
         Expected(ZneCommand::SetIndexedMode, 32)
             .Id(8)
             .Word(16, 1)
             .Word(20, 77)
             .Word(24, 1)
             .bytes()},
        {"SetIndexedMode, mode 3",
         [](ZneSvcClient& x) { return x.SetIndexedMode(kIdLow, kIdHigh, 0, 3, 77); },
         Expected(ZneCommand::SetIndexedMode, 32)
             .Id(8)
             .Word(16, 1)
             .Word(20, 77)
             .Word(24, 2)
             .bytes()},
        {"QueryTextByName (values 2 and 3 change places)",
         [](ZneSvcClient& x) {
             int size = 100;
             return x.QueryTextByName(1, 2, 3, "name", 9, text, &size, &a);
         },
         Expected(ZneCommand::QueryTextByName, 72)
             .Text(4, "name")
             .Word(56, 1)
             .Word(60, 3)
             .Word(64, 2)
             .Word(68, 10)
             .bytes()},
        {"SendId", [](ZneSvcClient& x) { return x.SendId(kIdLow, kIdHigh); },
         Expected(ZneCommand::SendId, 16).Id(8).bytes()},
        {"ReadNamedData",
         [](ZneSvcClient& x) {
             // 44 goes out unchanged at offset 32, unlike the numbers that other commands send one
             // higher.
             int size = 256;
             return x.ReadNamedData(kIdLow, kIdHigh, 44, "reg", data, &size);
         },
         Expected(ZneCommand::ReadNamedData, 40).Id(8).Text(16, "reg").Word(32, 44).bytes()},
        {"WriteNamedData",
         [](ZneSvcClient& x) {
             // true becomes the byte 1 at offset 296. Only the first 3 data bytes are copied, and
             // the rest of the 256-byte area stays zero.
             return x.WriteNamedData(kIdLow, kIdHigh, 55, true, "reg", data, 3);
         },
         Expected(ZneCommand::WriteNamedData, 304)
             .Id(8)
             .Text(16, "reg")
             .Word(32, 55)
             .Word(36, 3)
             .Byte(40, data[0])
             .Byte(41, data[1])
             .Byte(42, data[2])
             .Byte(296, 1)
             .bytes()},
        {"WriteNamedData, 256 bytes and a 15-character name",
         [](ZneSvcClient& x) {
             // Both limits at once: the 15-character name and its terminator fill bytes 16 to 31,
             // and 256 bytes fill the whole data area.
             return x.WriteNamedData(kIdLow, kIdHigh, 9, false, "regname15chars_", data, 256);
         },
         writeFull.bytes()},
        {"SendPlainCommand", [](ZneSvcClient& x) { return x.SendPlainCommand(); },
         Expected(ZneCommand::SendPlainCommand, 4).bytes()},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Counted per row, so each row checks only the request that its own call sent.
        const size_t before = service->Requests().size();
        EXPECT_FALSE(IsError(c.send(*client)));
        const auto sent = RequestsAfter(before);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].headerSize, 2);
        EXPECT_EQ(sent[0].payload, c.expected);
    }
}

// --- arguments refused before anything is sent ---------------------------------------

TEST_F(Commands, ArgumentsOverTheirLimitsAreRefusedUnsent) {
    // Static for the same reason as in the layout test: the lambdas use them only as outputs.
    static int a, b, words[2];
    static char text[100];
    static uint8_t data[300];
    // One character over the name limit of LookupByName and QueryTextByName. The 16-character
    // names below are one over the named-data limit of 15, and 257 bytes are one over 256.
    const std::string name50(50, 'N');
    const struct {
        const char* name;
        std::function<ResultCode()> send;
        ResultCode expected;
    } cases[] = {
        {"LookupByName, 50 characters",
         [&] { return client->LookupByName(name50.c_str(), 0, 0, 0, 0, words, &a, &b); },
         ResultBufTooSmall},
        {"QueryTextByName, 50 characters",
         [&] {
             int size = 100;
             return client->QueryTextByName(0, 0, 0, name50.c_str(), 0, text, &size, &a);
         },
         ResultBufTooSmall},
        {"ReadNamedData, 16 characters",
         [&] {
             int size = 256;
             return client->ReadNamedData(0, 0, 0, "regname16chars__", data, &size);
         },
         ResultBufTooSmall},
        {"WriteNamedData, 16 characters",
         [&] { return client->WriteNamedData(0, 0, 0, false, "regname16chars__", data, 1); },
         ResultBufTooSmall},
        {"WriteNamedData, 257 bytes",
         [&] { return client->WriteNamedData(0, 0, 0, false, "r", data, 257); }, ResultBufTooSmall},
        {"SetIndexedMode, mode 0", [&] { return client->SetIndexedMode(0, 0, 0, 0, 0); },
         ResultNotSupported},
        {"SetIndexedMode, mode 4", [&] { return client->SetIndexedMode(0, 0, 0, 4, 0); },
         ResultNotSupported},
        {"SetIndexedMode, mode -1", [&] { return client->SetIndexedMode(0, 0, 0, -1, 0); },
         ResultNotSupported},
        {"GetVersion without results", [&] { return client->GetVersion(&a, &b, nullptr, &a); },
         ResultInvalidArg},
        {"LookupByName without a name",
         [&] { return client->LookupByName(nullptr, 0, 0, 0, 0, words, &a, &b); },
         ResultInvalidArg},
        {"GetInfoStrings without a buffer", [&] { return client->GetInfoStrings(text, nullptr); },
         ResultInvalidArg},
        {"QueryIndexed without a value",
         [&] { return client->QueryIndexed(nullptr, 0, 0, 0, &a, &b); }, ResultInvalidArg},
        {"QueryTextByName without a size",
         [&] { return client->QueryTextByName(0, 0, 0, "n", 0, text, nullptr, &a); },
         ResultInvalidArg},
        {"QueryTextByName with a capacity and no buffer",
         [&] {
             // A capacity with no buffer is refused. Capacity 0 with no buffer is accepted, and
             // the text test below uses it to learn the size.
             int size = 10;
             return client->QueryTextByName(0, 0, 0, "n", 0, nullptr, &size, &a);
         },
         ResultInvalidArg},
        {"ReadNamedData without a buffer",
         [&] {
             int size = 256;
             return client->ReadNamedData(0, 0, 0, "n", nullptr, &size);
         },
         ResultInvalidArg},
        {"WriteNamedData without its data",
         [&] { return client->WriteNamedData(0, 0, 0, false, "n", nullptr, 4); }, ResultInvalidArg},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.send(), c.expected);
    }
    // Checked once, after every row: had any refused call sent something, there would be requests
    // after the connect.
    EXPECT_TRUE(NothingSent());
}

// --- responses -----------------------------------------------------------------------

struct StatusCase {
    const char* name;
    Bytes reply;
    ResultCode expected;
};

// Commands whose only result is the service's: the status comes back as it
// stands (a success of some kind included); a response of another length is
// not believed.
TEST_F(Commands, StatusOnlyCommandsReturnTheServicesStatus) {
    const struct {
        ZneCommand command;
        std::function<ResultCode()> send;
    } commands[] = {
        {ZneCommand::SetIndexedValue, [&] { return client->SetIndexedValue(1, 2, 3, 4); }},
        {ZneCommand::SetIndexedMode, [&] { return client->SetIndexedMode(1, 2, 3, 2, 4); }},
        {ZneCommand::SendId, [&] { return client->SendId(1, 2); }},
        {ZneCommand::WriteNamedData,
         [&] { return client->WriteNamedData(1, 2, 3, true, "r", "abc", 3); }},
        {ZneCommand::SendPlainCommand, [&] { return client->SendPlainCommand(); }},
    };
    // The same replies serve every command, although they are built with SendId's code. The 7- and
    // 9-byte replies sit either side of a whole status reply, and both must give
    // ResultSystemError.
    const StatusCase replies[] = {
        {"success", StatusReply(ZneCommand::SendId, ResultOk), ResultOk},
        {"success of some kind", StatusReply(ZneCommand::SendId, ResultPending), ResultPending},
        {"an error", StatusReply(ZneCommand::SendId, ResultOutOfMemory), ResultOutOfMemory},
        {"7 bytes", Bytes(7, 0), ResultSystemError},
        {"9 bytes", Bytes(9, 0), ResultSystemError},
    };
    for (const auto& command : commands) {
        for (const StatusCase& reply : replies) {
            SCOPED_TRACE(std::to_string(static_cast<int>(command.command)) + ", " + reply.name);
            // Set for the command about to be sent, so each pairing of command and reply is
            // independent of the one before.
            service->SetReply(command.command, reply.reply);
            EXPECT_EQ(command.send(), reply.expected);
        }
    }
}

TEST_F(Commands, GetVersionStoresFourNumbersOnlyFromAWholeResponse) {
    // An error status with complete data. The four words at offsets 8, 12, 16 and 20 (100 to 103)
    // are still stored, and the status comes back as it is.
    Bytes reply = StatusReply(ZneCommand::GetVersion, ResultInternal);
    for (uint32_t i = 0; i < 4; ++i) PutWord(reply, 8 + 4 * i, 100 + i);
    service->SetReply(ZneCommand::GetVersion, reply);
    int v[4] = {};
    EXPECT_EQ(client->GetVersion(&v[0], &v[1], &v[2], &v[3]), ResultInternal);
    EXPECT_EQ(v[0], 100);
    EXPECT_EQ(v[3], 103);

    // One byte short, so the call fails with ResultSystemError and w keeps its -1: nothing is
    // stored from a partial reply.
    reply.pop_back();
    service->SetReply(ZneCommand::GetVersion, reply);
    int w[4] = {-1, -1, -1, -1};
    EXPECT_EQ(client->GetVersion(&w[0], &w[1], &w[2], &w[3]), ResultSystemError);
    EXPECT_EQ(w[0], -1);
}

TEST_F(Commands, LookupByNameStoresItsResultsWithTheStatus) {
    // Results must be stored with a failure status as well as with success, so both statuses get
    // the same checks.
    for (ResultCode status : {ResultOk, ResultNotFound}) {
        Bytes reply = StatusReply(ZneCommand::LookupByName, status);
        PutWord(reply, 8, 0xDEADBEEF);
        PutWord(reply, 12, 0x01234567);
        PutWord(reply, 16, static_cast<uint32_t>(-3));
        PutWord(reply, 20, 99);
        service->SetReply(ZneCommand::LookupByName, reply);
        int words[2] = {}, a = 0, b = 0;
        EXPECT_EQ(client->LookupByName("x", 0, 0, 0, 0, words, &a, &b), status);
        // 0xDEADBEEF does not fit a positive int, so the stored value is compared through its
        // unsigned bits.
        EXPECT_EQ(static_cast<uint32_t>(words[0]), 0xDEADBEEFu);
        EXPECT_EQ(words[1], 0x01234567);
        EXPECT_EQ(a, -3);
        EXPECT_EQ(b, 99);
    }
}

TEST_F(Commands, QueryIndexedStoresTwoResults) {
    Bytes reply = StatusReply(ZneCommand::QueryIndexed, ResultOk);
    PutWord(reply, 8, 1234);
    PutWord(reply, 12, static_cast<uint32_t>(-5678));
    service->SetReply(ZneCommand::QueryIndexed, reply);
    const int value = 1;
    int r1 = 0, r2 = 0;
    EXPECT_EQ(client->QueryIndexed(&value, 0, 0, 0, &r1, &r2), ResultOk);
    EXPECT_EQ(r1, 1234);
    EXPECT_EQ(r2, -5678);
}

// Each text is written as UTF-16, low byte first: the first from offset 8, the second from 208,
// each field 100 units (200 bytes) long. No terminator is written; the zeros after each text
// supply it. A 407-byte reply is refused in the next test.
Bytes InfoReply(ResultCode status, const std::u16string& first, const std::u16string& second) {
    Bytes reply = StatusReply(ZneCommand::GetInfoStrings, status);
    for (size_t i = 0; i < first.size(); ++i) {
        reply[8 + 2 * i] = static_cast<uint8_t>(first[i]);
        reply[9 + 2 * i] = static_cast<uint8_t>(first[i] >> 8);
    }
    for (size_t i = 0; i < second.size(); ++i) {
        reply[208 + 2 * i] = static_cast<uint8_t>(second[i]);
        reply[209 + 2 * i] = static_cast<uint8_t>(second[i] >> 8);
    }
    return reply;
}

// The texts are converted whatever the status; into buffers of 100 bytes
// exactly, which no byte of the conversion passes.
TEST_F(Commands, GetInfoStringsConvertsBothTextsIntoTheirBuffers) {
    // 99 units and their terminator make 100 bytes, filling the guarded buffer to its last byte.
    const std::u16string longest(99, u'z');
    for (ResultCode status : {ResultOk, ResultInternal}) {
        service->SetReply(ZneCommand::GetInfoStrings, InfoReply(status, u"Service A", longest));
        // Exactly 100 bytes each, so a conversion that wrote a 101st byte would reach the guard.
        zntest::GuardedBuffer first(100), second(100);
        char* text1 = reinterpret_cast<char*>(first.data());
        char* text2 = reinterpret_cast<char*>(second.data());
        EXPECT_EQ(client->GetInfoStrings(text1, text2), status);
        EXPECT_STREQ(text1, "Service A");
        EXPECT_EQ(std::string(text2), std::string(99, 'z'));
    }
}

// A text that fills its 100 units without a terminator would be read past
// the response: the response is not believed.
TEST_F(Commands, GetInfoStringsRefusesATextWithoutTerminator) {
    for (int which = 0; which < 2; ++which) {
        SCOPED_TRACE(which);
        const std::u16string full(100, u'q');
        // Either text may be the one without a terminator, so both fields are covered.
        service->SetReply(ZneCommand::GetInfoStrings, which == 0 ? InfoReply(ResultOk, full, u"b")
                                                                 : InfoReply(ResultOk, u"a", full));
        char text1[100] = "untouched", text2[100] = "untouched";
        EXPECT_EQ(client->GetInfoStrings(text1, text2), ResultSystemError);
        // Neither buffer is written, not even the one whose text is fine, so the refusal comes
        // before any conversion.
        EXPECT_STREQ(text1, "untouched");
        EXPECT_STREQ(text2, "untouched");
    }
    // A 407-byte reply with both fields zero, one byte less than the two 200-byte fields after
    // offset 8 need.
    service->SetReply(ZneCommand::GetInfoStrings, Bytes(407, 0));
    char text1[100], text2[100];
    EXPECT_EQ(client->GetInfoStrings(text1, text2), ResultSystemError);
}

// The result value goes at 8 and the text from 12, in a 96-byte field. The copy is capped at 96,
// so the 96-character case leaves no terminator, and a 107-byte reply is one short.
Bytes TextReply(ResultCode status, int resultValue, const std::string& text) {
    Bytes reply = StatusReply(ZneCommand::QueryTextByName, status);
    PutWord(reply, 8, static_cast<uint32_t>(resultValue));
    std::memcpy(reply.data() + 12, text.data(), std::min<size_t>(text.size(), 96));
    return reply;
}

struct TextCase {
    const char* name;
    Bytes reply;
    int capacity;
    ResultCode expected;
    int size;              // *textSize on return
    const char* text;      // what the buffer holds afterwards
    int resultValue;       // -1: untouched
};

TEST_F(Commands, QueryTextByNameCopiesTheTextOnlyWhenItFits) {
    const std::string longest(95, 't');
    // Capacity must exceed the text length, because the terminator needs room: 5 characters need
    // 6. When refused, *textSize still reports 5 and the result value is stored, so a caller can
    // retry with a larger buffer. Error and malformed replies leave the size at 0, and only
    // malformed ones leave the result value untouched.
    const TextCase cases[] = {
        {"capacity one more than the text", TextReply(ResultOk, 7, "hello"), 6, ResultOk, 5,
         "hello", 7},
        {"capacity equal to the text", TextReply(ResultOk, 7, "hello"), 5, ResultBufTooSmall, 5,
         "#", 7},
        {"no capacity", TextReply(ResultOk, 7, "hello"), 0, ResultBufTooSmall, 5, "#", 7},
        {"the longest text", TextReply(ResultOk, 8, longest), 96, ResultOk, 95, longest.c_str(), 8},
        {"an empty text", TextReply(ResultOk, 9, ""), 1, ResultOk, 0, "", 9},
        {"an error", TextReply(ResultNotFound, 10, "hello"), 100, ResultNotFound, 0, "#", 10},
        {"no terminator in the field", TextReply(ResultOk, 11, std::string(96, 'u')), 200,
         ResultSystemError, 0, "#", -1},
        {"107 bytes", Bytes(107, 0), 100, ResultSystemError, 0, "#", -1},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        service->SetReply(ZneCommand::QueryTextByName, c.reply);
        // Never empty, so text[0] can be checked even when capacity is 0. The appended '\0' keeps
        // the buffer a string for EXPECT_STREQ.
        std::vector<char> text(static_cast<size_t>(std::max(c.capacity, 1)), '#');
        text.push_back('\0');
        int size = c.capacity;
        int resultValue = -1;
        // Capacity 0 goes with a null buffer, the pairing the argument checks allow.
        EXPECT_EQ(client->QueryTextByName(0, 0, 0, "n", 0, c.capacity > 0 ? text.data() : nullptr,
                                          &size, &resultValue),
                  c.expected);
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(resultValue, c.resultValue);
        // '#' marks a row whose buffer must not be written, so only its first byte is checked.
        if (std::string(c.text) == "#") {
            EXPECT_EQ(text[0], '#');
        } else {
            EXPECT_STREQ(text.data(), c.text);
        }
    }
}

// The count goes at 8, and the data runs from 12 to the end of the reply. It is filled with a byte
// that differs from the zeros of an untouched buffer. A 267-byte reply is one short.
Bytes DataReply(ResultCode status, uint32_t count, uint8_t fill = 0xC3) {
    Bytes reply = StatusReply(ZneCommand::ReadNamedData, status);
    PutWord(reply, 8, count);
    for (size_t i = 12; i < reply.size(); ++i) reply[i] = fill;
    return reply;
}

struct DataCase {
    const char* name;
    Bytes reply;
    int capacity;         // the buffer holds max(capacity, 256 when 0) bytes exactly
    ResultCode expected;
    int size;             // *dataSize on return
    int copied;           // bytes written to the buffer
};

// The buffer ends at a page no one may touch: a copy past it would fault.
TEST_F(Commands, ReadNamedDataCopiesNoMoreThanTheCountAndTheBufferAllow) {
    // A count above the capacity copies nothing and sets *dataSize to the capacity (11 into 10
    // gives 10). A count over 256, or one negative as a signed int, is malformed and leaves
    // *dataSize as it was passed, so 4 stays 4.
    const DataCase cases[] = {
        {"3 bytes", DataReply(ResultOk, 3), 4, ResultOk, 3, 3},
        {"capacity 0 means 256", DataReply(ResultOk, 256), 0, ResultOk, 256, 256},
        {"as many as the buffer holds", DataReply(ResultOk, 10), 10, ResultOk, 10, 10},
        {"one more than the buffer holds", DataReply(ResultOk, 11), 10, ResultBufTooSmall, 10, 0},
        {"an error", DataReply(ResultNotFound, 3), 4, ResultNotFound, 0, 0},
        {"a count of 257", DataReply(ResultOk, 257), 0, ResultSystemError, 0, 0},
        {"a count of -1", DataReply(ResultOk, 0xFFFFFFFF), 4, ResultSystemError, 4, 0},
        {"a count of -1 into capacity 0", DataReply(ResultOk, 0xFFFFFFFF), 0, ResultSystemError, 0,
         0},
        {"267 bytes", Bytes(267, 0), 4, ResultSystemError, 4, 0},
    };
    for (const DataCase& c : cases) {
        SCOPED_TRACE(c.name);
        service->SetReply(ZneCommand::ReadNamedData, c.reply);
        // Capacity 0 is served with 256 bytes, the amount it stands for.
        zntest::GuardedBuffer buffer(c.capacity == 0 ? 256 : static_cast<size_t>(c.capacity));
        int size = c.capacity;
        EXPECT_EQ(client->ReadNamedData(0, 0, 0, "n", buffer.data(), &size), c.expected);
        EXPECT_EQ(size, c.size);
        for (size_t i = 0; i < buffer.size(); ++i) {
            // Bytes below copied must hold the fill, and all others must still be zero. The index
            // is printed on a failure.
            ASSERT_EQ(buffer.data()[i], i < static_cast<size_t>(c.copied) ? 0xC3 : 0x00) << i;
        }
    }
}

}  // namespace
