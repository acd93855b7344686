// Line walkers of the colour conversions, shared by the portable operations
// and their vector overrides: line order (Orientation), the matrix of the
// destination's Colorimetry, and the per-pair conversion that defines the
// results of the portable class.
//
// Only whole pixel pairs are converted: a YUV line takes Width / 4 pairs, an
// RGB line Width / 6; samples left over after them are not read, and the
// pixels they would make are not written.
#pragma once

#include <cstdint>

#include "media/transform/color_matrices.h"
#include "media/transform/mx_plane_descr.h"

namespace Znapi {
namespace Qlx1_0 {

enum class YuvSource { Uyvy8, Uyvy10 };

// Converts whole blocks of pixels from the start of a line, never touching a
// byte beyond `pixels` pixels, and returns how many it converted (a multiple
// of two).
using ColorBlockRun = int (*)(const uint8_t* src, uint8_t* dst, int pixels,
                              const ColorMatrix& matrix);

// Studio-range YUV to B, G, R bytes (and A = 255 with four bytes per pixel).
void YuvToRgbLines(const MxPlaneDescr& src, const MxPlaneDescr& dst, YuvSource format,
                   int bytesPerPixel, ColorBlockRun run);

// B, G, R bytes to Uyvy8.
void RgbToYuvLines(const MxPlaneDescr& src, const MxPlaneDescr& dst, ColorBlockRun run);

// One RGB component from its normalised value: the integer part of
// value * 255 + 0.5, clamped to 0..255.
uint8_t RgbByte(float value);

// One stored YUV sample from its normalised value: the integer part of
// value * scale + offset (offset 128.5 or 16.5), clamped to 0..255.
uint8_t YuvByte(float value, float scale, float offset);

}  // namespace Qlx1_0
}  // namespace Znapi
