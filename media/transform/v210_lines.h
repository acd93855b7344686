// Lines between a packed 10-bit stream and a V210 stream, sample order kept,
// for the V210 packing and the quadrant merges and splits. Either stream may
// start anywhere in its five-byte group or word; exactly the bits of the
// `samples` samples are read, and written (a V210 word that a line starts is
// written whole, its unfilled fields zero; packed samples change only their
// own ten bits).
#pragma once

#include "media/transform/packed10_stream.h"
#include "media/transform/v210_stream.h"

namespace Znapi {
namespace Qlx1_0 {

void PackedToV210Line(Packed10Cursor src, V210Cursor dst, int samples);
void V210ToPackedLine(V210Cursor src, Packed10Cursor dst, int samples);

}  // namespace Qlx1_0
}  // namespace Znapi
