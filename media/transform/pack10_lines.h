// Packing of 16-bit samples into packed 10-bit lines, shared by the portable
// operations and their vector overrides. Only the low ten bits of each word
// are taken, so that no sample spills into its neighbours.
#pragma once

#include <cstdint>
#include <vector>

#include "media/transform/block_run.h"
#include "media/transform/mx_plane_descr.h"

namespace Znapi {
namespace Qlx1_0 {

// Blocks of 4:2:2 planes to packed Cb Y Cr Y ..., counted in pixels: a
// chroma plane of Cb and Cr alternating, or a plane for each.
using TwoPlanesBlockRun = int (*)(const uint8_t* luma, const uint8_t* chroma, uint8_t* dst,
                                  int pixels);
using ThreePlanesBlockRun = int (*)(const uint8_t* luma, const uint8_t* cb, const uint8_t* cr,
                                    uint8_t* dst, int pixels);

// src.Width words per line, in the same order. `run`, if given, converts
// blocks from a five-byte group boundary of the destination.
void Pack16To10Lines(const MxPlaneDescr& src, const MxPlaneDescr& dst, BlockRun run);

// dst.Width / 2 pixels per line from the planes Y and CbCr; a line that
// ends inside a group leaves the group open for the next back-to-back line.
void PackTwoPlanes16To10Lines(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst,
                              TwoPlanesBlockRun run);

// One line of `groups` groups from the plane lines Y, Cb and Cr: group g is
// Cb g, Y 2g, Cr g, Y 2g + 1.
void PackThreePlanes16To10Line(const uint8_t* luma, const uint8_t* cb, const uint8_t* cr,
                               uint8_t* out, int groups, ThreePlanesBlockRun run);

// The whole groups of dst.Width samples per line from the planes Y, Cb and
// Cr; a pixel left over at the end of a line is not written.
void PackThreePlanes16To10Lines(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst,
                                ThreePlanesBlockRun run);

}  // namespace Qlx1_0
}  // namespace Znapi
