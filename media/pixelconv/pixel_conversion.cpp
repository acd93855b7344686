/*
 * Builds the conversion records, finds a record's kernel for a level, and runs the active one. The
 * chooser walks kImplLevels in table order, and ChooseActiveKernels stores each record's pick for
 * Run to call.
 */
#include "media/pixelconv/pixel_conversion.h"

#include <utility>

namespace Znapi {
namespace PixelConversions {

PixelConversion::PixelConversion(std::wstring name, int32_t numInLines, int32_t numOutLines, int32_t numPhases,
                                 std::vector<int64_t> steps, std::vector<FormatPair> formatPairs,
                                 std::vector<LevelKernel> kernels, std::vector<AuxPair> auxPairs)
    : Name(std::move(name)),
      NumInLines(numInLines),
      NumOutLines(numOutLines),
      NumPhases(numPhases),
      Steps(std::move(steps)),
      FormatPairs(std::move(formatPairs)),
      Kernels(std::move(kernels)),
      AuxPairs(std::move(auxPairs)) {}

PixelConversionKernel PixelConversion::FindKernel(ImplLevel level) const {
    for (const LevelKernel& entry : Kernels) {
        if (entry.level == level) return entry.kernel;
    }
    return nullptr;
}

ResultCode PixelConversion::Run(const PixelConversionJob& job, int32_t* phaseAfter) const {
    if (activeKernel_ == nullptr) return ResultNotSupported;
    // What the kernel returns is passed on unchanged as the phase, and the result is ResultOk
    // whatever it returns.
    const int32_t phase = activeKernel_(&job);
    if (phaseAfter != nullptr) *phaseAfter = phase;
    return ResultOk;
}

PixelConversionKernel ChooseConversionKernel(const PixelConversion& conversion, const CpuFeatures& features) {
    for (const ImplLevelInfo& level : kImplLevels) {
        // A level counts only if it is marked chosen and the given features support it. The first
        // such level for which this record has a kernel wins, so a record without a top-level
        // kernel falls through to the next level.
        if (!level.chosen || !level.runsOn(features)) continue;
        if (const PixelConversionKernel kernel = conversion.FindKernel(level.level)) return kernel;
    }
    return nullptr;
}

// Every conversion's choice asks the processor itself.
PixelConversionKernel ChooseConversionKernel(const PixelConversion& conversion) {
    return ChooseConversionKernel(conversion, CpuFeatures());
}

void ChooseActiveKernels() {
    // Blank_Uyvy10 is not in PixelConversionList, so it is set on its own before the loop.
    Blank_Uyvy10.activeKernel_ = ChooseConversionKernel(Blank_Uyvy10);
    for (const PixelConversion* conversion : PixelConversionList) {
        conversion->activeKernel_ = ChooseConversionKernel(*conversion);
    }
}

}  // namespace PixelConversions
}  // namespace Znapi
