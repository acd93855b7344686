// A moment by which a series of waits must end, handing each wait what is
// left of the time.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "platform/xp_pipe_connection.h"

namespace Znapi {

class Deadline {
public:
    // timeoutMs from now; IXpPipeConnection::kNoTimeout: never.
    static Deadline In(int timeoutMs) {
        Deadline deadline;
        deadline.m_endless = timeoutMs == IXpPipeConnection::kNoTimeout;
        deadline.m_at = Clock::now() + std::chrono::milliseconds(timeoutMs);
        return deadline;
    }

    // The time left, 0 once it has passed; kNoTimeout when there is no end.
    int RemainingMs() const {
        if (m_endless) return IXpPipeConnection::kNoTimeout;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(m_at - Clock::now());
        return static_cast<int>(std::max<int64_t>(0, left.count()));
    }
    bool Passed() const { return RemainingMs() == 0; }

private:
    using Clock = std::chrono::steady_clock;

    Clock::time_point m_at{};
    bool m_endless = false;
};

}  // namespace Znapi
