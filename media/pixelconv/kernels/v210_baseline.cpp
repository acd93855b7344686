#include "media/pixelconv/kernels/v210_kernels.h"

#include "media/blocks/packed10_scalar.h"
#include "media/blocks/streamed_stores_fence.h"
#include "media/blocks/v210_scalar.h"
#include "media/blocks/v210_sse2.h"

namespace Znapi {
namespace PixelConversions {
namespace Baseline {
namespace {

constexpr int kGroupSymbols = 12;  // 15 packed bytes, four words

// Builds the output words of a run one word at a time in a register: the
// word being filled, with its slots below `slot` set, is stored when full
// and once more at the end if the run ends inside it.
class V210WordWriter {
public:
    // A run that starts inside a word keeps that word's earlier slots.
    V210WordWriter(uint8_t* words, int slot)
        : words_(words), slot_(slot), word_(slot == 0 ? 0 : Blocks::V210FieldsUpTo(LoadLe32(words), slot, 0)) {}

    void Put(unsigned symbol) {
        word_ |= (symbol & 0x3FFu) << (10 * slot_);
        pending_ = true;
        if (++slot_ == Blocks::kV210Fields) Flush();
    }

    // Three symbols from slot 0 of `word` (bits 30-31 ignored). The slot
    // that follows is the one it started at.
    void PutWord(uint32_t word) {
        word &= Blocks::kV210ThreeFields;
        if (slot_ == 0) {
            StoreLe32(words_, word);
            words_ += 4;
            return;
        }
        const int slot = slot_;
        const int completing = 10 * (Blocks::kV210Fields - slot);  // bits that fill the pending word
        word_ |= (word & ((1u << completing) - 1)) << (10 * slot);
        Flush();
        word_ = word >> completing;
        slot_ = slot;
        pending_ = true;
    }

    // Stores a partly filled last word; returns the slot that follows the run.
    int Finish() {
        if (pending_) StoreLe32(words_, word_);
        return slot_;
    }

private:
    void Flush() {
        StoreLe32(words_, word_);
        words_ += 4;
        word_ = 0;
        slot_ = 0;
        pending_ = false;
    }

    uint8_t* words_;
    int slot_;
    uint32_t word_;
    bool pending_ = false;
};

// The three symbols from `slot` of the word at `in` on: the rest of that
// word and the first slots of the next.
uint32_t WordFromSlot(const uint8_t* in, int slot) {
    const uint32_t first = LoadLe32(in) & Blocks::kV210ThreeFields;
    if (slot == 0) return first;
    const int fromNext = 10 * slot;
    const uint32_t next = LoadLe32(in + 4) & ((1u << fromNext) - 1);
    return first >> fromNext | next << (30 - fromNext);
}

}  // namespace

void Packed10ToV210(const uint8_t* src, uint8_t* dstWords, int count) {
    const int groups = count > 0 ? count / kGroupSymbols : 0;
    Blocks::Packed10ToV210Words(src, dstWords, groups * kGroupSymbols);
    Blocks::Packed10Reader in(src + 15 * groups);
    V210WordWriter out(dstWords + 16 * groups, 0);
    for (int k = groups * kGroupSymbols; k < count; ++k) out.Put(in.Next());
    out.Finish();
}

void V210ToPacked10(const uint8_t* srcWords, uint8_t* dst, int count) {
    const int groups = count > 0 ? count / kGroupSymbols : 0;
    Blocks::V210WordsToPacked10(srcWords, dst, groups * kGroupSymbols);
    Blocks::Packed10Writer out(dst + 15 * groups);
    const uint8_t* word = srcWords + 16 * groups;
    for (int k = groups * kGroupSymbols; k < count; word += 4) {
        const uint32_t symbols = LoadLe32(word);
        for (int slot = 0; slot < Blocks::kV210Fields && k < count; ++slot, ++k) out.Put(Blocks::V210Field(symbols, slot));
    }
}

// The shared word packer streams to aligned lines: fence those stores
// before another thread can read the line.
int32_t Uyvy10_V210(const PixelConversionJob* job) {
    const Blocks::StreamedStoresFence fence;
    Packed10ToV210(job->in[0].lines[0], job->out[0].lines[0], job->in[0].numSymbols);
    return 0;
}

int32_t V210_Uyvy10(const PixelConversionJob* job) {
    V210ToPacked10(job->in[0].lines[0], job->out[0].lines[0], job->in[0].numSymbols);
    return 0;
}

// Whole input words at once, then the last one or two symbols.
int32_t Pack_V210(const PixelConversionJob* job) {
    const int count = job->out[0].numSymbols;
    if (count <= 0) return job->phase;
    const uint8_t* in = job->in[0].lines[0];
    V210WordWriter out(job->out[0].lines[0], job->phase);
    for (int w = 0; w < count / Blocks::kV210Fields; ++w, in += 4) out.PutWord(LoadLe32(in));
    const uint32_t last = count % Blocks::kV210Fields != 0 ? LoadLe32(in) : 0;
    for (int slot = 0; slot < count % Blocks::kV210Fields; ++slot) out.Put(Blocks::V210Field(last, slot));
    return out.Finish();
}

// Whole output words at once, each from the two input words that hold it.
int32_t Unpack_V210(const PixelConversionJob* job) {
    const int count = job->out[0].numSymbols;
    if (count <= 0) return job->phase;
    const int slot = job->phase;
    const uint8_t* in = job->in[0].lines[0];
    uint8_t* out = job->out[0].lines[0];
    for (int w = 0; w < count / Blocks::kV210Fields; ++w, in += 4, out += 4) {
        StoreLe32(out, WordFromSlot(in, slot));
    }
    V210WordWriter rest(out, 0);
    for (int k = 0; k < count % Blocks::kV210Fields; ++k) {
        const int position = slot + k;
        rest.Put(Blocks::V210Field(LoadLe32(in + 4 * (position / Blocks::kV210Fields)), position % Blocks::kV210Fields));
    }
    rest.Finish();
    return (slot + count) % Blocks::kV210Fields;
}

}  // namespace Baseline
}  // namespace PixelConversions
}  // namespace Znapi
