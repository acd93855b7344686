// V210 words: packing and unpacking lines, runs continued at any slot, and
// the same words as the frame transform's V210 operations.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "media/pixelconv/pixel_conversion.h"
#include "media/transform/mx_transform.h"
#include "tests/media/pixelconv/kernel_harness.h"
#include "tests/media/pixelconv/test_lines.h"
#include "tests/support/random_cases.h"

namespace zntest {
namespace {

using Znapi::PixelConversions::ImplLevelInfo;
using Znapi::PixelConversions::PixelConversion;
using Znapi::PixelConversions::PixelConversionJob;
using Znapi::PixelConversions::PixelConversionKernel;
using Znapi::Qlx1_0::MxPlaneDescr;
using Znapi::Qlx1_0::MxTransform;
using Symbols = std::vector<unsigned>;
using Bytes = std::vector<uint8_t>;
namespace PC = Znapi::PixelConversions;

// A V210 word's three slots.
struct Word {
    unsigned slot[3];
};

// Flattens the words into one list, three slots per word, in the order LineOf writes V210 symbols.
Symbols Slots(std::initializer_list<Word> words) {
    Symbols symbols;
    for (const Word& word : words) symbols.insert(symbols.end(), word.slot, word.slot + 3);
    return symbols;
}

TEST(V210Kernels, LinesPackIntoWordsAndBack) {
    OnEveryLevel(PC::Uyvy10_V210, [](const ImplLevelInfo&, PixelConversionKernel kernel) {
        // A last word with one symbol holds zeros in its other slots.
        const auto four = ConvertSymbols(PC::Uyvy10_V210, CountArgs(4), {{5, 42, 79, 116}}, kernel);
        EXPECT_EQ(four.outputs[0], Symbols({5, 42, 79, 116}));
        // Four samples fill word 0 and slot 0 of word 1, so the expected bytes hold zeros in slots
        // 1 and 2 of word 1.
        const Bytes words = LineOf(Layout::V210, Slots({{5, 42, 79}, {116, 0, 0}}));
        // The 0xEE fill makes any byte the kernel leaves unwritten fail the comparison; 8 bytes is
        // exactly two words.
        Bytes line(8, 0xEE);
        PixelConversionJob job;
        const Bytes packed = LineOf(Layout::Packed10, {5, 42, 79, 116});
        // The job's line pointer is non-const even for input; the input is only read here.
        job.in[0].lines[0] = const_cast<uint8_t*>(packed.data());
        job.in[0].numSymbols = 4;
        job.out[0].lines[0] = line.data();
        kernel(&job);
        EXPECT_EQ(line, words);
    });
    for (const PixelConversion* conversion : {&PC::Uyvy10_V210, &PC::V210_Uyvy10}) {
        OnEveryLevel(*conversion, [&](const ImplLevelInfo&, PixelConversionKernel kernel) {
            // The counts end runs in each of the three slots and span one to nine words.
            for (int count : {1, 2, 3, 6, 12, 13, 25}) {
                Symbols in;
                // 1023 - 41k stays within 10 bits: for count 25 the last value is 1023 - 984 = 39.
                for (int k = 0; k < count; ++k) in.push_back(1023 - 41 * k);
                EXPECT_EQ(ConvertSymbols(*conversion, CountArgs(count), {in}, kernel).outputs[0], in)
                    << NarrowName(*conversion) << " of " << count;
            }
        });
    }
}

// One kernel call. Pack_V210 reads the input from slot 0 and writes from slot phase of the first
// output word. Unpack_V210 reads from slot phase of the first input word and writes from slot 0.
struct RunCase {
    const PixelConversion* conversion;
    int phase;
    int count;
    Symbols in;      // input slots, from slot 0 of the first input word
    Symbols before;  // output slots before the call
    Symbols after;
    int returned;
};

// Each returned value equals (phase + count) % 3. In the fourth row, Pack from slot 2 writes 1
// into word 0, fills word 1 and puts 5 in slot 0 of word 2. Slots 1 and 2 of word 2 become 0, and
// the call returns (2 + 5) % 3 = 1. Unpack rows likewise zero the rest of the last output word,
// and a count of 0 leaves the output untouched.
const RunCase kRunCases[] = {
    {&PC::Pack_V210, 0, 4, {1, 2, 3, 4}, Symbols(6, 999), {1, 2, 3, 4, 0, 0}, 1},
    {&PC::Pack_V210, 1, 1, {7}, {9, 0, 0}, {9, 7, 0}, 2},
    {&PC::Pack_V210, 1, 3, {1, 2, 3}, {9, 0, 0, 999, 999, 999}, {9, 1, 2, 3, 0, 0}, 1},
    {&PC::Pack_V210, 2, 5, {1, 2, 3, 4, 5}, {8, 9, 0, 999, 999, 999, 999, 999, 999}, {8, 9, 1, 2, 3, 4, 5, 0, 0}, 1},
    // A word continued at a later slot may hold other data there: the slots
    // written and those after them become the run's, the earlier ones stay.
    {&PC::Pack_V210, 1, 1, {7}, {9, 1023, 1023}, {9, 7, 0}, 2},
    {&PC::Pack_V210, 2, 2, {5, 6}, {9, 8, 555, 777, 777, 777}, {9, 8, 5, 6, 0, 0}, 1},
    {&PC::Pack_V210, 2, 0, {}, {9, 8, 555}, {9, 8, 555}, 2},
    {&PC::Unpack_V210, 1, 2, {1, 2, 3}, Symbols(3, 999), {2, 3, 0}, 0},
    {&PC::Unpack_V210, 2, 4, {1, 2, 3, 4, 5, 6}, Symbols(6, 999), {3, 4, 5, 6, 0, 0}, 0},
    {&PC::Unpack_V210, 0, 4, {1, 2, 3, 4, 5, 6}, Symbols(6, 999), {1, 2, 3, 4, 0, 0}, 1},
    {&PC::Unpack_V210, 1, 0, {1, 2, 3}, Symbols(3, 999), Symbols(3, 999), 1},
};

TEST(V210Kernels, RunsStartAndEndAtAnySlot) {
    for (const RunCase& c : kRunCases) {
        SCOPED_TRACE(testing::Message() << NarrowName(*c.conversion) << " of " << c.count << " from slot " << c.phase);
        OnEveryLevel(*c.conversion, [&](const ImplLevelInfo&, PixelConversionKernel kernel) {
            const Bytes in = LineOf(Layout::V210, c.in);
            // The output starts as the case's before words, so the comparison shows which earlier
            // slots the kernel keeps and which it overwrites.
            Bytes out = LineOf(Layout::V210, c.before);
            PixelConversionJob job;
            job.in[0].lines[0] = const_cast<uint8_t*>(in.data());
            job.out[0].lines[0] = out.data();
            // The run length is set on the output side only.
            job.out[0].numSymbols = c.count;
            job.phase = c.phase;
            EXPECT_EQ(kernel(&job), c.returned);
            EXPECT_EQ(out, LineOf(Layout::V210, c.after));
        });
    }
}

TEST(V210Kernels, PackThenUnpackFromTheSameSlotGivesTheRunBack) {
    std::mt19937 rng(TestSeed());
    for (int phase = 0; phase < 3; ++phase) {
        for (int count : {1, 2, 3, 4, 5, 29, 300}) {
            // Runs from every starting slot, short enough to stay in one word and long enough to
            // cross many.
            Symbols run(static_cast<size_t>(count));
            for (unsigned& symbol : run) symbol = rng() % 1024;
            const auto packed = ConvertSymbols(PC::Pack_V210, CountArgs(count, phase), {run}, nullptr).outputs[0];
            // Checked before unpacking, so a packing fault is not reported as an unpacking one.
            ASSERT_EQ(packed, run);
            // Prefixes phase zero slots, so the run sits at slot phase of the first word as it
            // would after packing from that slot.
            Symbols words(static_cast<size_t>(phase), 0);
            words.insert(words.end(), run.begin(), run.end());
            EXPECT_EQ(ConvertSymbols(PC::Unpack_V210, CountArgs(count, phase), {words}, nullptr).outputs[0], run)
                << "slot " << phase << ", count " << count;
        }
    }
}

// Describes the buffer as one line of width samples whose pitch is the whole buffer size.
MxPlaneDescr OneLine(Bytes& bytes, int width) {
    MxPlaneDescr plane;
    plane.Data = bytes.data();
    plane.Width = width;
    plane.NumLines = 1;
    plane.Pitch = static_cast<int>(bytes.size());
    return plane;
}

// The frame transform's V210 operations and these kernels write the same
// words from the same samples, and the same samples back.
TEST(V210Kernels, AgreeWithTheFrameTransform) {
    std::mt19937 rng(TestSeed());
    MxTransform transform;
    // Counts 1 to 40 one by one, then 81, 163, 327, 655, 1311 and 2623; the next value, 5247, ends
    // the loop.
    for (int count = 1; count <= 3840; count = count < 40 ? count + 1 : count * 2 + 1) {
        SCOPED_TRACE(count);
        Symbols samples(static_cast<size_t>(count));
        for (unsigned& sample : samples) sample = rng() % 1024;
        Bytes packed = LineOf(Layout::Packed10, samples);
        Bytes words(static_cast<size_t>(LayoutBytes(Layout::V210, count)), 0xEE);
        transform.Uyvy10ToV210(OneLine(packed, count), OneLine(words, count));
        Bytes unpacked(packed.size(), 0xEE);
        transform.V210ToUyvy10(OneLine(words, count), OneLine(unpacked, count));
        // The transform must round-trip exactly before its words serve as the reference for the
        // kernels.
        ASSERT_EQ(SymbolsOf(Layout::Packed10, unpacked.data(), count), samples);
        OnEveryLevel(PC::Uyvy10_V210, [&](const ImplLevelInfo&, PixelConversionKernel kernel) {
            // The 0x55 fill differs from the transform's 0xEE, so a byte neither writes still
            // breaks the equality.
            Bytes kernelWords(words.size(), 0x55);
            PixelConversionJob job;
            job.in[0].lines[0] = packed.data();
            job.in[0].numSymbols = count;
            job.out[0].lines[0] = kernelWords.data();
            kernel(&job);
            EXPECT_EQ(kernelWords, words);
        });
        OnEveryLevel(PC::V210_Uyvy10, [&](const ImplLevelInfo&, PixelConversionKernel kernel) {
            Bytes kernelSamples(packed.size(), 0x55);
            PixelConversionJob job;
            job.in[0].lines[0] = words.data();
            job.in[0].numSymbols = count;
            job.out[0].lines[0] = kernelSamples.data();
            kernel(&job);
            // Only count samples are compared, not any padding bytes after them.
            EXPECT_EQ(SymbolsOf(Layout::Packed10, kernelSamples.data(), count), samples);
        });
    }
}

}  // namespace
}  // namespace zntest
