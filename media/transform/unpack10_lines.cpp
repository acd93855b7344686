#include "media/transform/unpack10_lines.h"

#include <cstring>

#include "media/transform/packed10_sse2.h"
#include "media/transform/plane_lines.h"

namespace Znapi {
namespace Qlx1_0 {
namespace {

void Unpack10To16Line(Packed10Cursor src, uint8_t* dst, int samples, SampleOrder order,
                      BlockRun run) {
    // Output position of the line's sample j: swapping exchanges the two
    // samples of every pair, and pairs start at even j.
    const int flip = order == SampleOrder::PairsSwapped ? 1 : 0;
    int j = 0;
    for (; j < samples && !src.AtGroupStart(); ++j, src.Advance(1)) {
        StoreLe16(dst + 2 * (j ^ flip), ReadSample10(src));
    }
    if (run != nullptr && j < samples) {
        const int converted = run(src.byte, dst + 2 * j, samples - j);
        j += converted;
        src.Advance(converted);
    }
    // Blocks and groups start at even j, so swapping stays within them. A
    // block reads 13 bytes: at least 11 samples must remain.
    for (; samples - j >= 11; j += 8, src.byte += 10) {
        if (flip != 0) {
            WidenTwoGroups10<1>(src.byte, dst + 2 * j);
        } else {
            WidenTwoGroups10<0>(src.byte, dst + 2 * j);
        }
    }
    const int first = flip;
    const int second = 1 - flip;
    for (; samples - j >= 4; j += 4, src.byte += 5) {
        const uint64_t group = LoadGroup10(src.byte);
        const uint64_t words = uint64_t{GroupSample10(group, first)} |
                               uint64_t{GroupSample10(group, second)} << 16 |
                               uint64_t{GroupSample10(group, 2 + first)} << 32 |
                               uint64_t{GroupSample10(group, 2 + second)} << 48;
        std::memcpy(dst + 2 * j, &words, 8);
    }
    for (; j < samples; ++j, src.Advance(1)) {
        StoreLe16(dst + 2 * (j ^ flip), ReadSample10(src));
    }
}

}  // namespace

void Unpack10To16Lines(const MxPlaneDescr& src, const MxPlaneDescr& dst, SampleOrder order,
                       BlockRun run) {
    const int width = src.Width > 0 ? src.Width : 0;
    const int samples = order == SampleOrder::PairsSwapped ? width / 2 * 2 : width;
    Packed10Lines in(src);
    PlaneLines out(dst);
    for (int i = 0; i < dst.NumLines; ++i) {
        Unpack10To16Line(in.Line(), out.Line(), samples, order, run);
        in.Next(samples);
        out.Next(2 * static_cast<ptrdiff_t>(samples));
    }
}

}  // namespace Qlx1_0
}  // namespace Znapi
