// The end of an operation that may have written with non-temporal stores.
// Those stores are weakly ordered: without a store fence after them, a thread
// that receives the frame through an ordinary release store (a lock-free
// queue, say) may still read old bytes of it. One fence per operation, not
// per line or block, costs nothing measurable.
//
// For the member functions, which are compiled for the baseline processor;
// the instruction is the same on every level.
#pragma once

#include <xmmintrin.h>

namespace Znapi {
namespace Qlx1_0 {

inline void FenceStreamedStores() { _mm_sfence(); }

}  // namespace Qlx1_0
}  // namespace Znapi
