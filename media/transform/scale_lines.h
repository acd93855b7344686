// Down-scaling of 4:2:2 interleaved frames by two or by four, shared by the
// portable operations and their vector overrides. An output group (Cb, Y0,
// Cr, Y1) comes from a block of k pixel pairs on k source lines: chroma from
// the block's first pair on the last of the lines, each luma the truncated
// mean of the k x k luma samples of its half of the block.
//
// Pitches: -1 selects the default (the source's line size, or output lines
// back to back after their last group); every other value, zero and negative
// ones included, is the line distance as it stands.
#pragma once

#include <cstdint>

#include "media/transform/mx_plane_descr.h"

namespace Znapi {
namespace Qlx1_0 {

enum class ScaleFormat { Uyvy8, Uyvy10, Uyvy16 };

// Converts whole blocks of output groups from the start of a line, reading
// only the source samples of the groups it may write (`groups` of them), and
// returns how many groups it wrote. `lines` holds the k source lines.
using ScaleBlockRun = int (*)(const uint8_t* const* lines, uint8_t* dst, int groups);

void ScaleLines(const MxPlaneDescr& src, const MxPlaneDescr& dst, ScaleFormat format, int factor,
                ScaleBlockRun run);

}  // namespace Qlx1_0
}  // namespace Znapi
