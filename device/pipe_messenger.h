// Whole, length-prefixed messages over a byte stream of a named pipe. Each
// message is its payload length, then the payload:
//   lengths 0 to 65534:  2 bytes, the length (little-endian);
//   lengths 65535 up:    FF FF 00 00, then the length in 4 bytes.
// A 16-bit FF FF is never a length: it announces the long header. Header and
// payload are two writes; a reader cannot count on one read per message.
//
// One thread writes and one thread reads a messenger at a time; Abort may
// come from any thread to end a blocked transfer.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/result_code.h"
#include "platform/xp_pipe_connection.h"

// A payload as ReadMessage hands it out, released with free.
struct PipeMessage {
    struct Free {
        void operator()(void* block) const { std::free(block); }
    };
    std::unique_ptr<uint8_t, Free> bytes;
    int length = 0;
};

class PipeMessenger {
public:
    static constexpr int kPayloadTimeoutMs = 500;
    static constexpr int kLongHeaderFrom = 0xFFFF;
    static constexpr int kShortHeaderSize = 2;
    static constexpr int kLongHeaderSize = 8;
    // Lengths above this are refused before anything is allocated.
    static constexpr uint32_t kDefaultMaxPayload = 16u << 20;

    // The connection comes from the facade and starts closed.
    PipeMessenger();
    explicit PipeMessenger(uint32_t maxPayload);
    virtual ~PipeMessenger();
    PipeMessenger(const PipeMessenger&) = delete;
    PipeMessenger& operator=(const PipeMessenger&) = delete;

    // Discards every byte waiting in the pipe.
    [[nodiscard]] virtual Znapi::ResultCode Drain();
    // Opens the client end of the pipe called name (flag 0).
    virtual bool Connect(const char* name, int flag);
    virtual void Close();
    // Prepares the connection's events; call before Connect.
    virtual bool Init();
    // Reads one message, in as many pieces as it comes. On success *buffer is
    // a block from malloc that the caller frees, and *length the payload
    // length. A message that does not begin within headerTimeoutMs (-1: no
    // limit), a header begun but not whole within the longer of that and
    // 500 ms, a payload not whole within 500 ms, or a length above the limit,
    // gives false with *buffer null.
    virtual bool ReadMessage(void** buffer, int* length, int headerTimeoutMs);
    // Makes a transfer in progress on the connection give up.
    [[nodiscard]] virtual Znapi::ResultCode Abort();
    // Writes one message: header, then payload, each within 500 ms.
    virtual bool WriteMessage(const void* data, int length);

    // ReadMessage into an owner of the block. *begun (when asked for) tells
    // whether any byte of a message was taken, on a failure too: when not,
    // the stream still stands at a message boundary.
    bool ReadOwnedMessage(PipeMessage* message, int headerTimeoutMs, bool* begun = nullptr);

protected:
    // Null only when memory ran out at construction.
    Znapi::IXpPipeConnection* Connection() const { return m_connection.get(); }

private:
    bool ReadInto(PipeMessage* message, int headerTimeoutMs, bool* begun);

    std::unique_ptr<Znapi::IXpPipeConnection> m_connection;
    uint32_t m_maxPayload;
};
