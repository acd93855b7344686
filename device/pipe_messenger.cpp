#include "device/pipe_messenger.h"

#include <algorithm>

#include "device/pipe_pieces.h"
#include "platform/little_endian.h"
#include "platform/xp.h"

using Znapi::IXpPipeConnection;
using Znapi::ResultCode;

namespace {

// A write that cannot finish means a peer that does not read: it is not
// waited for without end.
constexpr int kWriteTimeoutMs = PipeMessenger::kPayloadTimeoutMs;

}  // namespace

PipeMessenger::PipeMessenger() : PipeMessenger(kDefaultMaxPayload) {}

PipeMessenger::PipeMessenger(uint32_t maxPayload)
    : m_connection(Znapi::Xp::NewPipeConnection()),
      m_maxPayload(maxPayload < 0x7FFFFFFFu ? maxPayload : 0x7FFFFFFFu) {}

PipeMessenger::~PipeMessenger() = default;

ResultCode PipeMessenger::Drain() {
    return m_connection ? m_connection->Drain() : Znapi::ResultNotInitialised;
}

bool PipeMessenger::Connect(const char* name, int flag) {
    return m_connection && m_connection->Connect(name, flag != 0) == Znapi::ResultOk;
}

void PipeMessenger::Close() {
    if (m_connection) m_connection->Close();
}

bool PipeMessenger::Init() {
    return m_connection && m_connection->Init() == Znapi::ResultOk;
}

ResultCode PipeMessenger::Abort() {
    return m_connection ? m_connection->Abort() : Znapi::ResultNotInitialised;
}

bool PipeMessenger::ReadMessage(void** buffer, int* length, int headerTimeoutMs) {
    if (buffer == nullptr || length == nullptr) return false;
    *buffer = nullptr;
    *length = 0;
    PipeMessage message;
    if (!ReadOwnedMessage(&message, headerTimeoutMs)) return false;
    *buffer = message.bytes.release();
    *length = message.length;
    return true;
}

bool PipeMessenger::ReadOwnedMessage(PipeMessage* message, int headerTimeoutMs, bool* begun) {
    bool taken = false;
    const bool read = ReadInto(message, headerTimeoutMs, &taken);
    if (begun != nullptr) *begun = taken;
    if (!read) {
        message->bytes.reset();
        message->length = 0;
    }
    return read;
}

bool PipeMessenger::ReadInto(PipeMessage* message, int headerTimeoutMs, bool* begun) {
    if (!m_connection) return false;

    // A header that has begun is not waited for less than a payload is.
    const int restOfHeaderMs = headerTimeoutMs == IXpPipeConnection::kNoTimeout
                                   ? headerTimeoutMs
                                   : std::max(headerTimeoutMs, kPayloadTimeoutMs);
    uint8_t header[kLongHeaderSize] = {};
    int collected = 0;
    const ResultCode started = Znapi::CollectMessageStart(
        *m_connection, header, kShortHeaderSize, headerTimeoutMs, restOfHeaderMs, &collected);
    *begun = collected > 0;
    if (started != Znapi::ResultOk) return false;
    uint32_t payloadLength = Znapi::LoadLe16(header);
    if (payloadLength == kLongHeaderFrom) {
        if (Znapi::CollectBytes(*m_connection, header + kShortHeaderSize,
                                kLongHeaderSize - kShortHeaderSize, restOfHeaderMs,
                                &collected) != Znapi::ResultOk) {
            return false;
        }
        payloadLength = Znapi::LoadLe32(header + 4);  // bytes 2-3 are not examined
    }
    if (payloadLength > m_maxPayload) {
        // Whatever of that payload has come is no header: throw it away.
        static_cast<void>(m_connection->Drain());
        return false;
    }

    // A zero length has no payload to wait for; its block is still a block.
    message->bytes.reset(
        static_cast<uint8_t*>(std::malloc(payloadLength > 0 ? payloadLength : 1)));
    if (!message->bytes) {
        // The payload goes unread; a drain that fails leaves the caller to close.
        static_cast<void>(m_connection->Drain());
        return false;
    }
    if (Znapi::CollectBytes(*m_connection, message->bytes.get(), static_cast<int>(payloadLength),
                            kPayloadTimeoutMs, &collected) != Znapi::ResultOk) {
        return false;
    }
    message->length = static_cast<int>(payloadLength);
    return true;
}

bool PipeMessenger::WriteMessage(const void* data, int length) {
    if (!m_connection || length < 0 || (data == nullptr && length > 0)) return false;
    uint8_t header[kLongHeaderSize] = {};
    int headerSize = kShortHeaderSize;
    if (length >= kLongHeaderFrom) {
        Znapi::StoreLe16(header, kLongHeaderFrom);
        Znapi::StoreLe32(header + 4, static_cast<uint32_t>(length));
        headerSize = kLongHeaderSize;
    } else {
        Znapi::StoreLe16(header, static_cast<uint16_t>(length));
    }
    if (m_connection->Write(header, headerSize, kWriteTimeoutMs) != Znapi::ResultOk) return false;
    // An empty write would put an empty message in the pipe, which the
    // reader would meet where it expects the next header.
    if (length == 0) return true;
    return m_connection->Write(data, length, kPayloadTimeoutMs) == Znapi::ResultOk;
}
