// What the vector kernels take from the shared rows (media/blocks): the lane
// set of the file's level, the lane moves and the any-width line walker, by
// their own names.
//
// Included by the vector files only (media/blocks/README.md).
#pragma once

#include "media/blocks/line_units.h"

namespace Znapi {
namespace PixelConversions {

#if defined(__SSSE3__) && !defined(__AVX2__)
namespace Ssse3 {
using Blocks::Ssse3::Lanes;
}  // namespace Ssse3
#endif
#ifdef __AVX2__
namespace Avx2 {
using Blocks::Avx2::Lanes;
}  // namespace Avx2
#endif

using Blocks::ConvertUnits;
using Blocks::EightSamplesBytes;
using Blocks::Exact;
using Blocks::LineBits;
using Blocks::LineSet;
using Blocks::PackEight10;
using Blocks::ReadEight;
using Blocks::SampleBits;
using Blocks::Spill;
using Blocks::SplitEvenOdd;
using Blocks::UnpackEight10;
using Blocks::UnpackSixteenEvenOdd;
using Blocks::WholeBlocks;
using Blocks::Width;
using Blocks::WriteChunks10;
using Blocks::WriteEight;

}  // namespace PixelConversions
}  // namespace Znapi
