// The shared vector blocks of packed 10-bit lines on their own, as other
// callers than the transform's walkers use them: from any count of samples
// and any destination address, each block converts whole blocks from the
// start, says how many samples it converted, writes exactly their bytes and
// reads nothing past its source samples (every buffer ends at a page that
// cannot be touched). Results are judged by the sample model.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <sstream>
#include <vector>

#include "media/blocks/packed10_avx2.h"
#include "media/blocks/packed10_ssse3.h"
#include "platform/cpu_features.h"
#include "tests/media/transform/sample_model.h"
#include "tests/media/transform/transform_harness.h"
#include "tests/support/guarded_buffer.h"
#include "tests/support/random_cases.h"

namespace zntest {
namespace {

namespace Ssse3 = Znapi::Blocks::Ssse3;
namespace Avx2 = Znapi::Blocks::Avx2;

using Sources = std::vector<const uint8_t*>;

// One source plane: its encoding and the samples it holds for a count.
struct SourcePlane {
    Encoding encoding;
    int64_t (*samples)(int count);
};

int64_t Same(int count) { return count; }
int64_t Half(int count) { return count / 2; }

struct BlockSpec {
    const char* name;
    std::vector<SourcePlane> sources;
    Encoding output;
    int64_t (*outputSamples)(int count);
    // Output sample k, from the sources.
    unsigned (*expected)(const Sources& src, int64_t k);
    int (*ssse3)(const Sources& src, uint8_t* dst, int count);
    int (*avx2)(const Sources& src, uint8_t* dst, int count);
};

int64_t Twice(int count) { return 2 * int64_t{count}; }

const std::vector<BlockSpec> kBlocks = {
    {"Unpack10To8", {{Encoding::Packed10, Same}}, Encoding::Bytes, Same,
     [](const Sources& s, int64_t k) { return GetSample(Encoding::Packed10, s[0], k) >> 2; },
     [](const Sources& s, uint8_t* d, int n) { return Ssse3::Unpack10To8(s[0], d, n); },
     [](const Sources& s, uint8_t* d, int n) { return Avx2::Unpack10To8(s[0], d, n); }},
    {"Unpack10To8PairsSwapped", {{Encoding::Packed10, Same}}, Encoding::Bytes, Same,
     [](const Sources& s, int64_t k) { return GetSample(Encoding::Packed10, s[0], k ^ 1) >> 2; },
     [](const Sources& s, uint8_t* d, int n) {
         return Ssse3::Unpack10To8PairsSwapped(s[0], d, n / 2 * 2);
     },
     [](const Sources& s, uint8_t* d, int n) {
         return Avx2::Unpack10To8PairsSwapped(s[0], d, n / 2 * 2);
     }},
    {"Pack16To10", {{Encoding::Words, Same}}, Encoding::Packed10, Same,
     [](const Sources& s, int64_t k) { return GetSample(Encoding::Words, s[0], k) & 0x3FF; },
     [](const Sources& s, uint8_t* d, int n) { return Ssse3::Pack16To10(s[0], d, n); },
     [](const Sources& s, uint8_t* d, int n) { return Avx2::Pack16To10(s[0], d, n); }},
    // Counts pixels: luma and alternating Cb/Cr words, one of each a pixel.
    {"PackTwoPlanes16To10", {{Encoding::Words, Same}, {Encoding::Words, Same}},
     Encoding::Packed10, Twice,
     [](const Sources& s, int64_t k) {
         return GetSample(Encoding::Words, s[k % 2 == 0 ? 1 : 0], k / 2) & 0x3FF;
     },
     [](const Sources& s, uint8_t* d, int n) {
         return Ssse3::PackTwoPlanes16To10(s[0], s[1], d, n);
     },
     [](const Sources& s, uint8_t* d, int n) {
         return Avx2::PackTwoPlanes16To10(s[0], s[1], d, n);
     }},
    // Counts pixels: a luma word each, a Cb and a Cr word every two.
    {"PackThreePlanes16To10",
     {{Encoding::Words, Same}, {Encoding::Words, Half}, {Encoding::Words, Half}},
     Encoding::Packed10, Twice,
     [](const Sources& s, int64_t k) {
         const int64_t pair = k / 4;
         const unsigned sample[] = {GetSample(Encoding::Words, s[1], pair),
                                    GetSample(Encoding::Words, s[0], 2 * pair),
                                    GetSample(Encoding::Words, s[2], pair),
                                    GetSample(Encoding::Words, s[0], 2 * pair + 1)};
         return sample[k % 4] & 0x3FF;
     },
     [](const Sources& s, uint8_t* d, int n) {
         return Ssse3::PackThreePlanes16To10(s[0], s[1], s[2], d, n / 2 * 2);
     },
     [](const Sources& s, uint8_t* d, int n) {
         return Avx2::PackThreePlanes16To10(s[0], s[1], s[2], d, n / 2 * 2);
     }},
    {"SwapPairs10", {{Encoding::Packed10, Same}}, Encoding::Packed10, Same,
     [](const Sources& s, int64_t k) { return GetSample(Encoding::Packed10, s[0], k ^ 1); },
     [](const Sources& s, uint8_t* d, int n) { return Ssse3::SwapPairs10(s[0], d, n / 4 * 4); },
     [](const Sources& s, uint8_t* d, int n) { return Avx2::SwapPairs10(s[0], d, n / 4 * 4); }},
    {"Packed10LsbToMsb", {{Encoding::Packed10, Same}}, Encoding::Packed10Msb, Same,
     [](const Sources& s, int64_t k) { return GetSample(Encoding::Packed10, s[0], k); },
     [](const Sources& s, uint8_t* d, int n) { return Ssse3::Packed10LsbToMsb(s[0], d, n); },
     [](const Sources& s, uint8_t* d, int n) { return Avx2::Packed10LsbToMsb(s[0], d, n); }},
    {"Packed10ToV210", {{Encoding::Packed10, Same}}, Encoding::V210, Same,
     [](const Sources& s, int64_t k) { return GetSample(Encoding::Packed10, s[0], k); },
     [](const Sources& s, uint8_t* d, int n) { return Ssse3::Packed10ToV210(s[0], d, n); },
     [](const Sources& s, uint8_t* d, int n) { return Avx2::Packed10ToV210(s[0], d, n); }},
    // Source words carry random bits 30-31, which the blocks ignore.
    {"V210ToPacked10", {{Encoding::V210, Same}}, Encoding::Packed10, Same,
     [](const Sources& s, int64_t k) { return GetSample(Encoding::V210, s[0], k); },
     [](const Sources& s, uint8_t* d, int n) { return Ssse3::V210ToPacked10(s[0], d, n); },
     [](const Sources& s, uint8_t* d, int n) { return Avx2::V210ToPacked10(s[0], d, n); }},
};

// Every count below the smallest blocks' thresholds, counts around one and
// two runs of the widest blocks (192 samples), random counts up to three
// such runs, and two line widths.
std::vector<int> Counts(std::mt19937& rng) {
    std::vector<int> counts;
    for (int n = 0; n <= 64; ++n) counts.push_back(n);
    for (int run : {128, 136, 192, 256, 384}) {
        for (int n = run - 1; n <= run + 13; n += 7) counts.push_back(n);
    }
    for (int i = 0; i < 48; ++i) counts.push_back(65 + static_cast<int>(rng() % 520));
    counts.push_back(1920);
    counts.push_back(7681);
    return counts;
}

struct Level {
    const char* name;
    bool supported;
    int (*BlockSpec::*run)(const Sources&, uint8_t*, int);
};

// Runs one block on `count` random samples and checks it; false after a
// failure.
bool CheckCount(const BlockSpec& spec, const Level& level, int count, std::mt19937& rng) {
    std::vector<GuardedBuffer> sources;
    Sources src;
    for (const SourcePlane& plane : spec.sources) {
        const auto size = static_cast<size_t>(BytesSpanned(plane.encoding, plane.samples(count)));
        sources.emplace_back(size, GuardedBuffer::Flush(size, true), uint8_t{0});
        for (size_t i = 0; i < size; ++i) sources.back().data()[i] = static_cast<uint8_t>(rng());
        src.push_back(sources.back().data());
    }
    const auto outSize =
        static_cast<size_t>(BytesSpanned(spec.output, spec.outputSamples(count)));
    const GuardedBuffer::Placement placement{static_cast<int>(rng() % 16), rng() % 2 == 0};
    GuardedBuffer out(outSize, placement, uint8_t{0xA5});
    GuardedBuffer expected(out);

    std::ostringstream description;
    description << spec.name << " on " << level.name << ", count " << count
                << ", destination address % 16 = "
                << (reinterpret_cast<uintptr_t>(out.data()) & 15);
    int converted = 0;
    {
        const zntest::CurrentCase current(description.str());
        converted = (spec.*level.run)(src, out.data(), count);
    }
    SCOPED_TRACE(description.str());
    EXPECT_GE(converted, 0);
    EXPECT_LE(converted, count);
    // Blocks leave at most a few runs' worth to their callers.
    if (count >= 400) {
        EXPECT_GE(converted, count - 300);
    }
    if (converted < 0 || converted > count) return false;
    for (int64_t k = 0; k < spec.outputSamples(converted); ++k) {
        PutSample(spec.output, expected.data(), k, spec.expected(src, k));
    }
    for (size_t i = 0; i < out.accessibleSize(); ++i) {
        if (out.accessible()[i] != expected.accessible()[i]) {
            ADD_FAILURE() << "byte " << static_cast<ptrdiff_t>(i) - out.dataOffset()
                          << " from the destination: expected 0x" << std::hex
                          << int{expected.accessible()[i]} << ", got 0x"
                          << int{out.accessible()[i]};
            return false;
        }
    }
    return true;
}

TEST(Packed10Blocks, ConvertWholeBlocksAndTouchNothingElse) {
    const Znapi::CpuFeatures cpu;
    const Level levels[] = {{"SSSE3", cpu.Ssse3, &BlockSpec::ssse3},
                            {"AVX2", cpu.Ssse3 && cpu.Avx2, &BlockSpec::avx2}};
    std::mt19937 rng(zntest::TestSeed());
    for (const Level& level : levels) {
        if (!level.supported) {
            std::printf("Skipping the %s blocks: this processor lacks the instructions\n",
                        level.name);
            continue;
        }
        for (const BlockSpec& spec : kBlocks) {
            for (int count : Counts(rng)) {
                if (!CheckCount(spec, level, count, rng)) break;
            }
        }
    }
}

}  // namespace
}  // namespace zntest
