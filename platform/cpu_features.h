// Which SIMD extensions the processor offers and the operating system has
// enabled. The media code reads it once per choice of processor-specific code.
#pragma once

#include <cstdint>

namespace Znapi {

struct CpuidRegisters {
    uint32_t eax = 0;
    uint32_t ebx = 0;
    uint32_t ecx = 0;
    uint32_t edx = 0;
};

// The two processor queries the detection makes. The default source executes
// CPUID and XGETBV; tests supply register values of their own.
class CpuidSource {
public:
    virtual ~CpuidSource() = default;
    virtual CpuidRegisters Cpuid(uint32_t leaf, uint32_t subLeaf) const = 0;
    virtual uint64_t Xgetbv(uint32_t index) const = 0;
};

const CpuidSource& ProcessorCpuidSource();

struct CpuFeatures {
    bool Sse2 = false;
    bool Sse3 = false;
    bool Ssse3 = false;
    bool Sse41 = false;
    bool Sse42 = false;
    bool Avx = false;
    bool Avx2 = false;

    // Queries the processor every time; there is no cache.
    CpuFeatures();
    explicit CpuFeatures(const CpuidSource& source);
};

}  // namespace Znapi
