#include "media/transform/scale_lines.h"

#include <cstddef>
#include <cstring>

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
            return Blocks::LoadLe16(line + 2 * n);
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
            for (int k = 0; k < 4; ++k) Blocks::StoreLe16(out + 2 * k, s[k]);
            break;
    }
}

// Output group j from the k lines.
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

// Room for the first k - 1 source lines of an output line: three 4K lines of
// 16-bit samples.
constexpr ptrdiff_t kStagedBytes = 48 * 1024;

}  // namespace

void ScaleLines(const MxPlaneDescr& src, const MxPlaneDescr& dst, ScaleFormat format, int factor,
                ScaleBlockRun run) {
    // A Width that is not a multiple of four still makes a whole last group.
    const int groups = dst.Width > 0 ? (dst.Width + 3) / 4 : 0;
    const int groupBytes = GroupBytes(format);
    const ptrdiff_t srcPitch =
        src.Pitch == -1
            ? MxUtility::LineNumBytes(PixelFormatOf(format), 0, src.Width / 2, -1)
            : src.Pitch;
    const ptrdiff_t dstPitch =
        dst.Pitch == -1 ? static_cast<ptrdiff_t>(groups) * groupBytes : dst.Pitch;
    // The bytes of a source line that the groups read.
    const ptrdiff_t lineBytes = static_cast<ptrdiff_t>(groups) * factor * groupBytes;
    // The work reads the k lines side by side, which keeps k streams open in
    // memory; this kind of machine serves one stream read from start to end
    // about twice as fast. So the first k - 1 lines are copied to the stack
    // one after another first (they stay in the caches), and the work reads
    // them there and only the last line from memory: the source is read in
    // address order.
    alignas(64) uint8_t staged[kStagedBytes];
    const bool staging = lineBytes * (factor - 1) <= kStagedBytes;
    for (int i = 0; i < dst.NumLines; ++i) {
        const uint8_t* lines[4];
        for (int r = 0; r < factor; ++r) {
            lines[r] = src.Data + (static_cast<ptrdiff_t>(factor) * i + r) * srcPitch;
            if (staging && r + 1 < factor && groups > 0) {
                std::memcpy(staged + r * lineBytes, lines[r], static_cast<size_t>(lineBytes));
                lines[r] = staged + r * lineBytes;
            }
        }
        uint8_t* out = dst.Data + i * dstPitch;
        int j = run != nullptr && groups > 0 ? run(lines, out, groups) : 0;
        for (; j < groups; ++j) ScaleGroup(format, lines, factor, j, out + j * groupBytes);
    }
}

}  // namespace Qlx1_0
}  // namespace Znapi
