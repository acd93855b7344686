// A small timing harness: the best time of a piece of work over a few rounds,
// and the yardstick every benchmark measures against, a streaming copy.
#pragma once

#include <cstddef>
#include <functional>

namespace znbench {

// Seconds that one call of `work` takes: each round calls it until at least
// `roundSeconds` have passed, and the fastest round counts (the others met
// interruptions or cold caches).
double SecondsPerCall(const std::function<void()>& work, double roundSeconds = 0.05,
                      int rounds = 7);

// Seconds that a streaming copy of `bytes` bytes (16-byte loads,
// non-temporal stores, between 64-byte-aligned buffers) takes, measured as
// SecondsPerCall measures.
double StreamingCopySeconds(size_t bytes);

}  // namespace znbench
