/*
 * Gathers an exact count of bytes from a pipe connection, calling ReadPart until all have come or
 * a read fails, and reports the count taken even on failure. CollectMessageStart waits for the
 * first piece under one limit and leaves the rest to CollectBytes under another.
 */
#include "device/pipe_pieces.h"

#include <cstdint>

#include "device/deadline.h"

namespace Znapi {

ResultCode CollectBytes(IXpPipeConnection& connection, void* buffer, int length, int timeoutMs,
                        int* collected) {
    *collected = 0;
    uint8_t* bytes = static_cast<uint8_t*>(buffer);
    // One deadline serves the whole loop, so the limit covers all pieces together rather than each
    // read.
    const Deadline deadline = Deadline::In(timeoutMs);
    while (*collected < length) {
        int piece = 0;
        const ResultCode read = connection.ReadPart(bytes + *collected, length - *collected,
                                                    deadline.RemainingMs(), &piece);
        if (read != ResultOk) return read;
        *collected += piece;
    }
    return ResultOk;
}

ResultCode CollectMessageStart(IXpPipeConnection& connection, void* buffer, int length,
                               int firstTimeoutMs, int restTimeoutMs, int* collected) {
    *collected = 0;
    if (length == 0) return ResultOk;
    const ResultCode first = connection.ReadPart(buffer, length, firstTimeoutMs, collected);
    if (first != ResultOk) return first;
    int rest = 0;
    const ResultCode read = CollectBytes(connection, static_cast<uint8_t*>(buffer) + *collected,
                                         length - *collected, restTimeoutMs, &rest);
    *collected += rest;
    return read;
}

}  // namespace Znapi
