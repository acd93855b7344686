#include "device/pipe_pieces.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace Znapi {

ResultCode CollectBytes(IXpPipeConnection& connection, void* buffer, int length, int timeoutMs,
                        int* collected) {
    using Clock = std::chrono::steady_clock;
    *collected = 0;
    uint8_t* bytes = static_cast<uint8_t*>(buffer);
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (*collected < length) {
        int remainingMs = IXpPipeConnection::kNoTimeout;
        if (timeoutMs != IXpPipeConnection::kNoTimeout) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - Clock::now());
            remainingMs = static_cast<int>(std::max<int64_t>(0, left.count()));
        }
        int piece = 0;
        const ResultCode read = connection.ReadPart(bytes + *collected, length - *collected,
                                                    remainingMs, &piece);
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
