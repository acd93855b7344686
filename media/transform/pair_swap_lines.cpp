/*
 * Swaps the two samples of every pair on each line of a plane, for 1- or 2-byte samples. Each line
 * is swapped pair by pair until the destination reaches a 16-byte boundary. From there the block
 * run, if one is given, takes what it can, and the pairs it leaves are swapped one by one. An odd
 * last sample on a line is not written.
 */
#include "media/transform/pair_swap_lines.h"

#include <cstdint>
#include <cstring>

#include "media/transform/plane_lines.h"

namespace Znapi {
namespace Qlx1_0 {
namespace {

bool Aligned16(const uint8_t* p) { return (reinterpret_cast<uintptr_t>(p) & 15) == 0; }

template <int kBytesPerSample>
void SwapPairLine(const uint8_t* src, uint8_t* dst, int pairs, BlockRun run) {
    constexpr int pairBytes = 2 * kBytesPerSample;
    auto swapPair = [&](int p) {
        const uint8_t* in = src + p * pairBytes;
        uint8_t* out = dst + p * pairBytes;
        uint8_t first[kBytesPerSample];
        std::memcpy(first, in, kBytesPerSample);
        std::memcpy(out, in + kBytesPerSample, kBytesPerSample);
        std::memcpy(out + kBytesPerSample, first, kBytesPerSample);
    };
    int p = 0;
    if (run != nullptr) {
        for (; p < pairs && !Aligned16(dst + p * pairBytes); ++p) swapPair(p);
        // The run counts samples both in and out, so its result is halved back into pairs; a pair
        // it left half done is redone by the loop below.
        p += run(src + p * pairBytes, dst + p * pairBytes, 2 * (pairs - p)) / 2;
    }
    for (; p < pairs; ++p) swapPair(p);
}

}  // namespace

void SwapPairLines(const MxPlaneDescr& src, const MxPlaneDescr& dst, int bytesPerSample,
                   BlockRun run) {
    const int pairs = src.Width > 0 ? src.Width / 2 : 0;
    const ptrdiff_t lineBytes = static_cast<ptrdiff_t>(pairs) * 2 * bytesPerSample;
    PlaneLines in(src), out(dst);
    for (int i = 0; i < dst.NumLines; ++i) {
        if (bytesPerSample == 1) {
            SwapPairLine<1>(in.Line(), out.Line(), pairs, run);
        } else {
            SwapPairLine<2>(in.Line(), out.Line(), pairs, run);
        }
        in.Next(lineBytes);
        out.Next(lineBytes);
    }
}

}  // namespace Qlx1_0
}  // namespace Znapi
