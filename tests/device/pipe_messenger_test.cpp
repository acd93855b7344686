// Message framing over a real pipe: the messenger at one end, a raw pipe end
// at the other writing and reading exact bytes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "device/pipe_messenger.h"
#include "platform/xp.h"
#include "tests/device/service_stand_in.h"
#include "tests/platform/pipe_test_support.h"
#include "tests/platform/wait_helpers.h"

namespace {

using namespace Znapi;
using namespace std::chrono_literals;
using zntest::Background;
using zntest::Bytes;
using zntest::Frame;
using Clock = std::chrono::steady_clock;

Bytes Pattern(size_t length) {
    Bytes bytes(length);
    for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    return bytes;
}

Bytes Concat(Bytes first, const Bytes& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

class MessengerTest : public ::testing::Test {
protected:
    void Open(uint32_t maxPayload = PipeMessenger::kDefaultMaxPayload) {
        const std::string name = zntest::UniquePipeName();
        listener.reset(Xp::NewPipeListener());
        ASSERT_EQ(listener->Init(name.c_str(), 0), ResultOk);
        messenger = std::make_unique<PipeMessenger>(maxPayload);
        ASSERT_TRUE(messenger->Init());
        auto accepted = std::make_shared<IXpPipeConnection*>(nullptr);
        IXpPipeListener* acceptor = listener.get();
        Background<ResultCode> accept(
            [acceptor, accepted] { return acceptor->Accept(accepted.get()); });
        ASSERT_EQ(listener->WaitListening(), ResultOk);
        ASSERT_TRUE(messenger->Connect(name.c_str(), 0));
        ASSERT_TRUE(accept.Finishes());
        ASSERT_EQ(accept.Get(), ResultOk);
        peer.reset(*accepted);
    }
    void SetUp() override { Open(); }

    // Writes each piece as one pipe message, on another thread: a message
    // larger than the pipe's buffer is only taken as it is read.
    Background<bool> WriteFromPeer(std::vector<Bytes> pieces) {
        IXpPipeConnection* end = peer.get();
        return Background<bool>([end, pieces] {
            for (const Bytes& piece : pieces) {
                if (end->Write(piece.data(), static_cast<int>(piece.size()), 5000) != ResultOk) {
                    return false;
                }
            }
            return true;
        });
    }

    void WriteNow(const Bytes& piece) {
        ASSERT_EQ(peer->Write(piece.data(), static_cast<int>(piece.size()), 1000), ResultOk);
    }

    Bytes PeerReads(int length) {
        Bytes bytes(static_cast<size_t>(length));
        EXPECT_EQ(peer->Read(bytes.data(), length, 5000), ResultOk);
        return bytes;
    }

    // Reads one message; nullopt-like: ok false leaves payload empty.
    bool Read(Bytes* payload, int headerTimeoutMs = 5000) {
        PipeMessage message;
        const bool read = messenger->ReadOwnedMessage(&message, headerTimeoutMs);
        payload->clear();
        if (read) payload->assign(message.bytes.get(), message.bytes.get() + message.length);
        return read;
    }

    std::unique_ptr<IXpPipeListener> listener;
    std::unique_ptr<PipeMessenger> messenger;
    std::unique_ptr<IXpPipeConnection> peer;
};

// --- writing -------------------------------------------------------------------

struct HeaderCase {
    int length;
    Bytes header;
};

TEST_F(MessengerTest, WritesTheShortHeaderUpTo65534AndTheLongOneFrom65535) {
    const HeaderCase cases[] = {
        {0, {0x00, 0x00}},
        {1, {0x01, 0x00}},
        {300, {0x2C, 0x01}},
        {65534, {0xFE, 0xFF}},
        {65535, {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0x00, 0x00, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.length);
        const Bytes payload = Pattern(static_cast<size_t>(c.length));
        PipeMessenger* writer = messenger.get();
        Background<bool> write([writer, payload] {
            return writer->WriteMessage(payload.data(), static_cast<int>(payload.size()));
        });
        Bytes header = PeerReads(2);
        if (header == Bytes{0xFF, 0xFF}) header = Concat(header, PeerReads(6));
        EXPECT_EQ(header, c.header);
        if (c.length > 0) {
            EXPECT_EQ(PeerReads(c.length), payload);
        }
        ASSERT_TRUE(write.Finishes());
        EXPECT_TRUE(write.Get());
    }
    // Nothing came between the messages: not even an empty one after length 0.
    ASSERT_TRUE(messenger->WriteMessage("end", 3));
    EXPECT_EQ(PeerReads(2), (Bytes{0x03, 0x00}));
}

TEST_F(MessengerTest, RefusesToWriteWhatIsNotThere) {
    EXPECT_FALSE(messenger->WriteMessage(nullptr, 5));
    EXPECT_FALSE(messenger->WriteMessage("abc", -1));
    PipeMessenger unconnected;
    EXPECT_FALSE(unconnected.WriteMessage("abc", 3));
    EXPECT_EQ(unconnected.Drain(), ResultNotInitialised);
}

// --- reading -------------------------------------------------------------------
// Each write of the peer is a pipe message of its own: a message framed in
// several writes comes to the reader in as many pieces.

struct ReadCase {
    const char* name;
    std::vector<Bytes> writes;  // each one pipe message
    Bytes payload;
};

TEST_F(MessengerTest, ReadsBothHeaderFormsHoweverTheMessageIsWritten) {
    const Bytes abc = {'a', 'b', 'c'};
    const Bytes five = Pattern(5);
    const Bytes largestShort = Pattern(65534);
    const Bytes smallestLong = Pattern(65535);
    const ReadCase cases[] = {
        {"short header and payload in one write", {Concat({0x03, 0x00}, abc)}, abc},
        {"short header, then payload", {{0x03, 0x00}, abc}, abc},
        {"long header, then payload",
         {{0xFF, 0xFF, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00}, five},
         five},
        {"long header with bytes 2-3 set",
         {Concat({0xFF, 0xFF, 0x12, 0x34, 0x05, 0, 0, 0}, five)},
         five},
        {"long header in two pieces",
         {{0xFF, 0xFF}, {0x00, 0x00, 0x05, 0x00, 0x00, 0x00}, five},
         five},
        {"the largest short form", {{0xFE, 0xFF}, largestShort}, largestShort},
        {"65535 bytes in the long form",
         {{0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0}, smallestLong},
         smallestLong},
        {"zero length", {{0x00, 0x00}}, {}},
        {"a byte at a time", {{0x03}, {0x00}, {'a'}, {'b'}, {'c'}}, abc},
        {"pieces across header and payload",
         {{0x05, 0x00, five[0]}, {five[1], five[2], five[3]}, {five[4]}},
         five},
        {"long header in odd pieces",
         {{0xFF}, {0xFF, 0x00, 0x00, 0x05}, {0x00, 0x00, 0x00, five[0], five[1]},
          {five[2], five[3], five[4]}},
         five},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        Background<bool> write = WriteFromPeer(c.writes);
        void* block = nullptr;
        int length = -1;
        ASSERT_TRUE(messenger->ReadMessage(&block, &length, 5000));
        PipeMessage owned;
        owned.bytes.reset(static_cast<uint8_t*>(block));
        ASSERT_NE(block, nullptr) << "a block is handed out even for no payload";
        EXPECT_EQ(Bytes(owned.bytes.get(), owned.bytes.get() + length), c.payload);
        ASSERT_TRUE(write.Finishes());
        EXPECT_TRUE(write.Get());
    }
}

TEST_F(MessengerTest, AZeroLengthWaitsForNoPayload) {
    WriteNow({0x00, 0x00});
    Bytes payload = {1};
    ASSERT_TRUE(Read(&payload)) << "not a payload that never came";
    EXPECT_TRUE(payload.empty());
    WriteNow(Frame(Bytes{'x', 'y'}));
    ASSERT_TRUE(Read(&payload));
    EXPECT_EQ(payload, (Bytes{'x', 'y'}));
}

TEST_F(MessengerTest, NoHeaderWithinItsTimeoutHandsOutNothing) {
    void* block = reinterpret_cast<void*>(0x1234);
    int length = 77;
    EXPECT_FALSE(messenger->ReadMessage(&block, &length, 10));
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(length, 0);
}

TEST_F(MessengerTest, APayloadThatStallsAfterItsHeaderFailsAfterHalfASecond) {
    WriteNow({0x0A, 0x00});
    void* block = reinterpret_cast<void*>(0x1234);
    int length = 77;
    const auto start = Clock::now();
    // The header's own time limit is far above the payload's, so that a read
    // that waited the header's limit for the payload stands out.
    EXPECT_FALSE(messenger->ReadMessage(&block, &length, 60000));
    const auto waited = Clock::now() - start;
    EXPECT_GE(waited, 450ms);
    EXPECT_LT(waited, 10s);
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(length, 0);
}

TEST_F(MessengerTest, APayloadShorterThanItsLengthFails) {
    WriteNow({0x0A, 0x00});
    WriteNow(Pattern(5));
    Bytes payload;
    EXPECT_FALSE(Read(&payload));
}

TEST_F(MessengerTest, AbortEndsAReadWithoutTimeLimit) {
    PipeMessenger* reader = messenger.get();
    Background<bool> read([reader] {
        PipeMessage message;
        return reader->ReadOwnedMessage(&message, IXpPipeConnection::kNoTimeout);
    });
    EXPECT_FALSE(read.FinishesWithin(50ms));
    EXPECT_EQ(messenger->Abort(), ResultOk);
    ASSERT_TRUE(read.Finishes());
    EXPECT_FALSE(read.Get());
}

struct BegunCase {
    const char* name;
    std::vector<Bytes> writes;
    bool read;
    bool begun;  // whether the stream no longer stands at a message boundary
};

// A read that fails before any byte of a message came leaves the stream at a
// boundary: the message may still be read whole afterwards.
TEST_F(MessengerTest, TellsWhetherAReadTookAnyOfAMessage) {
    const BegunCase cases[] = {
        {"nothing comes", {}, false, false},
        {"a whole message", {Frame(Pattern(3))}, true, true},
        {"half a header", {{0x0A}}, false, true},
        {"a header without its payload", {{0x0A, 0x00}}, false, true},
    };
    for (const BegunCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        for (const Bytes& piece : c.writes) WriteNow(piece);
        PipeMessage message;
        bool begun = !c.begun;
        EXPECT_EQ(messenger->ReadOwnedMessage(&message, 10, &begun), c.read);
        EXPECT_EQ(begun, c.begun);
        EXPECT_EQ(message.bytes == nullptr, !c.read);
        if (!c.begun) {
            WriteNow(Frame(Pattern(4)));
            Bytes payload;
            ASSERT_TRUE(Read(&payload)) << "after a read that took nothing";
            EXPECT_EQ(payload, Pattern(4));
        }
    }
}

// Lengths above the limit are refused without allocating: 2^31 and more would
// be negative as an int, and 4 GiB cannot be had. What came of the message is
// thrown away, and the next message is read as a message.
TEST_F(MessengerTest, LengthsAboveTheLimitAreRefusedAndTheStreamRecovers) {
    Open(100);
    const std::vector<Bytes> oversized[] = {
        {{101, 0x00}, Pattern(101)},
        {{0xFF, 0xFF, 0, 0, 0x00, 0x00, 0x00, 0x80}},
        {{0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const std::vector<Bytes>& writes : oversized) {
        SCOPED_TRACE(writes[0].size());
        for (const Bytes& piece : writes) WriteNow(piece);
        Bytes payload;
        EXPECT_FALSE(Read(&payload));
        WriteNow(Frame(Pattern(100)));
        ASSERT_TRUE(Read(&payload)) << "a length of exactly the limit is read";
        EXPECT_EQ(payload, Pattern(100));
    }
}

}  // namespace
