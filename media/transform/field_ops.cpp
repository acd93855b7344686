// MxTransform: interlaced fields and progressive frames. Entry 0 of a field
// vector holds the frame's rows 0, 2, 4 ..., entry 1 the rows 1, 3, 5 ...;
// both fields are read or written at field 0's pitch. A pitch of -1 stands
// for the line size.
#include <algorithm>

#include "media/blocks/streamed_stores_fence.h"
#include "media/mx_utility.h"
#include "media/transform/copy_lines.h"
#include "media/transform/field_lines.h"
#include "media/transform/line_prefetch.h"
#include "media/transform/mx_transform.h"

namespace Znapi {
namespace Qlx1_0 {
namespace {

int PitchOr(const MxPlaneDescr& plane, int lineBytes) {
    return plane.Pitch == -1 ? lineBytes : plane.Pitch;
}

// Lines of two fields and every second row of a frame, copied in frame row
// order so that the frame is swept once from top to bottom: field f's line
// k and row 2k + f, for k below each field's line count. The fields lie
// `fieldPitch` apart, the frame rows `framePitch`.
enum class Direction { FieldsToFrame, FrameToFields };

void InterleaveRows(const std::vector<MxPlaneDescr>& fields, uint8_t* frame, int bytes,
                    int fieldPitch, int framePitch, Direction direction) {
    const int lines = std::max(fields[0].NumLines, fields[1].NumLines);
    for (int k = 0; k < lines; ++k) {
        for (int f = 0; f < 2; ++f) {
            if (k >= fields[f].NumLines) continue;
            uint8_t* field = fields[f].Data + static_cast<ptrdiff_t>(k) * fieldPitch;
            uint8_t* row = frame + (2 * static_cast<ptrdiff_t>(k) + f) * framePitch;
            if (direction == Direction::FieldsToFrame) {
                CopyLines(row, field, bytes, 1, 0, 0);
            } else {
                CopyLines(field, row, bytes, 1, 0, 0);
            }
        }
    }
}

// Field lines to every second frame row, field 0 from row 0 and field 1
// from row 1.
void Weave(const std::vector<MxPlaneDescr>& fields, const MxPlaneDescr& frame,
           MxPixelFormat format) {
    const int lineBytes = MxUtility::LineNumBytes(format, 0, frame.Width / 2, 1);
    InterleaveRows(fields, frame.Data, lineBytes, PitchOr(fields[0], lineBytes),
                   PitchOr(frame, lineBytes), Direction::FieldsToFrame);
}

// Pixels per line of a plane of the format whose Width counts `width`
// samples: three per pixel for RGB, one for the luma-only formats, two for
// the interleaved 4:2:2 formats.
int PixelsOf(MxPixelFormat format, int width) {
    switch (format) {
        case MxPixelFormats::Rgb8:
            return width / 3;
        case MxPixelFormats::Y8:
        case MxPixelFormats::Y16:
            return width;
        default:
            return width / 2;
    }
}

// Every second frame row to each field. A line copies the smaller of the two
// pitches.
void Split(const MxPlaneDescr& frame, MxPixelFormat format,
           const std::vector<MxPlaneDescr>& fields) {
    const int lineBytes =
        MxUtility::LineNumBytes(format, 0, PixelsOf(format, fields[0].Width), 1);
    const int framePitch = PitchOr(frame, lineBytes);
    const int fieldPitch = PitchOr(fields[0], lineBytes);
    InterleaveRows(fields, frame.Data, std::min(framePitch, fieldPitch), fieldPitch, framePitch,
                   Direction::FrameToFields);
}

using FilterLineWith = void (*)(FilterBlockRun run, uint8_t* dst, const uint8_t* const lines[5],
                                int width);

// Even rows copy field 0; odd rows filter five field lines. Each plane's
// lines lie its own pitch apart.
void FilteredWeave(const std::vector<MxPlaneDescr>& fields, const MxPlaneDescr& frame,
                   int lineBytes, FilterLineWith filter, FilterBlockRun run) {
    const MxPlaneDescr& top = fields[0];
    const MxPlaneDescr& bottom = fields[1];
    const int topPitch = PitchOr(top, lineBytes);
    const int bottomPitch = PitchOr(bottom, lineBytes);
    const int framePitch = PitchOr(frame, lineBytes);
    auto topLine = [&](int k) { return top.Data + static_cast<ptrdiff_t>(k) * topPitch; };
    auto bottomLine = [&](int k) { return bottom.Data + static_cast<ptrdiff_t>(k) * bottomPitch; };
    for (int i = 0; i < frame.NumLines; ++i) {
        uint8_t* row = frame.Data + static_cast<ptrdiff_t>(i) * framePitch;
        const int k = i / 2;
        if (i % 2 == 0) {
            CopyLines(row, topLine(k), lineBytes, 1, 0, 0);
            continue;
        }
        const uint8_t* const lines[5] = {bottomLine(std::max(k - 1, 0)), topLine(k),
                                         bottomLine(k), topLine(std::min(k + 1, top.NumLines - 1)),
                                         bottomLine(std::min(k + 1, bottom.NumLines - 1))};
        // The lines below are new to the caches; the others were read for
        // the rows above.
        PrefetchLines(lines + 3, 2, lineBytes);
        filter(run, row, lines, frame.Width);
    }
}

}  // namespace

void FilteredWeave8Lines(const std::vector<MxPlaneDescr>& fields, const MxPlaneDescr& frame,
                         FilterBlockRun run) {
    FilteredWeave(fields, frame, fields[0].Width, FilterLine8With, run);
}

void FilteredWeave10Lines(const std::vector<MxPlaneDescr>& fields, const MxPlaneDescr& frame,
                          FilterBlockRun run) {
    // Whole bytes: a line ending inside a byte keeps its last sample's bits.
    FilteredWeave(fields, frame, (fields[0].Width * 10 + 7) / 8, FilterLine10With, run);
}

void MxTransform::FieldsToFrameUyvy8(const std::vector<MxPlaneDescr>& src,
                                     const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    Weave(src, dst, MxPixelFormats::Uyvy8);
}

void MxTransform::FieldsToFrameUyvy10(const std::vector<MxPlaneDescr>& src,
                                      const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    Weave(src, dst, MxPixelFormats::Uyvy10);
}

void MxTransform::FieldToFrameUyvy8(const std::vector<MxPlaneDescr>& src,
                                    const MxPlaneDescr& dst) {
    // Each field line lands on two consecutive frame rows.
    FieldsToFrameUyvy8({src[0], src[0]}, dst);
}

void MxTransform::FieldToFrameUyvy10(const std::vector<MxPlaneDescr>& src,
                                     const MxPlaneDescr& dst) {
    FieldsToFrameUyvy10({src[0], src[0]}, dst);
}

void MxTransform::FieldsToFrameFilteredUyvy8(const std::vector<MxPlaneDescr>& src,
                                             const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    FilteredWeave8Lines(src, dst, nullptr);
}

void MxTransform::FieldsToFrameFilteredUyvy10(const std::vector<MxPlaneDescr>& src,
                                              const MxPlaneDescr& dst) {
    const Blocks::StreamedStoresFence fence;
    FilteredWeave10Lines(src, dst, nullptr);
}

void MxTransform::FrameToFieldsUyvy8(const MxPlaneDescr& src,
                                     const std::vector<MxPlaneDescr>& dst) {
    const Blocks::StreamedStoresFence fence;
    Split(src, MxPixelFormats::Uyvy8, dst);
}

void MxTransform::FrameToFieldsV210(const MxPlaneDescr& src,
                                    const std::vector<MxPlaneDescr>& dst) {
    const Blocks::StreamedStoresFence fence;
    Split(src, MxPixelFormats::V210, dst);
}

void MxTransform::FrameToFields(const MxPlaneDescr& src, MxPixelFormat format,
                                const std::vector<MxPlaneDescr>& dst) {
    const Blocks::StreamedStoresFence fence;
    Split(src, format, dst);
}

}  // namespace Qlx1_0
}  // namespace Znapi
