// Reads the service's event messages from the event pipe: 2-byte lengths,
// 24-byte events, each in as many pieces as it comes. The reader keeps to the
// message boundaries whatever comes: an oversized message is stepped over to
// its last byte, and a payload that comes late is skipped when it comes, so
// that no part of a message is ever taken for a header.
//
// A channel that the service ended may be opened again while events that it
// sent before the end still wait: the reader then goes on with the new
// connection once it has read the old one to its end, so those events come
// first and none is lost.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

#include "platform/result_code.h"
#include "platform/xp_pipe_connection.h"

namespace Znapi {

class ZneEventReader {
public:
    // How often the stop flag is looked at while nothing comes.
    static constexpr int kPollMs = 10;
    static constexpr int kPayloadTimeoutMs = 500;
    // Longer messages cannot be stepped over: what waits is drained instead.
    static constexpr uint32_t kMaxSkip = 1u << 20;

    explicit ZneEventReader(std::unique_ptr<IXpPipeConnection> connection);
    ZneEventReader(const ZneEventReader&) = delete;
    ZneEventReader& operator=(const ZneEventReader&) = delete;

    // The connection of the channel opened again after the service ended
    // this one's: read once what the ended ones hold has been read.
    void Continue(std::unique_ptr<IXpPipeConnection> connection);
    // Waits for the next event while stop is clear: ResultOk with its type
    // and value; ResultSystemError for a message too short to be one; the
    // pipe's error when a read fails; ResultAborted once stop is found set.
    [[nodiscard]] ResultCode Next(const std::atomic<bool>& stop, int* eventType, uint64_t* value);
    // Ends a Next in progress on another thread; every later read fails.
    void Close();
    // Closes it at the waiting side's request: what the reads that it ends
    // say is that they were stopped.
    void Stop() {
        m_stopped = true;
        Close();
    }
    bool WasStopped() const { return m_stopped; }
    bool IsClosed() const { return m_closed; }
    // Neither closed here nor ended by the service: events may still come.
    bool IsOpen();

private:
    enum class Step { kEvent, kTooShort, kSkipped, kIdle };
    // The connection read now: only Next's thread drops one, so it stays.
    IXpPipeConnection& Current();
    // Drops the current connection when a later one follows it (it was
    // found ended before that one was opened); false when none follows.
    bool MoveToNext();
    [[nodiscard]] ResultCode ReadOne(IXpPipeConnection& connection, Step* step, int* eventType,
                                     uint64_t* value);
    [[nodiscard]] ResultCode SkipOwed(IXpPipeConnection& connection);
    void LoseStep(IXpPipeConnection& connection);

    std::mutex m_lock;  // which connections there are
    std::deque<std::unique_ptr<IXpPipeConnection>> m_connections;  // oldest first
    uint32_t m_owed = 0;  // payload bytes still to step over
    std::atomic<bool> m_closed{false};
    std::atomic<bool> m_stopped{false};
};

}  // namespace Znapi
