// The conversions that continue a line across calls: a long run split into
// calls of random lengths, each call on a random level and resuming where
// the previous one returned, gives what one call of the reference gives.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "media/pixelconv/pixel_conversion.h"
#include "tests/media/pixelconv/kernel_harness.h"
#include "tests/media/pixelconv/test_lines.h"
#include "tests/support/guarded_buffer.h"
#include "tests/support/random_cases.h"

namespace zntest {
namespace {

using Znapi::CpuFeatures;
using Znapi::PixelConversions::ImplLevels::Reference;
using Znapi::PixelConversions::kImplLevels;
using Znapi::PixelConversions::PixelConversion;
using Znapi::PixelConversions::PixelConversionJob;
using Znapi::PixelConversions::PixelConversionKernel;
using Symbols = std::vector<unsigned>;
namespace PC = Znapi::PixelConversions;

constexpr int kRunsPerTest = 60;

// The kernels of a conversion that this processor runs.
std::vector<PixelConversionKernel> RunnableKernels(const PixelConversion& conversion) {
    std::vector<PixelConversionKernel> kernels;
    for (const auto& level : kImplLevels) {
        const PixelConversionKernel kernel = conversion.FindKernel(level.level);
        if (kernel != nullptr && level.runsOn(CpuFeatures())) kernels.push_back(kernel);
    }
    return kernels;
}

// Lengths of the calls of one run: short ones often, some long ones.
std::vector<int> SplitRun(int total, std::mt19937& rng) {
    std::vector<int> counts;
    for (int left = total; left > 0;) {
        const int count = std::min(left, static_cast<int>(rng() % 4 == 0 ? rng() % 200 : rng() % 9));
        counts.push_back(count);
        left -= count;
    }
    return counts;
}

// Random bytes; the pieces and the single call each start from a copy of the same garbage, so
// bytes a call must leave alone compare equal only if neither run touched them.
GuardedBuffer GarbageLine(size_t size, std::mt19937& rng) {
    GuardedBuffer line(size);
    for (size_t b = 0; b < size; ++b) line.data()[b] = static_cast<uint8_t>(rng());
    return line;
}

TEST(PhaseContinuation, BlankingInPiecesEqualsOneCall) {
    const std::vector<PixelConversionKernel> kernels = RunnableKernels(PC::Blank_Uyvy10);
    std::mt19937 rng(TestSeed());
    for (int run = 0; run < kRunsPerTest; ++run) {
        const int total = static_cast<int>(rng() % 400);
        const std::vector<int> counts = SplitRun(total, rng);
        const GuardedBuffer garbage = GarbageLine(static_cast<size_t>(LayoutBytes(Layout::Packed10, total)), rng);
        GuardedBuffer pieces(garbage);
        uint8_t* byte = pieces.data();
        int phase = 0;
        int written = 0;
        for (int count : counts) {
            PixelConversionJob job;
            job.out[0].lines[0] = byte;
            job.out[0].numSymbols = count;
            job.phase = phase;
            const int returned = kernels[rng() % kernels.size()](&job);
            // An odd count leaves its last symbol for the next call.
            const int handled = count / 2 * 2;
            ASSERT_EQ(returned, (phase + handled) % 4) << "run " << run;
            // Symbol k of a packed 10-bit run starts in byte floor(10k/8), and the pointer sits at
            // the byte of the current phase. From phase 3, handling 6 symbols advances 10*9/8 -
            // 10*3/8 = 11 - 3 = 8 bytes, and the next phase is 9 % 4 = 1.
            byte += 10 * (phase + handled) / 8 - 10 * phase / 8;
            phase = returned;
            written += handled;
        }
        GuardedBuffer whole(garbage);
        PixelConversionJob job;
        job.out[0].lines[0] = whole.data();
        // The reference blanks only the symbols the pieces handled, starting from phase 0; both
        // lines are then compared over all `total` symbols, so the unhandled tail must still hold
        // the same garbage in each.
        job.out[0].numSymbols = written;
        PC::Blank_Uyvy10.FindKernel(Reference)(&job);
        ASSERT_EQ(SymbolsOf(Layout::Packed10, pieces.data(), total), SymbolsOf(Layout::Packed10, whole.data(), total))
            << "run " << run << " of " << counts.size() << " calls";
    }
}

TEST(PhaseContinuation, PackingRunsInPiecesEqualsOneCall) {
    const std::vector<PixelConversionKernel> kernels = RunnableKernels(PC::Pack_V210);
    std::mt19937 rng(TestSeed());
    for (int run = 0; run < kRunsPerTest; ++run) {
        const int total = static_cast<int>(rng() % 400);
        // V210 holds three symbols per 4-byte word; the run starts at slot 0, 1 or 2 of the first
        // word, and the line is sized for start + total slots.
        const int start = static_cast<int>(rng() % 3);
        Symbols symbols(static_cast<size_t>(total));
        for (unsigned& symbol : symbols) symbol = rng() % 1024;
        const GuardedBuffer garbage = GarbageLine(static_cast<size_t>(LayoutBytes(Layout::V210, start + total)), rng);
        // Each call packs a run of its own, word-aligned input.
        GuardedBuffer pieces(garbage);
        uint8_t* word = pieces.data();
        int phase = start;
        int done = 0;
        for (int count : SplitRun(total, rng)) {
            const std::vector<uint8_t> input =
                LineOf(Layout::V210, Symbols(symbols.begin() + done, symbols.begin() + done + count));
            PixelConversionJob job;
            job.in[0].lines[0] = const_cast<uint8_t*>(input.data());
            job.out[0].lines[0] = word;
            job.out[0].numSymbols = count;
            job.phase = phase;
            const int returned = kernels[rng() % kernels.size()](&job);
            ASSERT_EQ(returned, (phase + count) % 3);
            // Advances by the words this call completed: from slot 2, 5 symbols fill slots 2 to 6,
            // giving 7 / 3 = 2 words (8 bytes), and the next call resumes at slot 1.
            word += 4 * ((phase + count) / 3);
            phase = returned;
            done += count;
        }
        GuardedBuffer whole(garbage);
        const std::vector<uint8_t> input = LineOf(Layout::V210, symbols);
        PixelConversionJob job;
        job.in[0].lines[0] = const_cast<uint8_t*>(input.data());
        job.out[0].lines[0] = whole.data();
        job.out[0].numSymbols = total;
        job.phase = start;
        PC::Pack_V210.FindKernel(Reference)(&job);
        // Every byte is compared, including the slots before `start` and after the last symbol, so
        // the pieces must leave a partly filled word exactly as the one reference call does.
        ASSERT_EQ(std::vector<uint8_t>(pieces.data(), pieces.data() + pieces.size()),
                  std::vector<uint8_t>(whole.data(), whole.data() + whole.size()))
            << "run " << run << " from slot " << start;
    }
}

TEST(PhaseContinuation, UnpackingALineInPiecesEqualsOneCall) {
    const std::vector<PixelConversionKernel> kernels = RunnableKernels(PC::Unpack_V210);
    std::mt19937 rng(TestSeed());
    for (int run = 0; run < kRunsPerTest; ++run) {
        const int total = static_cast<int>(rng() % 400);
        const int start = static_cast<int>(rng() % 3);
        // The packed line holds `start` leading slots with random symbols before the run; each
        // call must skip them by phase and not unpack them.
        Symbols slots(static_cast<size_t>(start + total));
        for (unsigned& symbol : slots) symbol = rng() % 1024;
        GuardedBuffer line(static_cast<size_t>(LayoutBytes(Layout::V210, start + total)));
        for (size_t k = 0; k < slots.size(); ++k) PutSymbol(Layout::V210, line.data(), static_cast<int64_t>(k), slots[k]);
        // Each call unpacks into a word-aligned output of its own.
        const uint8_t* word = line.data();
        int phase = start;
        Symbols unpacked;
        for (int count : SplitRun(total, rng)) {
            // Each call's output is a fresh buffer whose symbols are read back with the V210
            // layout from slot 0, independent of the input phase.
            GuardedBuffer output(static_cast<size_t>(LayoutBytes(Layout::V210, count)));
            PixelConversionJob job;
            job.in[0].lines[0] = const_cast<uint8_t*>(word);
            job.out[0].lines[0] = output.data();
            job.out[0].numSymbols = count;
            job.phase = phase;
            const int returned = kernels[rng() % kernels.size()](&job);
            ASSERT_EQ(returned, (phase + count) % 3);
            for (int k = 0; k < count; ++k) unpacked.push_back(GetSymbol(Layout::V210, output.data(), k));
            word += 4 * ((phase + count) / 3);
            phase = returned;
        }
        // A null kernel runs the conversion's definition over the whole slot list, starting at the
        // same slot, to give the expected symbols.
        const auto whole = ConvertSymbols(PC::Unpack_V210, CountArgs(total, start), {slots}, nullptr);
        ASSERT_EQ(unpacked, whole.outputs[0]) << "run " << run << " from slot " << start;
    }
}

}  // namespace
}  // namespace zntest
