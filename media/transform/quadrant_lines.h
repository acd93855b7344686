// The line routines of the quadrant merges and splits (square division: four
// quadrants top-left, top-right, bottom-left, bottom-right), shared by the
// portable operations and their vector overrides.
//
// Entry 0 of a vector gives the line distance of all its entries (its Pitch,
// or the default that each routine names); of entries 1 to 3 only Data is
// read, and, for a split's bottom pair, entry 2's NumLines.
#pragma once

#include <vector>

#include "media/mx_pixel_format.h"
#include "media/transform/block_run.h"
#include "media/transform/mx_plane_descr.h"
#include "media/transform/pack10_lines.h"

namespace Znapi {
namespace Qlx1_0 {

// Copy merge of quadrants of format F (Uyvy8, Uyvy10 or Uyvy16): merged line
// i takes dst.Width / 4 pixels from each of quadrants 0 and 1 at their line
// i while i < min(src[0].NumLines, dst.NumLines), then from quadrants 2 and 3
// at their line i - that count. Each merged line is one continuous line of
// the format: with packed 10-bit samples and an odd pixel count per half,
// the right half starts in the middle of a byte.
void MergeQuadrantLines(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst,
                        MxPixelFormat format);

// Copy split of a frame of format F into its top halves (two entries) or
// four quadrants (exactly four entries): src.Width / 4 pixels per half; top
// lines dst[0].NumLines, bottom lines dst[2].NumLines. A packed 10-bit half
// line that ends inside a byte leaves the rest of that byte zero.
void SplitQuadrantLines(const MxPlaneDescr& src, const std::vector<MxPlaneDescr>& dst,
                        MxPixelFormat format);

// The planes Y, Cb, Cr of 16-bit samples split into packed 10-bit
// quadrants, each half line by PackThreePlanes16To10Line with `run` (the
// portable blocks where it is null).
void SplitQuadrantsYuv422P16ToUyvy10Lines(const std::vector<MxPlaneDescr>& src,
                                          const std::vector<MxPlaneDescr>& dst,
                                          ThreePlanesBlockRun run);
// Uyvy10 quadrants into a V210 frame, and a V210 frame into Uyvy10 top
// halves or quadrants, with the geometry of MergeQuadrantLines and
// SplitQuadrantLines: each frame line is one stream of V210 words, its right
// half starting inside a word when a half's sample count is not a multiple
// of three. `run`, if given, converts the blocks of each half line
// (v210_lines.h).
void MergeQuadrantsV210Lines(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst,
                             BlockRun run);
void SplitQuadrantsV210Lines(const MxPlaneDescr& src, const std::vector<MxPlaneDescr>& dst,
                             BlockRun run);

// Uyvy8 quadrants into the two planes of a 4:2:0 frame, lines made in pairs.
// `blocks` takes the first pixels of each half of a line pair: in = {line r,
// line r + 1} of the quadrant, out = {luma line r, luma line r + 1, chroma
// line r / 2}, steps = pixels (a chroma and a luma byte each).
void MergeQuadrantsYuv420Lines(const std::vector<MxPlaneDescr>& src,
                               const std::vector<MxPlaneDescr>& dst, StepRun blocks);

// Uyvy10 quadrants into the planes Y, Cb, Cr of 16-bit samples. `blocks`
// takes the first groups of each half line: in = {quadrant line}, out = {Y,
// Cb, Cr}, steps = groups of four samples.
void MergeQuadrantsYuv422P16Lines(const std::vector<MxPlaneDescr>& src,
                                  const std::vector<MxPlaneDescr>& dst, StepRun blocks);

}  // namespace Qlx1_0
}  // namespace Znapi
