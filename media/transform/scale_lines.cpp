#include "media/transform/scale_lines.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "media/blocks/packed10_scalar.h"
#include "media/mx_pixel_format.h"
#include "media/mx_utility.h"

namespace Znapi {
namespace Qlx1_0 {
namespace {

MxPixelFormat PixelFormatOf(ScaleFormat format) {
    switch (format) {
        case ScaleFormat::Uyvy8:
            return MxPixelFormats::Uyvy8;
        case ScaleFormat::Uyvy10:
            return MxPixelFormats::Uyvy10;
        default:
            return MxPixelFormats::Uyvy16;
    }
}

int GroupBytes(ScaleFormat format) {
    return format == ScaleFormat::Uyvy8 ? 4 : format == ScaleFormat::Uyvy10 ? 5 : 8;
}

unsigned Sample(ScaleFormat format, const uint8_t* line, int n) {
    switch (format) {
        case ScaleFormat::Uyvy8:
            return line[n];
        case ScaleFormat::Uyvy10: {
            Blocks::Packed10Cursor at{const_cast<uint8_t*>(line), 0};
            at.Advance(n);
            return Blocks::ReadSample10(at);
        }
        default:
            return LoadLe16(line + 2 * n);
    }
}

void StoreGroup(ScaleFormat format, uint8_t* out, const unsigned s[4]) {
    switch (format) {
        case ScaleFormat::Uyvy8:
            for (int k = 0; k < 4; ++k) out[k] = static_cast<uint8_t>(s[k]);
            break;
        case ScaleFormat::Uyvy10:
            Blocks::StoreGroup10(out, Blocks::Group10(s[0], s[1], s[2], s[3]));
            break;
        default:
            for (int k = 0; k < 4; ++k) StoreLe16(out + 2 * k, s[k]);
            break;
    }
}

// Output group j from the k lines; j stays below kGroupsPerRun, so the
// sample and byte offsets fit an int.
void ScaleGroup(ScaleFormat format, const uint8_t* const* lines, int k, int j, uint8_t* out) {
    const int first = 4 * k * j;
    uint32_t luma[2] = {0, 0};
    for (int r = 0; r < k; ++r) {
        for (int half = 0; half < 2; ++half) {
            for (int n = 2 * k * half + 1; n < 2 * k * (half + 1); n += 2) {
                luma[half] += Sample(format, lines[r], first + n);
            }
        }
    }
    const unsigned group[4] = {Sample(format, lines[k - 1], first), luma[0] / (k * k),
                               Sample(format, lines[k - 1], first + 2), luma[1] / (k * k)};
    StoreGroup(format, out, group);
}

// The groups of a line are taken this many at a time, the block code's and
// the per-group code's offsets counted from the start of each run: a
// multiple of 16 output groups, so each run's output starts on the same
// 16-byte phase as the line's.
constexpr int kGroupsPerRun = 1 << 16;

// One output line of `groups` groups from the k source lines.
void ScaleLine(ScaleFormat format, int k, const uint8_t* const* lines, uint8_t* out,
               int64_t groups, ScaleBlockRun run) {
    const ptrdiff_t groupBytes = GroupBytes(format);
    // A group's block on each source line: 4k samples, k output groups' worth.
    const ptrdiff_t blockBytes = k * groupBytes;
    for (int64_t done = 0; done < groups; done += kGroupsPerRun) {
        const int count = static_cast<int>(std::min<int64_t>(groups - done, kGroupsPerRun));
        const uint8_t* runLines[4];
        for (int r = 0; r < k; ++r) runLines[r] = lines[r] + static_cast<ptrdiff_t>(done) * blockBytes;
        uint8_t* runOut = out + static_cast<ptrdiff_t>(done) * groupBytes;
        int j = run != nullptr ? run(runLines, runOut, count) : 0;
        for (; j < count; ++j) ScaleGroup(format, runLines, k, j, runOut + j * groupBytes);
    }
}

// Line `index` at `distance` from `base` holding `bytes` bytes, if its
// start and end lie inside the address space and its bytes can be counted
// in a ptrdiff_t; a line beyond that is not touched.
bool LineAt(uint8_t* base, int64_t index, int64_t distance, int64_t bytes, uint8_t** line) {
    int64_t offset;
    if (bytes > PTRDIFF_MAX || __builtin_mul_overflow(index, distance, &offset)) return false;
    const uint64_t at = reinterpret_cast<uintptr_t>(base);
    const uint64_t magnitude =
        offset < 0 ? 0 - static_cast<uint64_t>(offset) : static_cast<uint64_t>(offset);
    if (offset < 0 ? magnitude > at : magnitude > UINTPTR_MAX - at) return false;
    const uint64_t start = offset < 0 ? at - magnitude : at + magnitude;
    if (static_cast<uint64_t>(bytes) > UINTPTR_MAX - start) return false;
    *line = reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(start));
    return true;
}

}  // namespace

void ScaleLines(const MxPlaneDescr& src, const MxPlaneDescr& dst, ScaleFormat format, int factor,
                ScaleBlockRun run) {
    // Sizes and offsets in 64 bits: a Width near the top of the int range
    // makes lines of gigabytes. A Width that is not a multiple of four still
    // makes a whole last group.
    const int64_t groups = dst.Width > 0 ? (int64_t{dst.Width} + 3) / 4 : 0;
    const int64_t outBytes = groups * GroupBytes(format);
    // The bytes of a source line that the groups read.
    const int64_t inBytes = outBytes * factor;
    const int64_t srcPitch =
        src.Pitch == -1
            ? MxUtility::LineNumBytes(PixelFormatOf(format), 0, src.Width / 2, -1)
            : src.Pitch;
    const int64_t dstPitch = dst.Pitch == -1 ? outBytes : dst.Pitch;
    // The k source lines are read in place, side by side: the hardware
    // prefetchers follow the k streams, and copying k - 1 of them aside
    // first cost more than it saved.
    for (int i = 0; i < dst.NumLines; ++i) {
        uint8_t* out;
        bool addressable = LineAt(dst.Data, i, dstPitch, outBytes, &out);
        const uint8_t* lines[4];
        for (int r = 0; r < factor && addressable; ++r) {
            uint8_t* line;
            addressable = LineAt(src.Data, int64_t{factor} * i + r, srcPitch, inBytes, &line);
            lines[r] = line;
        }
        if (!addressable) continue;
        ScaleLine(format, factor, lines, out, groups, run);
    }
}

}  // namespace Qlx1_0
}  // namespace Znapi
