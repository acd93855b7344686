#include "device/zne_event_reader.h"

#include <algorithm>

#include "device/pipe_messenger.h"
#include "device/pipe_pieces.h"
#include "platform/little_endian.h"
#include "device/zne_svc_protocol.h"

namespace Znapi {

ZneEventReader::ZneEventReader(std::unique_ptr<IXpPipeConnection> connection) {
    m_connections.push_back(std::move(connection));
}

void ZneEventReader::Continue(std::unique_ptr<IXpPipeConnection> connection) {
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_closed) connection->Close();
    m_connections.push_back(std::move(connection));
}

void ZneEventReader::Close() {
    std::lock_guard<std::mutex> hold(m_lock);
    m_closed = true;
    for (const auto& connection : m_connections) connection->Close();
}

bool ZneEventReader::IsOpen() {
    std::lock_guard<std::mutex> hold(m_lock);
    return !m_closed && !m_connections.back()->IsBroken();
}

IXpPipeConnection& ZneEventReader::Current() {
    std::lock_guard<std::mutex> hold(m_lock);
    return *m_connections.front();
}

bool ZneEventReader::MoveToNext() {
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_closed || m_connections.size() < 2) return false;
    m_connections.pop_front();
    m_owed = 0;  // a message cut by the end is lost with it
    return true;
}

ResultCode ZneEventReader::Next(const std::atomic<bool>& stop, int* eventType, uint64_t* value) {
    while (!stop) {
        Step step = Step::kIdle;
        const ResultCode result = ReadOne(Current(), &step, eventType, value);
        if (result != ResultOk) {
            // A connection that a later one follows has ended: every failure
            // to read it is its end.
            if (MoveToNext()) continue;
            return result;
        }
        if (step == Step::kEvent) return ResultOk;
        if (step == Step::kTooShort) return ResultSystemError;
    }
    return ResultAborted;
}

// Reads at most one message, or a piece of one being stepped over. Waits no
// longer than kPollMs for a message to begin.
ResultCode ZneEventReader::ReadOne(IXpPipeConnection& connection, Step* step, int* eventType,
                                   uint64_t* value) {
    if (m_owed > 0) return SkipOwed(connection);

    uint8_t header[PipeMessenger::kLongHeaderSize] = {};
    int collected = 0;
    ResultCode result = CollectMessageStart(connection, header, PipeMessenger::kShortHeaderSize,
                                            kPollMs, kPayloadTimeoutMs, &collected);
    if (result == ResultTimeout && collected == 0) return ResultOk;
    if (result != ResultOk) {
        if (collected > 0) LoseStep(connection);
        return result;
    }
    uint32_t length = LoadLe16(header);
    bool overlong = length > static_cast<uint32_t>(kZneEventMaxLength);
    if (length == PipeMessenger::kLongHeaderFrom) {
        // Events carry the short length only: FF FF announces a message too
        // long for one, whatever length follows. That length says where the
        // next header is.
        result = CollectBytes(connection, header + PipeMessenger::kShortHeaderSize,
                              PipeMessenger::kLongHeaderSize - PipeMessenger::kShortHeaderSize,
                              kPayloadTimeoutMs, &collected);
        if (result != ResultOk) {
            LoseStep(connection);
            return result;
        }
        length = LoadLe32(header + 4);
        overlong = true;
    }
    if (overlong) {
        if (length <= kMaxSkip) {
            m_owed = length;
        } else {
            LoseStep(connection);
        }
        *step = Step::kSkipped;
        return ResultOk;
    }
    if (length == 0) {  // too short, and nothing follows
        *step = Step::kTooShort;
        return ResultOk;
    }

    uint8_t payload[kZneEventMaxLength];
    result = CollectBytes(connection, payload, static_cast<int>(length), kPayloadTimeoutMs,
                          &collected);
    if (result == ResultTimeout) {
        // What is still to come of it is stepped over when it comes.
        m_owed = length - static_cast<uint32_t>(collected);
        return result;
    }
    if (result != ResultOk) {
        LoseStep(connection);
        return result;
    }
    *step = length < static_cast<uint32_t>(kZneEventMinLength) ? Step::kTooShort : Step::kSkipped;
    if (length == static_cast<uint32_t>(kZneEventLength) && LoadLe32(payload) == 0) {
        *eventType = LoadLeI32(payload + kZneEventTypeOffset);
        *value = LoadLe64(payload + kZneEventValueOffset);
        *step = Step::kEvent;
    }
    return ResultOk;
}

ResultCode ZneEventReader::SkipOwed(IXpPipeConnection& connection) {
    uint8_t discard[kZneEventMaxLength];
    const uint32_t most = std::min<uint32_t>(m_owed, sizeof discard);
    int piece = 0;
    const ResultCode result =
        connection.ReadPart(discard, static_cast<int>(most), kPollMs, &piece);
    if (result == ResultTimeout) return ResultOk;  // not come yet
    if (result != ResultOk) {
        LoseStep(connection);
        return result;
    }
    m_owed -= static_cast<uint32_t>(piece);
    return ResultOk;
}

// Where the next header lies is no longer known: what waits is thrown away.
void ZneEventReader::LoseStep(IXpPipeConnection& connection) {
    m_owed = 0;
    // A drain that fails leaves the next read to fail in turn.
    static_cast<void>(connection.Drain());
}

}  // namespace Znapi
