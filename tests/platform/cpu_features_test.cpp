/*
 * Checks that CpuFeatures turns CPUID and XGETBV results into its seven instruction-set flags,
 * first through FakeCpu and then on the real processor. FakeCpu answers each CPUID leaf from a map
 * and XCR0 from a field, and counts XGETBV calls. Every fake test starts from ModernCpu, which
 * reports all seven flags, and changes one thing before it builds a CpuFeatures. The last two
 * tests use the default constructor, which reads the processor running the tests, and compare its
 * flags with the x86_64 baseline and with the host kernel's flag list as seen under Wine.
 */
#include "platform/cpu_features.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

using Znapi::CpuFeatures;
using Znapi::CpuidRegisters;

// Register values by leaf; counts XGETBV calls.
class FakeCpu : public Znapi::CpuidSource {
public:
    // A leaf absent from the map answers with value-initialised registers, so a test can hide a
    // feature by clearing a bit or by lowering the highest leaf reported in leaf 0.
    std::map<uint32_t, CpuidRegisters> leaves;
    uint64_t xcr0 = 0;
    // Mutable because Xgetbv is const; it lets a test prove that the instruction was never asked
    // for.
    mutable int xgetbvCalls = 0;

    CpuidRegisters Cpuid(uint32_t leaf, uint32_t subLeaf) const override {
        // Every query here is for subleaf 0, leaf 7 included, so a request for any other subleaf
        // fails the test.
        EXPECT_EQ(subLeaf, 0u);
        auto found = leaves.find(leaf);
        return found == leaves.end() ? CpuidRegisters() : found->second;
    }
    uint64_t Xgetbv(uint32_t index) const override {
        // Only XCR0, register index 0, is expected.
        EXPECT_EQ(index, 0u);
        ++xgetbvCalls;
        return xcr0;
    }
};

// Bit positions as the CPUID standard assigns them: SSE2 in leaf 1 EDX, SSE3 through AVX and
// OSXSAVE in leaf 1 ECX, and AVX2 in leaf 7 EBX.
constexpr uint32_t kEdxSse2 = 1u << 26;
constexpr uint32_t kEcxSse3 = 1u << 0, kEcxSsse3 = 1u << 9, kEcxSse41 = 1u << 19,
                   kEcxSse42 = 1u << 20, kEcxOsxsave = 1u << 27, kEcxAvx = 1u << 28;
constexpr uint32_t kEbxAvx2 = 1u << 5;

FakeCpu ModernCpu() {
    FakeCpu cpu;
    // Leaf 0 EAX holds the highest basic leaf; 0x16 is at least 7, so leaf 7 may be read.
    cpu.leaves[0].eax = 0x16;
    cpu.leaves[1].edx = kEdxSse2;
    cpu.leaves[1].ecx = kEcxSse3 | kEcxSsse3 | kEcxSse41 | kEcxSse42 | kEcxOsxsave | kEcxAvx;
    cpu.leaves[7].ebx = kEbxAvx2;
    // Bits 0 to 2 of XCR0 are set: the operating system has enabled the x87, SSE and AVX register
    // state.
    cpu.xcr0 = 0x7;
    return cpu;
}

}  // namespace

TEST(CpuFeatures, ReadsEveryFlagFromItsRegisterBit) {
    const FakeCpu cpu = ModernCpu();
    const CpuFeatures f(cpu);
    EXPECT_TRUE(f.Sse2 && f.Sse3 && f.Ssse3 && f.Sse41 && f.Sse42 && f.Avx && f.Avx2);

    struct Case {
        uint32_t ecxCleared;
        uint32_t edxCleared;
        // The flag that must drop when only this case's bit is cleared.
        bool CpuFeatures::*flag;
    };
    for (const Case& c : {Case{0, kEdxSse2, &CpuFeatures::Sse2},
                          Case{kEcxSse3, 0, &CpuFeatures::Sse3},
                          Case{kEcxSsse3, 0, &CpuFeatures::Ssse3},
                          Case{kEcxSse41, 0, &CpuFeatures::Sse41},
                          Case{kEcxSse42, 0, &CpuFeatures::Sse42}}) {
        FakeCpu without = ModernCpu();
        // Clearing one bit at a time shows that each flag comes from its own bit; AVX2 staying
        // true shows that no other flag went with it.
        without.leaves[1].ecx &= ~c.ecxCleared;
        without.leaves[1].edx &= ~c.edxCleared;
        const CpuFeatures g(without);
        EXPECT_FALSE(g.*c.flag);
        EXPECT_TRUE(g.Avx2) << "other flags are independent";
    }
}

TEST(CpuFeatures, AvxNeedsOperatingSystemSupportForItsRegisterState) {
    // Each value lacks bit 1 or bit 2 of the 0x7 that ModernCpu sets, so AVX and AVX2 must drop,
    // while SSE4.2, which needs no XCR0 state, stays.
    for (uint64_t xcr0 : {0x0ull, 0x2ull, 0x4ull, 0x1ull}) {
        FakeCpu cpu = ModernCpu();
        cpu.xcr0 = xcr0;
        const CpuFeatures f(cpu);
        EXPECT_FALSE(f.Avx) << "xcr0 " << xcr0;
        EXPECT_FALSE(f.Avx2) << "xcr0 " << xcr0;
        EXPECT_TRUE(f.Sse42);
    }
}

TEST(CpuFeatures, NeverExecutesXgetbvWithoutOsxsaveOrAvx) {
    for (uint32_t cleared : {kEcxOsxsave, kEcxAvx}) {
        FakeCpu cpu = ModernCpu();
        cpu.leaves[1].ecx &= ~cleared;
        const CpuFeatures f(cpu);
        // XGETBV faults when OSXSAVE is off, so the count must stay 0 whenever OSXSAVE or AVX is
        // missing, and the AVX flags are false without it.
        EXPECT_EQ(cpu.xgetbvCalls, 0);
        EXPECT_FALSE(f.Avx);
        EXPECT_FALSE(f.Avx2);
    }
}

TEST(CpuFeatures, Avx2NeedsLeafSevenAndAvx) {
    FakeCpu lowLeaf = ModernCpu();
    // Leaf 0 now reports 6 as the highest leaf, so leaf 7 must not be read although the map still
    // holds its AVX2 bit; AVX, which comes from leaf 1, is kept.
    lowLeaf.leaves[0].eax = 6;
    EXPECT_FALSE(CpuFeatures(lowLeaf).Avx2);
    EXPECT_TRUE(CpuFeatures(lowLeaf).Avx);

    FakeCpu noAvx = ModernCpu();
    noAvx.leaves[1].ecx &= ~kEcxAvx;
    // AVX2 also needs AVX, even when leaf 7 is present and has its bit set.
    EXPECT_FALSE(CpuFeatures(noAvx).Avx2);
}

TEST(CpuFeatures, ReportsNothingWhenLeafOneIsMissing) {
    FakeCpu cpu = ModernCpu();
    // A highest leaf of 0 means leaf 1 cannot be read, so every flag is false although leaf 1
    // holds all of its bits.
    cpu.leaves[0].eax = 0;
    const CpuFeatures f(cpu);
    EXPECT_FALSE(f.Sse2 || f.Sse3 || f.Ssse3 || f.Sse41 || f.Sse42 || f.Avx || f.Avx2);
}

TEST(CpuFeatures, RealProcessorHasTheBaselineOfX86_64) {
    // Every x86_64 processor has SSE2; AVX2 implies the lower levels.
    const CpuFeatures f;
    EXPECT_TRUE(f.Sse2);
    if (f.Avx2) {
        EXPECT_TRUE(f.Avx && f.Sse41 && f.Ssse3);
    }
}

// The host's kernel lists the processor's features; Wine shows its files on
// drive Z:. Empty when they cannot be read.
std::set<std::string> HostProcessorFlags() {
    std::ifstream cpuinfo("Z:\\proc\\cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        // Only the first line that starts with "flags" is used; the words after its colon are the
        // kernel's flag names.
        if (line.compare(0, 5, "flags") != 0) continue;
        std::istringstream words(line.substr(line.find(':') + 1));
        std::set<std::string> flags;
        for (std::string word; words >> word;) flags.insert(word);
        return flags;
    }
    return {};
}

TEST(CpuFeatures, RealProcessorAgreesWithTheHostKernel) {
    const std::set<std::string> host = HostProcessorFlags();
    // Skipped rather than failed when the file cannot be read.
    if (host.empty()) GTEST_SKIP() << "the host's processor list cannot be read";
    const CpuFeatures f;
    struct Case {
        const char* hostFlag;
        bool detected;
    };
    // The kernel lists AVX only when it enables the AVX register state.
    for (const Case& c : {Case{"sse2", f.Sse2}, Case{"pni", f.Sse3}, Case{"ssse3", f.Ssse3},
                          Case{"sse4_1", f.Sse41}, Case{"sse4_2", f.Sse42}, Case{"avx", f.Avx},
                          Case{"avx2", f.Avx2}}) {
        // The kernel names SSE3 "pni"; each detected flag must match whether the kernel lists that
        // name.
        EXPECT_EQ(c.detected, host.count(c.hostFlag) == 1) << c.hostFlag;
    }
}
