#include "platform/cpu_features.h"

#include <cpuid.h>

namespace Znapi {
namespace {

constexpr uint32_t Bit(int n) { return 1u << n; }

bool Has(uint32_t value, int bit) { return (value & Bit(bit)) != 0; }

// SSE (bit 1) and AVX (bit 2) register state enabled by the operating system.
constexpr uint64_t kXcrSseAndAvxState = 0x6;

class ProcessorSource final : public CpuidSource {
public:
    CpuidRegisters Cpuid(uint32_t leaf, uint32_t subLeaf) const override {
        CpuidRegisters r;
        __cpuid_count(leaf, subLeaf, r.eax, r.ebx, r.ecx, r.edx);
        return r;
    }

    uint64_t Xgetbv(uint32_t index) const override {
        uint32_t low = 0;
        uint32_t high = 0;
        // Encoded as bytes: the instruction needs no compiler target flag.
        __asm__ volatile(".byte 0x0f, 0x01, 0xd0" : "=a"(low), "=d"(high) : "c"(index));
        return (static_cast<uint64_t>(high) << 32) | low;
    }
};

}  // namespace

const CpuidSource& ProcessorCpuidSource() {
    static const ProcessorSource source;
    return source;
}

CpuFeatures::CpuFeatures() : CpuFeatures(ProcessorCpuidSource()) {}

CpuFeatures::CpuFeatures(const CpuidSource& source) {
    const uint32_t highestLeaf = source.Cpuid(0, 0).eax;
    if (highestLeaf >= 1) {
        const CpuidRegisters leaf1 = source.Cpuid(1, 0);
        Sse2 = Has(leaf1.edx, 26);
        Sse3 = Has(leaf1.ecx, 0);
        Ssse3 = Has(leaf1.ecx, 9);
        Sse41 = Has(leaf1.ecx, 19);
        Sse42 = Has(leaf1.ecx, 20);
        // XGETBV faults unless the operating system set OSXSAVE: ask only then.
        const bool avxAndOsxsave = Has(leaf1.ecx, 28) && Has(leaf1.ecx, 27);
        Avx = avxAndOsxsave &&
              (source.Xgetbv(0) & kXcrSseAndAvxState) == kXcrSseAndAvxState;
    }
    if (highestLeaf >= 7 && Avx) {
        Avx2 = Has(source.Cpuid(7, 0).ebx, 5);
    }
}

}  // namespace Znapi
