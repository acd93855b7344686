// Line walkers of the planar, 4:2:0 and luma-only conversions, shared by the
// portable operations and their vector overrides. A walker runs the lines by
// the pitch rule of its operation and converts each line pixel by pixel,
// after handing the line's pixels to a PlanarBlockRun (vector code) that
// converts whole blocks from the line's start.
//
// Per pixel p of an interleaved 4:2:2 line (samples Cb, Y0, Cr, Y1 ...),
// sample 2p is the pixel's chroma sample (Cb for even p, Cr for odd p) and
// sample 2p + 1 its luma. A two-plane chroma line holds sample 2p at index p;
// a three-plane format holds it at index p / 2 of plane 1 (even p) or plane
// 2 (odd p). A line of an odd pixel count thus has no Cr for its last pixel:
// the conversions to three planes leave that Cr sample as it was.
#pragma once

#include <cstdint>
#include <vector>

#include "media/transform/mx_plane_descr.h"

namespace Znapi {
namespace Qlx1_0 {

// Converts whole blocks of pixels, never touching a byte beyond `pixels`
// pixels of any of its lines, and returns how many pixels it converted (a
// multiple of two). `src` and `dst` point at the planes' lines in the order
// of each walker below.
using PlanarBlockRun = int (*)(const uint8_t* const* src, uint8_t* const* dst, int pixels);

// Interleaved to luma and interleaved chroma planes: src {interleaved}, dst
// {luma, chroma}. Lines: dst[0].NumLines; pixels: src.Width / 2.
void InterleavedToTwoPlaneLines(const MxPlaneDescr& src, const std::vector<MxPlaneDescr>& dst,
                                int bytesPerSample, PlanarBlockRun run);

// Luma and interleaved chroma planes to interleaved: src {luma, chroma}, dst
// {interleaved}. Lines and pixels from dst.
void TwoPlaneToInterleavedLines(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst,
                                int bytesPerSample, PlanarBlockRun run);

// Interleaved to three planes: dst {Y, Cb, Cr}. Lines: dst[0].NumLines;
// pixels: src.Width / 2.
void InterleavedToThreePlaneLines(const MxPlaneDescr& src, const std::vector<MxPlaneDescr>& dst,
                                  int bytesPerSample, PlanarBlockRun run);

// Three planes to interleaved: src {Y, Cb, Cr}. Lines: src[0].NumLines;
// pixels: dst.Width / 2.
void ThreePlaneToInterleavedLines(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst,
                                  int bytesPerSample, PlanarBlockRun run);

// The luma samples alone: sample 2p + lumaIndex of each pixel p (1 for Uyvy,
// 0 for Yuyv). Lines: dst.NumLines; pixels: src.Width / 2.
void LumaLines(const MxPlaneDescr& src, const MxPlaneDescr& dst, int bytesPerSample,
               int lumaIndex, PlanarBlockRun run);

// 4:2:0 two planes to interleaved 8-bit: src {luma, chroma}. Output lines
// 2m and 2m + 1 share chroma line m. Lines and pixels from dst.
void Yuv420ToInterleavedLines(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst,
                              PlanarBlockRun run);

// Interleaved (8-bit or packed 10-bit) to 4:2:0 two planes of 8-bit samples.
// The run gets src {upper line, lower line} and dst {upper luma, lower luma,
// chroma}; the lines are addressed Data + index * pitch.
enum class Yuv420Source { Uyvy8, Uyvy10 };
void InterleavedToYuv420Lines(const MxPlaneDescr& src, const std::vector<MxPlaneDescr>& dst,
                              Yuv420Source format, PlanarBlockRun run);

}  // namespace Qlx1_0
}  // namespace Znapi
