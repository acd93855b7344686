// Swapping the two samples of every pair (Uyvy to Yuyv and back), shared by
// the portable operations and their vector overrides.
#pragma once

#include "media/transform/block_run.h"
#include "media/transform/mx_plane_descr.h"

namespace Znapi {
namespace Qlx1_0 {

// Swaps src.Width / 2 pairs of 1- or 2-byte samples per line. `run`,
// if given, takes the blocks of a line once the destination has reached a
// 16-byte boundary.
void SwapPairLines(const MxPlaneDescr& src, const MxPlaneDescr& dst, int bytesPerSample,
                   BlockRun run);

}  // namespace Qlx1_0
}  // namespace Znapi
