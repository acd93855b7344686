// Widening of packed 10-bit lines to 16-bit words and narrowing to bytes,
// shared by the portable operations and their vector overrides.
#pragma once

#include "media/transform/block_run.h"
#include "media/transform/mx_plane_descr.h"

namespace Znapi {
namespace Qlx1_0 {

enum class SampleOrder { Kept, PairsSwapped };

// Converts src.Width samples per line (whole pairs when the pairs are
// swapped). `run`, if given, converts blocks from a five-byte group boundary.
void Unpack10To16Lines(const MxPlaneDescr& src, const MxPlaneDescr& dst, SampleOrder order,
                       BlockRun run);

// The same to the top eight bits of each sample, one byte each.
void Unpack10To8Lines(const MxPlaneDescr& src, const MxPlaneDescr& dst, SampleOrder order,
                      BlockRun run);

}  // namespace Qlx1_0
}  // namespace Znapi
