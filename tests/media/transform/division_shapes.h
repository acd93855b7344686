// Plane shapes and sample walks shared by the matrix specs of the quadrant,
// sub-image and four-way interleave operations.
#pragma once

#include "media/mx_utility.h"
#include "tests/media/transform/transform_harness.h"

namespace zntest {

namespace Formats = Znapi::MxPixelFormats;

inline int StepsOf(int width, int step) { return width > 0 ? (width + step - 1) / step : 0; }

inline int64_t LineSize(Znapi::MxPixelFormat format, int plane, int pixels) {
    return Znapi::MxUtility::LineNumBytes(format, plane, pixels, -1);
}

// A plane whose Width and NumLines the operation reads; `defaultPitch` is the
// line distance that its Pitch -1 selects (0: lines back to back).
inline PlaneShape ReadPlane(Encoding encoding, int64_t samples, int width, int lines,
                            int64_t defaultPitch = 0) {
    PlaneShape shape{encoding, samples, BytesSpanned(encoding, samples), width, lines, lines};
    shape.defaultPitch = defaultPitch;
    return shape;
}

// A plane whose Width and NumLines go unread (decoys that would overrun it).
inline PlaneShape UnreadPlane(Encoding encoding, int64_t samples, int lines,
                              int64_t defaultPitch = 0) {
    PlaneShape shape = Unread(encoding, samples, BytesSpanned(encoding, samples),
                              static_cast<int>(samples), lines);
    shape.defaultPitch = defaultPitch;
    return shape;
}

// A plane whose Pitch -1 takes the line distance of plane `other` of its side.
inline PlaneShape Following(PlaneShape shape, int other) {
    shape.defaultPitchOf = other;
    return shape;
}

// Lines of the sub-images of a frame of `lines` lines: the even frame lines
// go to sub-images 0 and 1, the odd ones to 2 and 3.
inline int SubImageLines(int subImage, int lines) {
    return subImage < 2 ? (lines + 1) / 2 : lines / 2;
}

// The four samples of pixel pair t (Cb Y0 Cr Y1) of a planar line.
struct PlanarUnit {
    unsigned samples[4];
};

inline PlanarUnit PlanarUnitAt(const ModelFrame& planes, int line, int64_t lumaBase,
                               int64_t chromaBase, int64_t t) {
    return PlanarUnit{{planes[1].Get(line, chromaBase + t), planes[0].Get(line, lumaBase + 2 * t),
                       planes[2].Get(line, chromaBase + t),
                       planes[0].Get(line, lumaBase + 2 * t + 1)}};
}

}  // namespace zntest
