// Built for SSSE3 (its name says so; see media/blocks/README.md). The kernels
// call out only to the baseline line routines, which run on any processor.
#include <emmintrin.h>

#include <algorithm>
#include <cstring>

#include "media/blocks/chunk_stores.h"
#include "media/blocks/streamed_stores_fence.h"
#include "media/pixelconv/kernels/blank_copy_kernels.h"

namespace Znapi {
namespace PixelConversions {
namespace Ssse3 {
namespace {

constexpr int kGroupBytes = 5;
constexpr int kGroupSymbols = 4;
// Sixteen groups fill 80 bytes, five whole vectors.
constexpr int kRunGroups = 16;
constexpr int kRunVectors = 5;

// Bytes `offset` to offset + 15 of a line of blanking groups from a group
// boundary.
__m128i BlankBytes(int offset) {
    alignas(16) uint8_t bytes[16];
    for (int b = 0; b < 16; ++b) bytes[b] = kBlankGroup[(offset + b) % kGroupBytes];
    return _mm_load_si128(reinterpret_cast<const __m128i*>(bytes));
}

// Two groups and six zero bytes.
__m128i TwoBlankGroups() {
    return _mm_and_si128(BlankBytes(0), _mm_setr_epi32(-1, -1, 0xFFFF, 0));
}

// From a group boundary: whole groups until the line is aligned to 16
// bytes (at most fifteen, since five and sixteen share no factor), then
// runs of sixteen groups as five streaming stores each (the runs' last,
// partly filled cache line cached). Returns the symbols written.
int StreamBlankRuns(uint8_t*& byte, int symbols) {
    int done = 0;
    while (!Blocks::Aligned16(byte) && symbols - done >= kGroupSymbols) {
        std::memcpy(byte, kBlankGroup, kGroupBytes);
        byte += kGroupBytes;
        done += kGroupSymbols;
    }
    if (!Blocks::Aligned16(byte) || symbols - done < kRunGroups * kGroupSymbols) return done;
    __m128i run[kRunVectors];
    for (int v = 0; v < kRunVectors; ++v) run[v] = BlankBytes(16 * v);
    const Blocks::StreamedLines limit = Blocks::StreamWithin(
        byte, (symbols - done) / (kRunGroups * kGroupSymbols) * int64_t{kRunGroups * kGroupBytes});
    for (; symbols - done >= kRunGroups * kGroupSymbols; done += kRunGroups * kGroupSymbols) {
        for (int v = 0; v < kRunVectors; ++v) Blocks::Store16(byte + 16 * v, run[v], limit);
        byte += kRunGroups * kGroupBytes;
    }
    return done;
}

void CopyLine(const uint8_t* src, uint8_t* dst, int64_t bytes) {
    // Cached bytes up to the first cache-line boundary, then whole cache
    // lines streamed up to the line's last whole one; the rest cached.
    const int64_t head = std::min<int64_t>(bytes, (64 - (reinterpret_cast<uintptr_t>(dst) & 63)) & 63);
    std::memcpy(dst, src, static_cast<size_t>(head));
    const Blocks::StreamedLines lines(dst + head, dst + bytes);
    auto copy16 = [&](int64_t at) {
        _mm_stream_si128(reinterpret_cast<__m128i*>(dst + at), _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + at)));
    };
    int64_t done = head;
    for (; lines.HoldAll(dst + done, 64); done += 64) {
        Blocks::PrefetchAhead<64>(src + done);
        copy16(done);
        copy16(done + 16);
        copy16(done + 32);
        copy16(done + 48);
    }
    std::memcpy(dst + done, src + done, static_cast<size_t>(bytes - done));
}

}  // namespace

int32_t Blank_Uyvy10(const PixelConversionJob* job) {
    const Blocks::StreamedStoresFence fence;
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
        symbols -= StreamBlankRuns(byte, symbols);
        // Each store's six zero bytes are overwritten by the next store or by
        // the six or more symbols that the pairs write after the loop.
        const __m128i groups = TwoBlankGroups();
        for (; symbols >= 8 + 6; symbols -= 8, byte += 10) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(byte), groups);
        }
    }
    phase = symbols >= 2 ? Baseline::BlankPairs(byte, phase, symbols / 2) : phase;
    return phase;
}

// Whole bytes, like the baseline copy. The streaming stores are fenced before
// returning, so the output is ordered for whichever thread reads it next.
int32_t Copy10(const PixelConversionJob* job) {
    const Blocks::StreamedStoresFence fence;
    for (int plane = 0; plane < std::min(job->numPlanes, 3); ++plane) {
        const int count = job->in[plane].numSymbols;
        if (count <= 0) continue;
        CopyLine(job->in[plane].lines[0], job->out[plane].lines[0], (10 * int64_t{count} + 7) / 8);
    }
    return 0;
}

}  // namespace Ssse3
}  // namespace PixelConversions
}  // namespace Znapi
