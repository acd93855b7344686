// Throughput of every built frame-transform operation on every variant that
// the processor runs, on 1080p and 4K frames and on eight 4K lines that stay
// in the caches: bytes moved (read plus written) per second, and the ratio to
// a plain streaming copy that moves as many bytes, measured in the same run.
//
//   transform_bench [operation name filter]
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_timer.h"
#include "bench/streaming_copy.h"
#include "media/mx_utility.h"
#include "media/transform/mx_transform_variant_table.h"
#include "platform/cpu_features.h"

namespace {

using Znapi::CpuFeatures;
using Znapi::MxUtility;
using Znapi::Qlx1_0::MxPlaneDescr;
using Znapi::Qlx1_0::MxTransform;
using Planes = std::vector<MxPlaneDescr>;
namespace Formats = Znapi::MxPixelFormats;

// One plane of a benchmark frame.
struct PlaneSize {
    // Bytes of one line; the Frame allocates lines times this and also uses it as the descriptor's
    // Pitch, so lines follow each other with no gap.
    int lineBytes;
    // Lines of the plane, passed as NumLines; the builders halve or quarter it for fields,
    // quarters, scaled outputs and 4:2:0 second planes.
    int lines;
    // Its unit differs by layout: samples for interleaved 4:2:2 lines (twice the pixels), pixels
    // for planar planes, three per pixel for Rgb8.
    int width;  // the descriptor's Width
};

// One benchmarked call: main filters on name, planes sizes the source and destination frames, and
// run invokes the matching MxTransform member on those frames' descriptors in the order planes
// listed them.
struct Operation {
    const char* name;
    // Source and destination planes of a frame of the given pixels and lines.
    void (*planes)(int pixels, int lines, std::vector<PlaneSize>& src, std::vector<PlaneSize>& dst);
    // Captureless lambdas in kOperations convert to this pointer; run gets the plane vectors built
    // from the sizes the builder produced, so s[0] or d[0] is the first size pushed.
    void (*run)(MxTransform& t, const Planes& src, const Planes& dst);
};

// Bytes of one line of the given plane of pixels pixels, as MxUtility::LineNumBytes computes it
// for the format; the builders use it wherever a packed layout such as V210 or Uyvy10 sets the
// size.
int Bytes(Znapi::MxPixelFormat format, int plane, int pixels) {
    return MxUtility::LineNumBytes(format, plane, pixels, -1);
}

// A plane to plane conversion of interleaved 4:2:2 lines, Width in samples.
template <int kSrcFormat, int kDstFormat>
void Interleaved(int pixels, int lines, std::vector<PlaneSize>& src, std::vector<PlaneSize>& dst) {
    // Two samples per pixel, so 1920 pixels give Width 3840; the line bytes come from each format,
    // so source and destination lines may differ in size while keeping the same Width.
    src = {{Bytes(kSrcFormat, 0, pixels), lines, 2 * pixels}};
    dst = {{Bytes(kDstFormat, 0, pixels), lines, 2 * pixels}};
}

// Down-scaling by k: Width in samples of each side.
template <int kFormat, int kFactor>
void Scaled(int pixels, int lines, std::vector<PlaneSize>& src, std::vector<PlaneSize>& dst) {
    src = {{Bytes(kFormat, 0, pixels), lines, 2 * pixels}};
    // Pixels, lines and Width are all divided by kFactor with integer division: with 1920×1080 and
    // kFactor 4 the output is 480 pixels wide, 270 lines and Width 960; the eight-line case gives
    // 2 lines.
    dst = {{Bytes(kFormat, 0, pixels / kFactor), lines / kFactor, 2 * pixels / kFactor}};
}

// A frame from its two fields (or one field, its lines doubled).
template <int kFormat, int kFields>
void Woven(int pixels, int lines, std::vector<PlaneSize>& src, std::vector<PlaneSize>& dst) {
    // Each field has half the frame's lines, 540 for 1080p and 4 for the eight-line case.
    const PlaneSize field = {Bytes(kFormat, 0, pixels), lines / 2, 2 * pixels};
    // assign gives kFields identical field sizes, so kFields 1 yields a single source plane.
    src.assign(kFields, field);
    dst = {{Bytes(kFormat, 0, pixels), lines, 2 * pixels}};
}

// A frame to its two fields.
template <int kFormat>
void Split(int pixels, int lines, std::vector<PlaneSize>& src, std::vector<PlaneSize>& dst) {
    src = {{Bytes(kFormat, 0, pixels), lines, 2 * pixels}};
    // Two destination fields of half the lines each; the frame and the fields share the same line
    // size.
    dst.assign(2, PlaneSize{Bytes(kFormat, 0, pixels), lines / 2, 2 * pixels});
}

// A frame of interleaved (or V210) lines, Width in samples.
PlaneSize FrameLines(Znapi::MxPixelFormat format, int pixels, int lines) {
    // Width counts two samples per pixel even for V210, whose line bytes LineNumBytes gives.
    return {Bytes(format, 0, pixels), lines, 2 * pixels};
}

// Four images of a quarter of the frame each (quadrants or two-sample-
// interleave sub-images), Width in samples.
std::vector<PlaneSize> Quarters(Znapi::MxPixelFormat format, int pixels, int lines) {
    // Halves both sides: a 3840×2160 frame yields four 1920×1080 images, each of Width 3840
    // samples.
    return std::vector<PlaneSize>(4, FrameLines(format, pixels / 2, lines / 2));
}

// The planes Y, Cb, Cr of a 4:2:2 frame, Width in pixels.
std::vector<PlaneSize> Planar422(int bytesPerSample, int pixels, int lines) {
    // Line bytes scale with bytesPerSample while Width stays in pixels: with 2-byte samples and
    // 1920 pixels, Y has 3840 bytes and Width 1920, Cb and Cr 1920 bytes and Width 960 each.
    return {{bytesPerSample * pixels, lines, pixels},
            {bytesPerSample * pixels / 2, lines, pixels / 2},
            {bytesPerSample * pixels / 2, lines, pixels / 2}};
}

// Merges of four quarter images into a frame, and splits of a frame into
// four: interleaved or V210 frames.
template <int kQuarterFormat, int kFrameFormat>
void QuartersToFrame(int p, int l, std::vector<PlaneSize>& s, std::vector<PlaneSize>& d) {
    // Four quarter images as sources and one full frame as destination; the two formats may
    // differ, as in Merge2siUyvy10ToV210.
    s = Quarters(kQuarterFormat, p, l);
    d = {FrameLines(kFrameFormat, p, l)};
}

// The mirror of QuartersToFrame: one full frame read, four quarter images written.
template <int kFrameFormat, int kQuarterFormat>
void FrameToQuarters(int p, int l, std::vector<PlaneSize>& s, std::vector<PlaneSize>& d) {
    s = {FrameLines(kFrameFormat, p, l)};
    d = Quarters(kQuarterFormat, p, l);
}

// The same with planar frames of 8- or 16-bit samples.
template <int kQuarterFormat, int kBytesPerSample>
void QuartersToPlanes(int p, int l, std::vector<PlaneSize>& s, std::vector<PlaneSize>& d) {
    // Sources are four interleaved quarters; the destination is the three planes of Planar422 at
    // full size.
    s = Quarters(kQuarterFormat, p, l);
    d = Planar422(kBytesPerSample, p, l);
}

// The mirror of QuartersToPlanes, with template arguments in the opposite order: sample size
// first, then the quarter format.
template <int kBytesPerSample, int kQuarterFormat>
void PlanesToQuarters(int p, int l, std::vector<PlaneSize>& s, std::vector<PlaneSize>& d) {
    s = Planar422(kBytesPerSample, p, l);
    d = Quarters(kQuarterFormat, p, l);
}

// One full line and four lines of a quarter of its samples each, as many
// lines as the frame.
template <int kFormat>
void FourLines(int p, int l, std::vector<PlaneSize>& full, std::vector<PlaneSize>& entries) {
    full = {FrameLines(kFormat, p, l)};
    // Each entry keeps all the frame's lines but a quarter of the pixels: 3840 pixels give entries
    // of 960 pixels, Width 1920.
    entries = std::vector<PlaneSize>(4, FrameLines(kFormat, p / 4, l));
}

template <int kFormat>
void FourLinesToOne(int p, int l, std::vector<PlaneSize>& s, std::vector<PlaneSize>& d) {
    // Swaps the roles by passing d as full and s as entries, so the four narrow images become the
    // sources; FourLines itself, as DeinterleaveSamples4 uses it, makes the full line the source.
    FourLines<kFormat>(p, l, d, s);
}

// Printed in this order for each resolution; each entry's planes follow the transform's argument
// shape, a single descriptor or a vector of them on each side.
const Operation kOperations[] = {
    {"Yuv422P16ToUyvy10",
     [](int p, int l, std::vector<PlaneSize>& s, std::vector<PlaneSize>& d) {
         // Planar 4:2:2 with 2-byte samples: Y has 2p bytes and Width p, Cb and Cr p bytes and
         // Width p/2, the same sizes as Planar422(2, p, l).
         s = {{2 * p, l, p}, {p, l, p / 2}, {p, l, p / 2}};
         d = {{Bytes(Formats::Uyvy10, 0, p), l, 2 * p}};
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Yuv422P16ToUyvy10(s, d[0]); }},
    {"Yuv422P2_16ToUyvy10",
     [](int p, int l, std::vector<PlaneSize>& s, std::vector<PlaneSize>& d) {
         // Two planes, each 2p bytes with Width p; the second has as many samples as the luma
         // plane.
         s = {{2 * p, l, p}, {2 * p, l, p}};
         d = {{Bytes(Formats::Uyvy10, 0, p), l, 2 * p}};
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Yuv422P2_16ToUyvy10(s, d[0]); }},
    {"Uyvy10ToYuyv8", Interleaved<Formats::Uyvy10, Formats::Yuyv8>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy10ToYuyv8(s[0], d[0]); }},
    {"Uyvy10ToYuyv16", Interleaved<Formats::Uyvy10, Formats::Yuyv16>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy10ToYuyv16(s[0], d[0]); }},
    {"Uyvy16ToY8",
     [](int p, int l, std::vector<PlaneSize>& s, std::vector<PlaneSize>& d) {
         // Two 2-byte samples per pixel: 4p bytes, Width 2p; the output keeps one byte per pixel,
         // so 1080p reads 8,294,400 bytes and writes 2,073,600.
         s = {{4 * p, l, 2 * p}};
         d = {{p, l, p}};
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy16ToY8(s[0], d[0]); }},
    {"Uyvy16ToUyvy8", Interleaved<Formats::Uyvy16, Formats::Uyvy8>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy16ToUyvy8(s[0], d[0]); }},
    {"Uyvy16ToUyvy10", Interleaved<Formats::Uyvy16, Formats::Uyvy10>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy16ToUyvy10(s[0], d[0]); }},
    {"Uyvy10ToUyvy8", Interleaved<Formats::Uyvy10, Formats::Uyvy8>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy10ToUyvy8(s[0], d[0]); }},
    {"Uyvy10ToUyvy16", Interleaved<Formats::Uyvy10, Formats::Uyvy16>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy10ToUyvy16(s[0], d[0]); }},
    {"Uyvy10LsbToMsb", Interleaved<Formats::Uyvy10, Formats::Uyvy10>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy10LsbToMsb(s[0], d[0]); }},
    {"CopyFrameUyvy8", Interleaved<Formats::Uyvy8, Formats::Uyvy8>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.CopyFrameUyvy8(s[0], d[0]); }},
    {"CopyFrameUyvy10", Interleaved<Formats::Uyvy10, Formats::Uyvy10>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.CopyFrameUyvy10(s[0], d[0]); }},
    {"CopyFrameUyvy16", Interleaved<Formats::Uyvy16, Formats::Uyvy16>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.CopyFrameUyvy16(s[0], d[0]); }},
    {"CopyFrameYuv420P2_8",
     [](int p, int l, std::vector<PlaneSize>& s, std::vector<PlaneSize>& d) {
         // The chained assignment gives source and destination the same sizes: a full luma plane
         // and a second plane with half the lines, p bytes wide.
         s = d = {{p, l, p}, {p, l / 2, p}};
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.CopyFrameYuv420P2_8(s, d); }},
    {"CopyFrameRgb8",
     [](int p, int l, std::vector<PlaneSize>& s, std::vector<PlaneSize>& d) {
         // Three bytes per pixel and Width 3p, on both sides.
         s = d = {{3 * p, l, 3 * p}};
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.CopyFrameRgb8(s[0], d[0]); }},
    {"CopyFrameV210", Interleaved<Formats::V210, Formats::V210>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.CopyFrameV210(s[0], d[0]); }},
    {"Uyvy8ToYuyv8", Interleaved<Formats::Uyvy8, Formats::Yuyv8>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy8ToYuyv8(s[0], d[0]); }},
    {"Uyvy10ToYuyv10", Interleaved<Formats::Uyvy10, Formats::Yuyv10>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy10ToYuyv10(s[0], d[0]); }},
    {"Uyvy16ToYuyv16", Interleaved<Formats::Uyvy16, Formats::Yuyv16>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy16ToYuyv16(s[0], d[0]); }},
    {"Uyvy10ToV210", Interleaved<Formats::Uyvy10, Formats::V210>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy10ToV210(s[0], d[0]); }},
    {"V210ToUyvy10", Interleaved<Formats::V210, Formats::Uyvy10>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.V210ToUyvy10(s[0], d[0]); }},
    // Planar, 4:2:0 and luma only.
    {"Uyvy8ToYuv422P2_8",
     [](int p, int l, std::vector<PlaneSize>& s, std::vector<PlaneSize>& d) {
         // Two bytes per pixel in; two planes of p bytes and full height out, the 4:2:2
         // counterpart of the 4:2:0 entry below.
         s = {{2 * p, l, 2 * p}};
         d = {{p, l, p}, {p, l, p}};
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy8ToYuv422P2_8(s[0], d); }},
    {"Uyvy16ToYuv422P2_16",
     [](int p, int l, std::vector<PlaneSize>& s, std::vector<PlaneSize>& d) {
         s = {{4 * p, l, 2 * p}};
         // Two bytes per sample: each output plane has 2p bytes and Width p, together as many
         // bytes as the 4p source line.
         d = {{2 * p, l, p}, {2 * p, l, p}};
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy16ToYuv422P2_16(s[0], d); }},
    {"Uyvy8ToYuv420P2_8",
     [](int p, int l, std::vector<PlaneSize>& s, std::vector<PlaneSize>& d) {
         s = {{2 * p, l, 2 * p}};
         // Same source as the 4:2:2 case, but the second plane has half the lines: 1080 luma lines
         // and 540 in the second plane.
         d = {{p, l, p}, {p, l / 2, p}};
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy8ToYuv420P2_8(s[0], d); }},
    {"Uyvy10ToYuv420P2_8",
     [](int p, int l, std::vector<PlaneSize>& s, std::vector<PlaneSize>& d) {
         s = {{Bytes(Formats::Uyvy10, 0, p), l, 2 * p}};
         d = {{p, l, p}, {p, l / 2, p}};
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy10ToYuv420P2_8(s[0], d); }},
    {"Yuv422P2_8ToUyvy8",
     [](int p, int l, std::vector<PlaneSize>& s, std::vector<PlaneSize>& d) {
         s = {{p, l, p}, {p, l, p}};
         d = {{2 * p, l, 2 * p}};
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Yuv422P2_8ToUyvy8(s, d[0]); }},
    {"Yuv422P2_16ToUyvy16",
     [](int p, int l, std::vector<PlaneSize>& s, std::vector<PlaneSize>& d) {
         s = {{2 * p, l, p}, {2 * p, l, p}};
         d = {{4 * p, l, 2 * p}};
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Yuv422P2_16ToUyvy16(s, d[0]); }},
    {"Yuv420P2_8ToUyvy8",
     [](int p, int l, std::vector<PlaneSize>& s, std::vector<PlaneSize>& d) {
         s = {{p, l, p}, {p, l / 2, p}};
         d = {{2 * p, l, 2 * p}};
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Yuv420P2_8ToUyvy8(s, d[0]); }},
    {"Uyvy8ToYuv422P8",
     [](int p, int l, std::vector<PlaneSize>& s, std::vector<PlaneSize>& d) {
         s = {{2 * p, l, 2 * p}};
         // Three planes: Y of p bytes and Cb, Cr of p/2 bytes each, Width in pixels of each plane.
         d = {{p, l, p}, {p / 2, l, p / 2}, {p / 2, l, p / 2}};
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy8ToYuv422P8(s[0], d); }},
    {"Uyvy16ToYuv422P16",
     [](int p, int l, std::vector<PlaneSize>& s, std::vector<PlaneSize>& d) {
         s = {{4 * p, l, 2 * p}};
         // With 2-byte samples the chroma planes are p bytes wide but Width p/2.
         d = {{2 * p, l, p}, {p, l, p / 2}, {p, l, p / 2}};
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy16ToYuv422P16(s[0], d); }},
    {"Uyvy8ToY8",
     [](int p, int l, std::vector<PlaneSize>& s, std::vector<PlaneSize>& d) {
         s = {{2 * p, l, 2 * p}};
         d = {{p, l, p}};
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy8ToY8(s[0], d[0]); }},
    {"Uyvy16ToY16",
     [](int p, int l, std::vector<PlaneSize>& s, std::vector<PlaneSize>& d) {
         s = {{4 * p, l, 2 * p}};
         // Luma of 2-byte samples: 2p bytes and Width p, half the 4p bytes of the source line.
         d = {{2 * p, l, p}};
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy16ToY16(s[0], d[0]); }},
    {"Yuyv8ToY8",
     [](int p, int l, std::vector<PlaneSize>& s, std::vector<PlaneSize>& d) {
         s = {{2 * p, l, 2 * p}};
         d = {{p, l, p}};
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Yuyv8ToY8(s[0], d[0]); }},
    {"Yuv422P8ToUyvy8",
     [](int p, int l, std::vector<PlaneSize>& s, std::vector<PlaneSize>& d) {
         s = {{p, l, p}, {p / 2, l, p / 2}, {p / 2, l, p / 2}};
         d = {{2 * p, l, 2 * p}};
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Yuv422P8ToUyvy8(s, d[0]); }},
    {"Yuv422P16ToUyvy16",
     [](int p, int l, std::vector<PlaneSize>& s, std::vector<PlaneSize>& d) {
         s = {{2 * p, l, p}, {p, l, p / 2}, {p, l, p / 2}};
         d = {{4 * p, l, 2 * p}};
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Yuv422P16ToUyvy16(s, d[0]); }},
    // Colour conversion (the default colorimetry, BT.2020).
    {"Uyvy8ToRgb8", Interleaved<Formats::Uyvy8, Formats::Rgb8>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy8ToRgb8(s[0], d[0]); }},
    {"Uyvy10ToRgb8", Interleaved<Formats::Uyvy10, Formats::Rgb8>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy10ToRgb8(s[0], d[0]); }},
    {"Uyvy8ToRgba8",
     [](int p, int l, std::vector<PlaneSize>& s, std::vector<PlaneSize>& d) {
         s = {{2 * p, l, 2 * p}};
         // Four bytes per output pixel against two in, so the write side is twice the read side.
         d = {{4 * p, l, 4 * p}};
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy8ToRgba8(s[0], d[0]); }},
    {"Uyvy10ToRgba8",
     [](int p, int l, std::vector<PlaneSize>& s, std::vector<PlaneSize>& d) {
         s = {{Bytes(Formats::Uyvy10, 0, p), l, 2 * p}};
         d = {{4 * p, l, 4 * p}};
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy10ToRgba8(s[0], d[0]); }},
    {"Rgb8ToUyvy8",
     [](int p, int l, std::vector<PlaneSize>& s, std::vector<PlaneSize>& d) {
         s = {{3 * p, l, 3 * p}};
         d = {{2 * p, l, 2 * p}};
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Rgb8ToUyvy8(s[0], d[0]); }},
    // Down-scaling: the whole source is read, a half or a quarter written.
    {"Scale2Uyvy8", Scaled<Formats::Uyvy8, 2>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Scale2Uyvy8(s[0], d[0]); }},
    {"Scale4Uyvy8", Scaled<Formats::Uyvy8, 4>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Scale4Uyvy8(s[0], d[0]); }},
    {"Scale2Uyvy10", Scaled<Formats::Uyvy10, 2>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Scale2Uyvy10(s[0], d[0]); }},
    {"Scale4Uyvy10", Scaled<Formats::Uyvy10, 4>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Scale4Uyvy10(s[0], d[0]); }},
    {"Scale2Uyvy16", Scaled<Formats::Uyvy16, 2>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Scale2Uyvy16(s[0], d[0]); }},
    {"Scale4Uyvy16", Scaled<Formats::Uyvy16, 4>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Scale4Uyvy16(s[0], d[0]); }},
    // Fields and frames.
    {"FieldsToFrameUyvy8", Woven<Formats::Uyvy8, 2>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.FieldsToFrameUyvy8(s, d[0]); }},
    {"FieldsToFrameUyvy10", Woven<Formats::Uyvy10, 2>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.FieldsToFrameUyvy10(s, d[0]); }},
    {"FieldToFrameUyvy8", Woven<Formats::Uyvy8, 1>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.FieldToFrameUyvy8(s, d[0]); }},
    {"FieldToFrameUyvy10", Woven<Formats::Uyvy10, 1>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.FieldToFrameUyvy10(s, d[0]); }},
    {"FieldsToFrameFilteredUyvy8", Woven<Formats::Uyvy8, 2>,
     [](MxTransform& t, const Planes& s, const Planes& d) {
         t.FieldsToFrameFilteredUyvy8(s, d[0]);
     }},
    {"FieldsToFrameFilteredUyvy10", Woven<Formats::Uyvy10, 2>,
     [](MxTransform& t, const Planes& s, const Planes& d) {
         t.FieldsToFrameFilteredUyvy10(s, d[0]);
     }},
    {"FrameToFieldsUyvy8", Split<Formats::Uyvy8>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.FrameToFieldsUyvy8(s[0], d); }},
    {"FrameToFieldsV210", Split<Formats::V210>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.FrameToFieldsV210(s[0], d); }},
    {"Merge2siUyvy8", QuartersToFrame<Formats::Uyvy8, Formats::Uyvy8>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Merge2siUyvy8(s, d[0]); }},
    {"Merge2siUyvy10", QuartersToFrame<Formats::Uyvy10, Formats::Uyvy10>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Merge2siUyvy10(s, d[0]); }},
    {"Merge2siUyvy10ToUyvy16", QuartersToFrame<Formats::Uyvy10, Formats::Uyvy16>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Merge2siUyvy10ToUyvy16(s, d[0]); }},
    {"Merge2siUyvy16", QuartersToFrame<Formats::Uyvy16, Formats::Uyvy16>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Merge2siUyvy16(s, d[0]); }},
    {"Merge2siUyvy8ToYuv422P8", QuartersToPlanes<Formats::Uyvy8, 1>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Merge2siUyvy8ToYuv422P8(s, d); }},
    {"Merge2siUyvy10ToYuv422P16", QuartersToPlanes<Formats::Uyvy10, 2>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Merge2siUyvy10ToYuv422P16(s, d); }},
    {"Merge2siUyvy16ToYuv422P16", QuartersToPlanes<Formats::Uyvy16, 2>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Merge2siUyvy16ToYuv422P16(s, d); }},
    {"Merge2siUyvy10ToV210", QuartersToFrame<Formats::Uyvy10, Formats::V210>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Merge2siUyvy10ToV210(s, d[0]); }},
    {"MergeQuadrantsUyvy8", QuartersToFrame<Formats::Uyvy8, Formats::Uyvy8>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.MergeQuadrantsUyvy8(s, d[0]); }},
    {"MergeQuadrantsUyvy10", QuartersToFrame<Formats::Uyvy10, Formats::Uyvy10>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.MergeQuadrantsUyvy10(s, d[0]); }},
    {"MergeQuadrantsUyvy16", QuartersToFrame<Formats::Uyvy16, Formats::Uyvy16>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.MergeQuadrantsUyvy16(s, d[0]); }},
    {"MergeQuadrantsUyvy10ToV210", QuartersToFrame<Formats::Uyvy10, Formats::V210>,
     [](MxTransform& t, const Planes& s, const Planes& d) {
         t.MergeQuadrantsUyvy10ToV210(s, d[0]);
     }},
    {"MergeQuadrantsUyvy8ToYuv420P2_8",
     [](int p, int l, std::vector<PlaneSize>& s, std::vector<PlaneSize>& d) {
         // Four Uyvy8 quarters in, a two-plane 4:2:0 frame out, its second plane with half the
         // lines.
         s = Quarters(Formats::Uyvy8, p, l);
         d = {{p, l, p}, {p, l / 2, p}};
     },
     [](MxTransform& t, const Planes& s, const Planes& d) {
         t.MergeQuadrantsUyvy8ToYuv420P2_8(s, d);
     }},
    {"MergeQuadrantsUyvy10ToYuv422P16", QuartersToPlanes<Formats::Uyvy10, 2>,
     [](MxTransform& t, const Planes& s, const Planes& d) {
         t.MergeQuadrantsUyvy10ToYuv422P16(s, d);
     }},
    {"InterleaveSamples4Uyvy10", FourLinesToOne<Formats::Uyvy10>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.InterleaveSamples4Uyvy10(s, d[0]); }},
    {"InterleaveSamples4Uyvy16", FourLinesToOne<Formats::Uyvy16>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.InterleaveSamples4Uyvy16(s, d[0]); }},
    {"SplitQuadrantsUyvy8", FrameToQuarters<Formats::Uyvy8, Formats::Uyvy8>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.SplitQuadrantsUyvy8(s[0], d); }},
    {"SplitQuadrantsUyvy10", FrameToQuarters<Formats::Uyvy10, Formats::Uyvy10>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.SplitQuadrantsUyvy10(s[0], d); }},
    {"SplitQuadrantsUyvy16", FrameToQuarters<Formats::Uyvy16, Formats::Uyvy16>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.SplitQuadrantsUyvy16(s[0], d); }},
    {"SplitQuadrantsUyvy16ToUyvy10", FrameToQuarters<Formats::Uyvy16, Formats::Uyvy10>,
     [](MxTransform& t, const Planes& s, const Planes& d) {
         t.SplitQuadrantsUyvy16ToUyvy10(s[0], d);
     }},
    {"SplitQuadrantsYuv422P8ToUyvy8", PlanesToQuarters<1, Formats::Uyvy8>,
     [](MxTransform& t, const Planes& s, const Planes& d) {
         t.SplitQuadrantsYuv422P8ToUyvy8(s, d);
     }},
    {"SplitQuadrantsYuv422P16ToUyvy16", PlanesToQuarters<2, Formats::Uyvy16>,
     [](MxTransform& t, const Planes& s, const Planes& d) {
         t.SplitQuadrantsYuv422P16ToUyvy16(s, d);
     }},
    {"SplitQuadrantsYuv422P16ToUyvy10", PlanesToQuarters<2, Formats::Uyvy10>,
     [](MxTransform& t, const Planes& s, const Planes& d) {
         t.SplitQuadrantsYuv422P16ToUyvy10(s, d);
     }},
    {"SplitQuadrantsV210ToUyvy10", FrameToQuarters<Formats::V210, Formats::Uyvy10>,
     [](MxTransform& t, const Planes& s, const Planes& d) {
         t.SplitQuadrantsV210ToUyvy10(s[0], d);
     }},
    {"Split2siUyvy8", FrameToQuarters<Formats::Uyvy8, Formats::Uyvy8>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Split2siUyvy8(s[0], d); }},
    {"Split2siUyvy10", FrameToQuarters<Formats::Uyvy10, Formats::Uyvy10>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Split2siUyvy10(s[0], d); }},
    {"Split2siUyvy16", FrameToQuarters<Formats::Uyvy16, Formats::Uyvy16>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Split2siUyvy16(s[0], d); }},
    {"Split2siYuv422P8ToUyvy8", PlanesToQuarters<1, Formats::Uyvy8>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Split2siYuv422P8ToUyvy8(s, d); }},
    {"Split2siYuv422P16ToUyvy16", PlanesToQuarters<2, Formats::Uyvy16>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Split2siYuv422P16ToUyvy16(s, d); }},
    {"Split2siYuv422P16ToUyvy10", PlanesToQuarters<2, Formats::Uyvy10>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Split2siYuv422P16ToUyvy10(s, d); }},
    {"Split2siV210ToUyvy10", FrameToQuarters<Formats::V210, Formats::Uyvy10>,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Split2siV210ToUyvy10(s[0], d); }},
    {"DeinterleaveSamples4Uyvy10", FourLines<Formats::Uyvy10>,
     [](MxTransform& t, const Planes& s, const Planes& d) {
         // Built by FourLines directly: the full line is the source and the four narrow images the
         // destinations.
         t.DeinterleaveSamples4Uyvy10(s[0], d);
     }},
    {"DeinterleaveSamples4Uyvy16", FourLines<Formats::Uyvy16>,
     [](MxTransform& t, const Planes& s, const Planes& d) {
         t.DeinterleaveSamples4Uyvy16(s[0], d);
     }},
};

// Planes in 64-byte-aligned memory, filled with arbitrary bytes.
class Frame {
public:
    // One allocation per size in order, so planes()[i] describes sizes[i]; the bytes of all planes
    // add up in bytes_.
    explicit Frame(const std::vector<PlaneSize>& sizes) {
        for (const PlaneSize& size : sizes) {
            const size_t bytes = static_cast<size_t>(size.lineBytes) * size.lines;
            // A 64-byte-aligned start with 64 bytes beyond the last line; those spare bytes are
            // not filled.
            auto* data = static_cast<uint8_t*>(_aligned_malloc(bytes + 64, 64));
            // Byte i takes the low 8 bits of i*131 + i/4099, giving 0, 131, 6, 137 and so on, so
            // the data is not constant.
            for (size_t i = 0; i < bytes; ++i) data[i] = static_cast<uint8_t>(i * 131 + i / 4099);
            buffers_.push_back(data);
            MxPlaneDescr plane;
            plane.Data = data;
            plane.Width = size.width;
            plane.NumLines = size.lines;
            // Pitch equals the line size, so each line starts right after the previous one.
            plane.Pitch = size.lineBytes;
            planes_.push_back(plane);
            // Counts plane data only, not the spare bytes; this sum feeds the bytes-moved figure.
            bytes_ += bytes;
        }
    }
    // Copies are deleted because the destructor frees the raw buffers; two Frames sharing them
    // would free each twice.
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    ~Frame() {
        for (uint8_t* data : buffers_) _aligned_free(data);
    }

    // The descriptors point into buffers_, so they stay valid only while this Frame lives.
    const Planes& planes() const { return planes_; }
    double bytes() const { return static_cast<double>(bytes_); }

private:
    std::vector<uint8_t*> buffers_;
    Planes planes_;
    size_t bytes_ = 0;
};

// Names a transform from the variant table; the pointer comes from the table's entry and is never
// freed here.
struct Variant {
    const char* name;
    MxTransform* transform;
};

// Keeps the table's order and only entries whose RunsOn accepts this processor's features; an
// empty result makes every operation print no rows.
std::vector<Variant> RunnableVariants() {
    // Features are read once per call; main calls this once.
    const CpuFeatures cpu;
    std::vector<Variant> variants;
    for (const Znapi::Qlx1_0::TransformVariantEntry& entry :
         Znapi::Qlx1_0::TransformVariantTable) {
        if (entry.RunsOn(cpu)) variants.push_back({entry.name, entry.transform});
    }
    return variants;
}

// Decimal giga, so rates print in 10^9 bytes per second.
constexpr double kGiga = 1e9;

// Pixels per line and lines of a benchmark frame; main tells the 4K frame from the cached 4K lines
// by lines alone.
struct Resolution {
    const char* name;
    int pixels;
    int lines;
};

// Prints every variant's figures for the operation; returns the best ratio
// and names its variant.
double MeasureOperation(const Operation& op, const Resolution& resolution,
                        const std::vector<Variant>& variants, const char** bestVariant) {
    std::vector<PlaneSize> srcSizes, dstSizes;
    // The builder overwrites both vectors with the plane sizes for this resolution.
    op.planes(resolution.pixels, resolution.lines, srcSizes, dstSizes);
    // Each call allocates fresh source and destination frames for this operation and resolution,
    // freed when it returns.
    const Frame src(srcSizes);
    const Frame dst(dstSizes);
    // Source and destination bytes together: Uyvy8ToY8 at 1080p moves 4,147,200 + 2,073,600 =
    // 6,220,800 bytes per call; a copy of half that many bytes moves as much, since
    // StreamingCopyRate counts reads and writes.
    const double moved = src.bytes() + dst.bytes();
    // Other programs share the memory bus: the copy is measured between the
    // variants too, and its best rate counts.
    double copyRate = znbench::StreamingCopyRate(moved / 2);
    std::vector<double> rates;
    for (const Variant& variant : variants) {
        // SecondsPerCall with its defaults: each of 7 rounds repeats the whole-frame call for at
        // least 0.05 s, and the fastest round's average counts.
        const double seconds = znbench::SecondsPerCall(
            [&] { op.run(*variant.transform, src.planes(), dst.planes()); });
        rates.push_back(moved / seconds);
        // Re-measuring after each variant and keeping the maximum sets the ratio against the
        // copy's best rate, so a copy slowed by other traffic does not inflate a variant's ratio.
        copyRate = std::max(copyRate, znbench::StreamingCopyRate(moved / 2));
    }
    double best = 0;
    // Printing waits until all variants and copies are measured, since each ratio needs the final
    // copyRate.
    for (size_t v = 0; v < variants.size(); ++v) {
        const double ratio = rates[v] / copyRate;
        std::printf("%-32s %-9s %10.2f %9.2f\n", op.name, variants[v].name, rates[v] / kGiga,
                    ratio);
        // Strictly greater: on a tie the earlier variant in table order stays best; with no
        // variants bestVariant is left untouched and 0 is returned.
        if (ratio > best) {
            best = ratio;
            *bestVariant = variants[v].name;
        }
    }
    return best;
}

}  // namespace

// Measures every operation whose name contains the filter on each runnable variant at three sizes,
// then repeats the 4K frame winners as a summary.
int main(int argc, char** argv) {
    // An empty filter matches every operation, since strstr finds an empty string in any name;
    // matching is a case-sensitive substring test.
    const char* filter = argc > 1 ? argv[1] : "";
    // Gathered once and reused for every operation and resolution.
    const std::vector<Variant> variants = RunnableVariants();
    struct Best {
        const char* operation;
        const char* variant;
        double ratio;
    };
    // Filled only during the 4K frame pass, one entry per operation that passed the filter.
    std::vector<Best> bestOn4K;
    // Eight 4K lines stay in the caches: beside the frame's figure, theirs
    // shows what binds an operation when memory does not.
    for (const Resolution& resolution :
         {Resolution{"1080p frame", 1920, 1080}, Resolution{"4K frame", 3840, 2160},
          Resolution{"4K lines in cache", 3840, 8}}) {
        std::printf("%s\n%-32s %-9s %10s %9s\n", resolution.name, "operation", "variant",
                    "GB/s", "of copy");
        for (const Operation& op : kOperations) {
            if (std::strstr(op.name, filter) == nullptr) continue;
            // The empty variant name stays if MeasureOperation finds no variant, so the summary
            // still prints a valid string.
            Best best{op.name, "", 0};
            // Passing best.variant's address lets MeasureOperation replace the placeholder with
            // the winning variant's name.
            best.ratio = MeasureOperation(op, resolution, variants, &best.variant);
            // Lines, not pixels, select the 4K frame: the cached-lines case also has 3840 pixels
            // but only 8 lines.
            if (resolution.lines == 2160) bestOn4K.push_back(best);
        }
        std::printf("\n");
    }
    // The summary comes after all three tables, in kOperations order.
    std::printf("4K frame, best variant per operation\n");
    for (const Best& best : bestOn4K) {
        std::printf("%-32s %-9s %9.2f of copy\n", best.operation, best.variant, best.ratio);
    }
    return 0;
}
