#include "media/pixelconv/kernels/v210_kernels.h"

#include <cstring>

#include "media/blocks/v210_scalar.h"
#include "media/pixelconv/kernels/line_symbols.h"

namespace Znapi {
namespace PixelConversions {
namespace Reference {
namespace {

uint32_t LoadWord(const uint8_t* p) {
    uint32_t word;
    std::memcpy(&word, p, 4);
    return word;
}

void StoreWord(uint8_t* p, uint32_t word) { std::memcpy(p, &word, 4); }

// Symbol k of a run of V210 words that starts at `firstSlot` of its first word.
struct V210Run {
    const uint8_t* words;
    int firstSlot;

    unsigned Get(int k) const {
        const int position = firstSlot + k;
        return Blocks::V210Field(LoadWord(words + 4 * (position / Blocks::kV210Fields)), position % Blocks::kV210Fields);
    }
};

// Writes symbol k of a run that starts at `firstSlot`: a read-modify-write of
// its word, slot 0 starting the word afresh.
struct V210RunWriter {
    uint8_t* words;
    int firstSlot;

    void Set(int k, unsigned symbol) const {
        const int position = firstSlot + k;
        uint8_t* word = words + 4 * (position / Blocks::kV210Fields);
        const int slot = position % Blocks::kV210Fields;
        StoreWord(word, Blocks::V210FieldsUpTo(slot == 0 ? 0 : LoadWord(word), slot, symbol));
    }
};

int SlotAfter(int firstSlot, int count) { return (firstSlot + count) % Blocks::kV210Fields; }

}  // namespace

int32_t Uyvy10_V210(const PixelConversionJob* job) {
    const int count = job->in[0].numSymbols;
    const Symbols10 in = Line10(job->in[0].lines[0], count);
    const V210RunWriter out{job->out[0].lines[0], 0};
    for (int k = 0; k < count; ++k) out.Set(k, in.Get(k));
    return 0;
}

// Only the output symbols' bits change.
int32_t V210_Uyvy10(const PixelConversionJob* job) {
    const int count = job->in[0].numSymbols;
    const V210Run in{job->in[0].lines[0], 0};
    Symbols10 out = Line10(job->out[0].lines[0], count);
    for (int k = 0; k < count; ++k) out.Set(k, in.Get(k));
    return 0;
}

int32_t Pack_V210(const PixelConversionJob* job) {
    const int count = job->out[0].numSymbols;
    if (count <= 0) return job->phase;
    const V210Run in{job->in[0].lines[0], 0};
    const V210RunWriter out{job->out[0].lines[0], job->phase};
    for (int k = 0; k < count; ++k) out.Set(k, in.Get(k));
    return SlotAfter(job->phase, count);
}

int32_t Unpack_V210(const PixelConversionJob* job) {
    const int count = job->out[0].numSymbols;
    if (count <= 0) return job->phase;
    const V210Run in{job->in[0].lines[0], job->phase};
    const V210RunWriter out{job->out[0].lines[0], 0};
    for (int k = 0; k < count; ++k) out.Set(k, in.Get(k));
    return SlotAfter(job->phase, count);
}

}  // namespace Reference
}  // namespace PixelConversions
}  // namespace Znapi
