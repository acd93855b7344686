// Packed 10-bit lines rewritten as packed 10-bit lines: the two samples of
// every pair swapped, or the bit order turned to most significant bit
// first. Shared by the portable operations and their vector overrides; `run`,
// if given, converts blocks from a five-byte group boundary of both lines.
#pragma once

#include "media/transform/block_run.h"
#include "media/transform/mx_plane_descr.h"

namespace Znapi {
namespace Qlx1_0 {

// The whole groups of src.Width samples per line: a pair left over at the
// end of a line is not written.
void SwapPairs10Lines(const MxPlaneDescr& src, const MxPlaneDescr& dst, BlockRun run);

// src.Width samples per line; a line that ends inside a byte clears the
// bits after its last sample there.
void LsbToMsbLines(const MxPlaneDescr& src, const MxPlaneDescr& dst, BlockRun run);

}  // namespace Qlx1_0
}  // namespace Znapi
