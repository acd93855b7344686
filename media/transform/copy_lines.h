// CopyLines: the line copier of the frame copies and the field operations.
#pragma once

#include <cstdint>

namespace Znapi {
namespace Qlx1_0 {

// Copies numLines lines of bytesPerLine bytes; after each line the source
// advances by srcStride and the destination by dstStride, both used as they
// stand (zero and negative included). Writes exactly bytesPerLine bytes per
// line; the body of each line goes out with non-temporal stores.
void CopyLines(uint8_t* dst, const uint8_t* src, int bytesPerLine, int numLines, int srcStride,
               int dstStride);

}  // namespace Qlx1_0
}  // namespace Znapi
