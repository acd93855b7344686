// Compiled for SSSE3 and nothing above it: every helper here is file-local,
// and the kernels call out only to the baseline line routines, which run on
// any processor.
#include <emmintrin.h>

#include <algorithm>
#include <cstring>

#include "media/pixelconv/kernels/blank_copy_kernels.h"

namespace Znapi {
namespace PixelConversions {
namespace Ssse3 {
namespace {

// Two blanking groups (Cb 512, Y 64, Cr 512, Y 64 twice) and six zero bytes.
__m128i TwoBlankGroups() {
    return _mm_setr_epi8(0x00, 0x02, 0x01, 0x20, 0x10, 0x00, 0x02, 0x01, 0x20, 0x10, 0, 0, 0, 0, 0, 0);
}

void CopyLine(const uint8_t* src, uint8_t* dst, int64_t bytes) {
    // Single bytes until the destination is aligned, for the streaming stores.
    const int64_t head = std::min<int64_t>(bytes, (16 - (reinterpret_cast<uintptr_t>(dst) & 15)) & 15);
    std::memcpy(dst, src, static_cast<size_t>(head));
    int64_t done = head;
    for (; bytes - done >= 16; done += 16) {
        _mm_stream_si128(reinterpret_cast<__m128i*>(dst + done),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + done)));
    }
    std::memcpy(dst + done, src + done, static_cast<size_t>(bytes - done));
}

}  // namespace

int32_t Blank_Uyvy10(const PixelConversionJob* job) {
    int symbols = job->out[0].numSymbols;
    if (symbols < 2) return job->phase;
    uint8_t* byte = job->out[0].lines[0];
    int phase = job->phase;
    // From phase 2 one pair reaches a group boundary; from an odd phase none
    // does, and the pairs finish the call.
    if (phase == 2) {
        phase = Baseline::BlankPairs(byte, phase, 1);
        byte += 3;
        symbols -= 2;
    }
    if (phase == 0) {
        // Each store's six zero bytes are overwritten by the next store or by
        // the six or more symbols that the pairs write after the loop.
        const __m128i groups = TwoBlankGroups();
        for (; symbols >= 8 + 6; symbols -= 8, byte += 10) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(byte), groups);
        }
    }
    return symbols >= 2 ? Baseline::BlankPairs(byte, phase, symbols / 2) : phase;
}

// Whole bytes, like the baseline copy. The streaming stores are fenced before
// returning, so the output is ordered for whichever thread reads it next.
int32_t Copy10(const PixelConversionJob* job) {
    for (int plane = 0; plane < std::min(job->numPlanes, 3); ++plane) {
        const int count = job->in[plane].numSymbols;
        if (count <= 0) continue;
        CopyLine(job->in[plane].lines[0], job->out[plane].lines[0], (10 * int64_t{count} + 7) / 8);
    }
    _mm_sfence();
    return 0;
}

}  // namespace Ssse3
}  // namespace PixelConversions
}  // namespace Znapi
