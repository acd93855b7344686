// MxTransform: one 4:2:2 line to and from four lines that each carry every
// fourth sample of it.
#include "media/blocks/packed10_scalar.h"
#include "media/mx_utility.h"
#include "media/transform/interleave4_lines.h"
#include "media/transform/mx_transform.h"
#include "media/transform/spaced_lines.h"

namespace Znapi {
namespace Qlx1_0 {
namespace {

using In = const uint8_t* const*;
using Out = uint8_t* const*;

// The entry that receives sample j of every run of four.
constexpr int kEntryOfSample[4] = {3, 1, 2, 0};

MxPixelFormat FormatOf(SampleWidth width) {
    return width == SampleWidth::Packed10 ? MxPixelFormats::Uyvy10 : MxPixelFormats::Uyvy16;
}

// A step: group s of each entry (four samples each) to 16 samples.
void Interleave10(In in, Out out, int steps) {
    for (int s = 0; s < steps; ++s) {
        uint64_t entry[4];
        for (int k = 0; k < 4; ++k) entry[k] = Blocks::LoadGroup10(in[k] + 5 * s);
        for (int t = 0; t < 4; ++t) {
            Blocks::StoreGroup10(out[0] + 20 * s + 5 * t,
                         Blocks::Group10(Blocks::GroupSample10(entry[kEntryOfSample[0]], t),
                                 Blocks::GroupSample10(entry[kEntryOfSample[1]], t),
                                 Blocks::GroupSample10(entry[kEntryOfSample[2]], t),
                                 Blocks::GroupSample10(entry[kEntryOfSample[3]], t)));
        }
    }
}

// A step: sample t of each entry to four samples.
void Interleave16(In in, Out out, int steps) {
    for (int t = 0; t < steps; ++t) {
        for (int j = 0; j < 4; ++j) {
            StoreLe16(out[0] + 8 * t + 2 * j, LoadLe16(in[kEntryOfSample[j]] + 2 * t));
        }
    }
}

// A step: 16 samples (four groups) to a group of each entry.
void Deinterleave10(In in, Out out, int steps) {
    for (int s = 0; s < steps; ++s) {
        uint64_t run[4];
        for (int t = 0; t < 4; ++t) run[t] = Blocks::LoadGroup10(in[0] + 20 * s + 5 * t);
        for (int j = 0; j < 4; ++j) {
            Blocks::StoreGroup10(out[kEntryOfSample[j]] + 5 * s,
                         Blocks::Group10(Blocks::GroupSample10(run[0], j), Blocks::GroupSample10(run[1], j),
                                 Blocks::GroupSample10(run[2], j), Blocks::GroupSample10(run[3], j)));
        }
    }
}

// A step: 16 samples to four samples of each entry.
void Deinterleave16(In in, Out out, int steps) {
    for (int s = 0; s < steps; ++s) {
        for (int t = 0; t < 4; ++t) {
            for (int j = 0; j < 4; ++j) {
                StoreLe16(out[kEntryOfSample[j]] + 8 * s + 2 * t,
                          LoadLe16(in[0] + 32 * s + 8 * t + 2 * j));
            }
        }
    }
}

struct Interleave4Layout {
    int stepWidth;       // full-line samples per step
    int entryStepBytes;  // bytes of each entry per step
    StepConvert convert;
};

// The lines of the four entries and of the full line, whose descriptor
// gives the line count and the width; with `interleave` the entries are
// read and the full line written, otherwise the other way round.
void Walk(const std::vector<MxPlaneDescr>& entryPlanes, const MxPlaneDescr& fullPlane,
          SampleWidth width, const Interleave4Layout& layout, bool interleave, StepRun blocks) {
    const MxPixelFormat format = FormatOf(width);
    const ptrdiff_t entryDistance =
        MxUtility::LineNumBytes(format, 0, entryPlanes[0].Width / 2, -1);
    SpacedLines entries[4];
    for (size_t k = 0; k < 4; ++k) entries[k] = EntryLinesOf(entryPlanes, k, entryDistance);
    const SpacedLines full =
        LinesOf(fullPlane, MxUtility::LineNumBytes(format, 0, fullPlane.Width / 2, -1));
    const int steps = StepsOver(fullPlane.Width, layout.stepWidth);
    const ptrdiff_t fullStepBytes = 4 * ptrdiff_t{layout.entryStepBytes};
    for (int i = 0; i < fullPlane.NumLines; ++i) {
        uint8_t* entryLines[4];
        for (int k = 0; k < 4; ++k) entryLines[k] = entries[k].Line(i);
        uint8_t* fullLine = full.Line(i);
        In in = interleave ? entryLines : &fullLine;
        Out out = interleave ? &fullLine : entryLines;
        const int done = blocks != nullptr && steps > 0 ? blocks(in, out, steps) : 0;
        if (done == steps) continue;
        for (uint8_t*& line : entryLines) line += ptrdiff_t{done} * layout.entryStepBytes;
        fullLine += done * fullStepBytes;
        layout.convert(in, out, steps - done);
    }
}

}  // namespace

void InterleaveSamples4Lines(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst,
                             SampleWidth width, StepRun blocks) {
    static const Interleave4Layout kPacked10 = {16, 5, Interleave10};
    static const Interleave4Layout kWords16 = {4, 2, Interleave16};
    Walk(src, dst, width, width == SampleWidth::Packed10 ? kPacked10 : kWords16, true, blocks);
}

void DeinterleaveSamples4Lines(const MxPlaneDescr& src, const std::vector<MxPlaneDescr>& dst,
                               SampleWidth width, StepRun blocks) {
    static const Interleave4Layout kPacked10 = {16, 5, Deinterleave10};
    static const Interleave4Layout kWords16 = {16, 8, Deinterleave16};
    Walk(dst, src, width, width == SampleWidth::Packed10 ? kPacked10 : kWords16, false, blocks);
}

void MxTransform::InterleaveSamples4Uyvy10(const std::vector<MxPlaneDescr>& src,
                                           const MxPlaneDescr& dst) {
    InterleaveSamples4Lines(src, dst, SampleWidth::Packed10, nullptr);
}

void MxTransform::InterleaveSamples4Uyvy16(const std::vector<MxPlaneDescr>& src,
                                           const MxPlaneDescr& dst) {
    InterleaveSamples4Lines(src, dst, SampleWidth::Words16, nullptr);
}

void MxTransform::DeinterleaveSamples4Uyvy10(const MxPlaneDescr& src,
                                             const std::vector<MxPlaneDescr>& dst) {
    DeinterleaveSamples4Lines(src, dst, SampleWidth::Packed10, nullptr);
}

void MxTransform::DeinterleaveSamples4Uyvy16(const MxPlaneDescr& src,
                                             const std::vector<MxPlaneDescr>& dst) {
    DeinterleaveSamples4Lines(src, dst, SampleWidth::Words16, nullptr);
}

}  // namespace Qlx1_0
}  // namespace Znapi
