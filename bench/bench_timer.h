// A small timing harness: the best time of a piece of work over a few rounds.
#pragma once

#include <functional>

namespace znbench {

// Seconds that one call of `work` takes: each round calls it until at least
// `roundSeconds` have passed, and the fastest round counts (the others met
// interruptions or cold caches).
double SecondsPerCall(const std::function<void()>& work, double roundSeconds = 0.05,
                      int rounds = 7);

}  // namespace znbench
