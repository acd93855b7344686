// The SSE4.1 kernels, compiled for SSE4.1 and nothing above it. Keep every helper
// here file-local (in the anonymous namespace) and use no inline function or
// template from elsewhere (the packed-symbol cursors included): the linker
// could hand this file's copy of it to code that runs on any processor.
// Kernels finish their lines with the baseline line routines that the family
// headers declare.
#include "media/pixelconv/kernels/pixel_conversion_job.h"

namespace Znapi {
namespace PixelConversions {
namespace Sse41 {}  // namespace Sse41
}  // namespace PixelConversions
}  // namespace Znapi
