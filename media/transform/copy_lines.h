// The line copiers of the frame copies, the field operations and the
// quadrant merges and splits.
#pragma once

#include <cstdint>

namespace Znapi {
namespace Qlx1_0 {

// Copies n bytes (none for n below 1): single bytes up to a 16-byte boundary
// of the destination, 16-byte blocks up to a 64-byte boundary, 64-byte
// blocks, then what remains. Blocks are read unaligned and written with
// non-temporal stores, which the first stages have aligned; exactly n bytes
// are written, however short the line.
void CopyLineBytes(uint8_t* dst, const uint8_t* src, int n);

// Copies numLines lines of bytesPerLine bytes with CopyLineBytes; after each
// line the source advances by srcStride and the destination by dstStride,
// both used as they stand (zero and negative included).
void CopyLines(uint8_t* dst, const uint8_t* src, int bytesPerLine, int numLines, int srcStride,
               int dstStride);

}  // namespace Qlx1_0
}  // namespace Znapi
