// Prefetch of the source lines of an operation that reads several lines at
// once (the filtered weave), one line after the other, and of the start of a
// line that does not continue the one before (the 16-to-10-bit packer).
//
// Reading k lines side by side keeps k streams open in memory at a time,
// which this kind of machine serves at about half the speed of one stream
// read from start to end. Asking for each line's cache lines in turn before
// the work reads them side by side brings them in as one stream.
//
// For baseline files only: PrefetchLines is an ordinary inline function, not
// file-local (media/blocks/README.md). Vector code that prefetches (the
// packed 10-bit rows of media/blocks) uses the shared, file-local
// Blocks::PrefetchAhead of media/blocks/chunk_stores.h.
#pragma once

#include <xmmintrin.h>

#include <cstddef>
#include <cstdint>

namespace Znapi {
namespace Qlx1_0 {

// Prefetches `bytes` bytes from each of the `count` lines, line by line.
// Prefetches never fault, so the span may end past a line's last byte.
inline void PrefetchLines(const uint8_t* const* lines, int count, ptrdiff_t bytes) {
    for (int r = 0; r < count; ++r) {
        for (ptrdiff_t at = 0; at < bytes; at += 64) {
            _mm_prefetch(reinterpret_cast<const char*>(lines[r] + at), _MM_HINT_T0);
        }
    }
}

}  // namespace Qlx1_0
}  // namespace Znapi
