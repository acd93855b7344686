// Packed 10-bit lines to and from V210 words, sample order kept, shared by
// the portable operations, their vector overrides and the quadrant merges
// and splits.
#pragma once

#include "media/blocks/packed10_scalar.h"
#include "media/blocks/v210_scalar.h"
#include "media/transform/block_run.h"
#include "media/transform/mx_plane_descr.h"

namespace Znapi {
namespace Qlx1_0 {

// One line of `samples` samples. Either stream may start anywhere in its
// five-byte group or word; exactly the bits of the samples are read, and
// written (a V210 word that the line starts is written whole, its unfilled
// fields zero; packed samples change only their own ten bits). `run`, if
// given, converts blocks from where the packed stream is at a group boundary
// and the words at a word boundary.
void PackedToV210Line(Blocks::Packed10Cursor src, Blocks::V210Cursor dst, int samples, BlockRun run = nullptr);
void V210ToPackedLine(Blocks::V210Cursor src, Blocks::Packed10Cursor dst, int samples, BlockRun run = nullptr);

// src.Width samples per line. Back-to-back lines (Pitch below 1) continue the
// stream where the previous line stopped, inside a group or a word; a line
// at a positive pitch starts a new group or word.
void PackedToV210Lines(const MxPlaneDescr& src, const MxPlaneDescr& dst, BlockRun run);
void V210ToPackedLines(const MxPlaneDescr& src, const MxPlaneDescr& dst, BlockRun run);

}  // namespace Qlx1_0
}  // namespace Znapi
