/*
 * Times a callable by repeating it in rounds of at least roundSeconds, after one untimed call, and
 * returns the smallest per-call average of any round.
 */
#include "bench/bench_timer.h"

#include <algorithm>
#include <chrono>

namespace znbench {

double SecondsPerCall(const std::function<void()>& work, double roundSeconds, int rounds) {
    using Clock = std::chrono::steady_clock;
    work();  // warm-up: page faults, caches
    double best = 1e30;
    for (int round = 0; round < rounds; ++round) {
        const Clock::time_point start = Clock::now();
        double elapsed = 0;
        int calls = 0;
        do {
            work();
            ++calls;
            // Measured from the round's start, so every round makes at least one call before the
            // time is checked.
            elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        } while (elapsed < roundSeconds);
        best = std::min(best, elapsed / calls);
    }
    return best;
}

}  // namespace znbench
