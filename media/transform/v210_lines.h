// Packed 10-bit lines to and from V210 words, sample order kept, shared by
// the portable operations and their vector overrides. src.Width samples per
// line. Back-to-back lines (Pitch below 1) continue the stream where the
// previous line stopped, inside a group or a word; a line at a positive
// pitch starts a new group or word.
#pragma once

#include "media/transform/block_run.h"
#include "media/transform/mx_plane_descr.h"

namespace Znapi {
namespace Qlx1_0 {

// `run`, if given, converts blocks from a point where the packed side is at
// a group boundary and the V210 side at a word boundary.
void PackedToV210Lines(const MxPlaneDescr& src, const MxPlaneDescr& dst, BlockRun run);
void V210ToPackedLines(const MxPlaneDescr& src, const MxPlaneDescr& dst, BlockRun run);

}  // namespace Qlx1_0
}  // namespace Znapi
