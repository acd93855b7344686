// The 16-byte loads and stores of the portable block code: non-temporal
// where the address allows it (the frame goes to memory without passing
// through the caches), an ordinary unaligned store elsewhere, with the same
// bytes. They are the shared block stores, which every caller compiles as its
// own inlined copy, so the baseline code and the vector files use one set.
#pragma once

#include "media/blocks/chunk_stores.h"

namespace Znapi {
namespace Qlx1_0 {

using Blocks::Aligned16;
using Blocks::Load16;
using Blocks::Store16;
using Blocks::StoreEightChunks10;
using Blocks::StoreLowBytes;

}  // namespace Qlx1_0
}  // namespace Znapi
