// The random-frame matrix for the field and frame operations. Field 0 holds
// the frame's even rows, field 1 its odd rows.
#include <algorithm>

#include "tests/media/transform/transform_harness.h"

namespace zntest {
namespace {

using Znapi::Qlx1_0::MxTransform;

// Bytes of an Uyvy8 line: an odd width drops its last pixel, so 7 gives 6.
int64_t Uyvy8Bytes(int w) { return w / 2 * 2; }
// Ten-bit pairs take 20 bits, rounded up to whole bytes: width 7 is 3 pairs, 60 bits, 8 bytes.
int64_t Uyvy10Bytes(int w) { return (20 * (w / 2) + 7) / 8; }

// A byte-encoded plane whose sample count equals its bytes; numLines is the stated NumLines and
// lines the lines the buffer holds, so a Decoy in a slot marks a value the operation must not
// read.
PlaneShape Lines(int64_t bytes, int width, int numLines, int lines) {
    return PlaneShape{Encoding::Bytes, bytes, bytes, width, numLines, lines};
}

// Two fields of `lines` lines, both at field 0's pitch, into a frame whose
// Width gives the line size.
CaseShape WeaveShape(int64_t bytes, int w, int lines, int fields) {
    // The frame's Width is read and its NumLines is a decoy; each field has a decoy Width and a
    // real NumLines, and fields after the first take field 0's pitch.
    CaseShape shape{{}, {Lines(bytes, w, Decoy(2 * lines), 2 * lines)}};
    for (int f = 0; f < fields; ++f) {
        shape.src.push_back(Lines(bytes, Decoy(w), lines, lines));
        if (f > 0) shape.src.back().pitchOf = 0;
    }
    return shape;
}

// Frame row r from field r % 2 (or the one field) line r / 2.
void WeaveModel(const ModelFrame& s, const ModelFrame& d) {
    // With one field, frame rows 2k and 2k + 1 both read its line k, doubling every line.
    EachSample(d[0], d[0].samplesPerLine, [&](int r, int64_t j) {
        return s[s.size() == 1 ? 0 : r % 2].Get(r / 2, j);
    });
}

// The frame's rows to two fields at field 0's pitch; a line copies the
// smaller of the two pitches, so both reach a whole pitch into each line.
CaseShape SplitShape(int64_t bytes, int w, int lines) {
    // Only field 0's Width is read; the frame's Width and NumLines and field 1's Width are decoys.
    PlaneShape frame = Lines(bytes, Decoy(w), Decoy(2 * lines), 2 * lines);
    PlaneShape top = Lines(bytes, w, lines, lines);
    PlaneShape bottom = Lines(bytes, Decoy(w), lines, lines);
    bottom.pitchOf = 0;
    frame.spansWholePitch = top.spansWholePitch = bottom.spansWholePitch = true;
    return CaseShape{{frame}, {top, bottom}};
}

void SplitModel(const ModelFrame& s, const ModelFrame& d) {
    const int64_t n = d[0].samplesPerLine;
    // Pitch -1 is one line of n samples; frame pitch 4096 over field pitch -1 with n of 3840
    // copies 3840.
    const int64_t framePitch = s[0].descr.Pitch == -1 ? n : s[0].descr.Pitch;
    const int64_t fieldPitch = d[0].descr.Pitch == -1 ? n : d[0].descr.Pitch;
    const int64_t copied = std::min(framePitch, fieldPitch);
    for (int f = 0; f < 2; ++f) {
        // Field f line k is frame row 2k + f.
        EachSample(d[f], copied, [&](int k, int64_t j) { return s[0].Get(2 * k + f, j); });
    }
}

// The weights sum to 8, so adding 4 before dividing rounds to nearest; a negative sum gives 0 and
// the result clamps at largest, so 2550 gives 319 and becomes 255.
int Filtered(unsigned l0, unsigned l1, unsigned l2, unsigned l3, unsigned l4, int largest) {
    const int sum = -static_cast<int>(l0) + 4 * static_cast<int>(l1) + 2 * static_cast<int>(l2) +
                    4 * static_cast<int>(l3) - static_cast<int>(l4);
    return sum < 0 ? 0 : std::min((sum + 4) / 8, largest);
}

// Field 0 gives width and line count, field 1 its line count, the frame both;
// each plane has its own pitch, -1 being the line size in whole bytes.
CaseShape FilteredShape(Encoding encoding, int64_t bytes, int w, int rows) {
    // Bytes counts one sample per byte, while Packed10 counts w samples over (10w + 7) / 8 bytes.
    const int64_t samples = encoding == Encoding::Bytes ? bytes : w;
    auto plane = [&](int width, int numLines, int lines) {
        PlaneShape shape{encoding, samples, bytes, width, numLines, lines};
        shape.wholeByteLines = true;
        return shape;
    };
    // Field 0 gets the larger half of the rows, so 5 rows split 3 and 2.
    return CaseShape{{plane(w, (rows + 1) / 2, (rows + 1) / 2), plane(Decoy(w), rows / 2, rows / 2)},
                     {plane(w, rows, rows)}};
}

// A view of the plane as bytes at its actual line distance.
ModelPlane AsBytes(const ModelPlane& plane, int64_t lineBytes) {
    // Reinterprets the plane at one byte per sample so even rows can be compared byte for byte,
    // partial last byte included.
    ModelPlane bytes = plane;
    bytes.encoding = Encoding::Bytes;
    if (bytes.descr.Pitch == -1) bytes.descr.Pitch = static_cast<int>(lineBytes);
    return bytes;
}

ModelPlane AtLineDistance(const ModelPlane& plane, int64_t lineBytes) {
    ModelPlane view = plane;
    if (view.descr.Pitch == -1) view.descr.Pitch = static_cast<int>(lineBytes);
    return view;
}

template <int kLargest>
void FilteredModel(const ModelFrame& s, const ModelFrame& d) {
    const bool tenBit = kLargest == 1023;
    const int w = d[0].width;
    // Whole-byte line size: ten-bit width 6 is (60 + 7) / 8 = 8.
    const int64_t lineBytes = tenBit ? (10 * w + 7) / 8 : w;
    const ModelPlane top = AtLineDistance(s[0], lineBytes), bottom = AtLineDistance(s[1], lineBytes);
    const ModelPlane frame = AtLineDistance(d[0], lineBytes);
    const ModelPlane topBytes = AsBytes(s[0], lineBytes), frameBytes = AsBytes(d[0], lineBytes);
    for (int i = 0; i < frame.lines; ++i) {
        const int k = i / 2;
        if (i % 2 == 0) {
            // Even row i is field 0 line i / 2 copied byte for byte, so the spare bits of a
            // ten-bit line's last byte come along.
            for (int64_t j = 0; j < lineBytes; ++j) frameBytes.Put(i, j, topBytes.Get(k, j));
            continue;
        }
        const ModelPlane* planes[5] = {&bottom, &top, &bottom, &top, &bottom};
        const int lineOf[5] = {std::max(k - 1, 0), k, k, std::min(k + 1, top.lines - 1),
                               std::min(k + 1, bottom.lines - 1)};
        for (int u = 0; u < w / 2; ++u) {
            unsigned luma[5];
            for (int n = 0; n < 5; ++n) luma[n] = planes[n]->Get(lineOf[n], 2 * u + 1);
            // Chroma comes unfiltered from field 1 line k, the middle line L2.
            frame.Put(i, 2 * u, bottom.Get(k, 2 * u));
            frame.Put(i, 2 * u + 1,
                      static_cast<unsigned>(
                          Filtered(luma[0], luma[1], luma[2], luma[3], luma[4], kLargest)));
        }
    }
}

// Weaves are checked against WeaveModel, splits against SplitModel, and filtered weaves against
// FilteredModel at their bit depth's clamp.
const std::vector<OperationSpec> kSpecs = {
    {"FieldsToFrameUyvy8", 2, [](int w, int l) { return WeaveShape(Uyvy8Bytes(w), w, l, 2); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.FieldsToFrameUyvy8(s, d[0]); },
     WeaveModel},
    {"FieldsToFrameUyvy10", 2, [](int w, int l) { return WeaveShape(Uyvy10Bytes(w), w, l, 2); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.FieldsToFrameUyvy10(s, d[0]); },
     WeaveModel},
    {"FieldToFrameUyvy8", 2, [](int w, int l) { return WeaveShape(Uyvy8Bytes(w), w, l, 1); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.FieldToFrameUyvy8(s, d[0]); },
     WeaveModel},
    {"FieldToFrameUyvy10", 2, [](int w, int l) { return WeaveShape(Uyvy10Bytes(w), w, l, 1); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.FieldToFrameUyvy10(s, d[0]); },
     WeaveModel},
    {"FieldsToFrameFilteredUyvy8", 2,
     [](int w, int rows) { return FilteredShape(Encoding::Bytes, w, w, rows); },
     [](MxTransform& t, const Planes& s, const Planes& d) {
         t.FieldsToFrameFilteredUyvy8(s, d[0]);
     },
     FilteredModel<255>},
    {"FieldsToFrameFilteredUyvy10", 2,
     [](int w, int rows) { return FilteredShape(Encoding::Packed10, (10 * w + 7) / 8, w, rows); },
     [](MxTransform& t, const Planes& s, const Planes& d) {
         t.FieldsToFrameFilteredUyvy10(s, d[0]);
     },
     FilteredModel<1023>},
    {"FrameToFieldsUyvy8", 2, [](int w, int l) { return SplitShape(Uyvy8Bytes(w), w, l); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.FrameToFieldsUyvy8(s[0], d); },
     SplitModel},
    {"FrameToFieldsV210", 2,
     [](int w, int l) { return SplitShape((2 * (w / 2) + 2) / 3 * 4, w, l); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.FrameToFieldsV210(s[0], d); },
     SplitModel},
    {"FrameToFieldsUyvy10", 2, [](int w, int l) { return SplitShape(Uyvy10Bytes(w), w, l); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.FrameToFields(s[0], 1, d); },
     SplitModel},
    // Width counts three samples per RGB pixel and one per luma-only pixel.
    {"FrameToFieldsRgb8", 3, [](int w, int l) { return SplitShape(w / 3 * 3, w, l); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.FrameToFields(s[0], 14, d); },
     SplitModel},
    {"FrameToFieldsY8", 1, [](int w, int l) { return SplitShape(w, w, l); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.FrameToFields(s[0], 7, d); },
     SplitModel},
    {"FrameToFieldsY16", 1, [](int w, int l) { return SplitShape(2 * w, w, l); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.FrameToFields(s[0], 8, d); },
     SplitModel},
};

// Each spec expands into TransformMatrix cases through MatrixParams, named by MatrixParamName.
INSTANTIATE_TEST_SUITE_P(FieldsFrames, TransformMatrix, testing::ValuesIn(MatrixParams(kSpecs)),
                         MatrixParamName);

}  // namespace
}  // namespace zntest
