#include "bench/bench_timer.h"

#include <emmintrin.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>

namespace znbench {
namespace {

void StreamingCopy(uint8_t* dst, const uint8_t* src, size_t bytes) {
    for (size_t i = 0; i + 16 <= bytes; i += 16) {
        _mm_stream_si128(reinterpret_cast<__m128i*>(dst + i),
                         _mm_load_si128(reinterpret_cast<const __m128i*>(src + i)));
    }
    _mm_sfence();
}

}  // namespace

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
            elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        } while (elapsed < roundSeconds);
        best = std::min(best, elapsed / calls);
    }
    return best;
}

double StreamingCopySeconds(size_t bytes) {
    const size_t size = std::max<size_t>(bytes / 64 * 64, 64);
    auto* from = static_cast<uint8_t*>(_aligned_malloc(size, 64));
    auto* to = static_cast<uint8_t*>(_aligned_malloc(size, 64));
    std::memset(from, 0x5A, size);
    const double seconds = SecondsPerCall([&] { StreamingCopy(to, from, size); });
    _aligned_free(from);
    _aligned_free(to);
    return seconds * static_cast<double>(bytes) / static_cast<double>(size);
}

}  // namespace znbench
