// The registry of named pixel conversions. Each record names a conversion,
// says how many lines one kernel call takes and gives, lists the elementary
// steps it performs and the pixel-format pairs it accepts, and holds its
// kernels, at most one per implementation level. At start-up every record
// chooses the kernel that suits the processor; afterwards the registry is
// read-only and any thread may read it without a lock.
//
//   int32_t phase = 0;
//   if (IsError(Uyvy10_V210.Run(job, &phase))) ...  // no kernel for this processor
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "media/mx_pixel_format.h"
#include "media/pixelconv/impl_level.h"
#include "media/pixelconv/pixel_conversion_job.h"
#include "platform/cpu_features.h"
#include "platform/result_code.h"

namespace Znapi {
namespace PixelConversions {

struct FormatPair {
    MxPixelFormat input;  // MxPixelFormats::None for a conversion without input
    MxPixelFormat output;
};

struct LevelKernel {
    ImplLevel level;
    PixelConversionKernel kernel;
};

struct AuxPair {
    int32_t first;
    int32_t second;
};

// The flag of elementary step `bit`: 2^bit, with bit 31 sign-extended to
// -2^31 as its 32-bit value is.
constexpr int64_t StepFlag(int bit) { return static_cast<int32_t>(uint32_t{1} << bit); }

class PixelConversion {
public:
    PixelConversion(std::wstring name, int32_t numInLines, int32_t numOutLines, int32_t numPhases,
                    std::vector<int64_t> steps, std::vector<FormatPair> formatPairs,
                    std::vector<LevelKernel> kernels, std::vector<AuxPair> auxPairs);
    PixelConversion(const PixelConversion&) = delete;
    PixelConversion& operator=(const PixelConversion&) = delete;

    std::wstring Name;
    // Lines that one kernel call reads and writes, counted on the first
    // input and output plane.
    int32_t NumInLines;
    int32_t NumOutLines;
    // The period of the phase carried from call to call; 1 for none.
    int32_t NumPhases;
    // The flags of the elementary conversions performed, in order.
    std::vector<int64_t> Steps;
    std::vector<FormatPair> FormatPairs;
    std::vector<LevelKernel> Kernels;
    // Stored for the code that runs conversions; nothing here reads them.
    std::vector<AuxPair> AuxPairs;

    // The kernel of the first entry of that level, or null.
    PixelConversionKernel FindKernel(ImplLevel level) const;

    // The kernel chosen at start-up, or null when no kernel of this
    // conversion runs on this processor (or before start-up has chosen).
    PixelConversionKernel ActiveKernel() const { return activeKernel_; }
    bool IsAvailable() const { return activeKernel_ != nullptr; }

    // Calls the active kernel with the job and stores what it returns (the
    // phase reached, where the conversion has one) into *phaseAfter when
    // given. ResultNotSupported, without touching any buffer, when no kernel
    // of this conversion runs on this processor.
    [[nodiscard]] ResultCode Run(const PixelConversionJob& job, int32_t* phaseAfter = nullptr) const;

private:
    friend void ChooseActiveKernels();

    // Set once at start-up, in the one thread that runs start-up.
    mutable PixelConversionKernel activeKernel_ = nullptr;
};

// The start-up choice for one conversion: AVX2, then SSE4.1, then SSSE3
// kernels where the processor has the feature, else the baseline kernel,
// which may be null. The reference is never chosen. The first form asks
// the processor; the second takes the features as given.
PixelConversionKernel ChooseConversionKernel(const PixelConversion& conversion);
PixelConversionKernel ChooseConversionKernel(const PixelConversion& conversion, const CpuFeatures& features);

// Sets every record's active kernel by the choice above. Start-up calls it
// once, after the records and the lists are built.
void ChooseActiveKernels();

// The 46 records.
extern const PixelConversion Blank_Uyvy10;
extern const PixelConversion Cnv10_16;
extern const PixelConversion Cnv10_8;
extern const PixelConversion Cnv16_10;
extern const PixelConversion Cnv8_10;
extern const PixelConversion CnvFull_Q2si;
extern const PixelConversion CnvQ2si_Full;
extern const PixelConversion Copy10;
extern const PixelConversion Demux4k2si_Uyvy10;
extern const PixelConversion Demux4k2si_Uyvy16_Uyvy10;
extern const PixelConversion Demux4k_Uyvy10;
extern const PixelConversion Demux4k_Uyvy16_Uyvy10;
extern const PixelConversion Mux4k2si_Uyvy10;
extern const PixelConversion Mux4k2si_Uyvy10_Uyvy16;
extern const PixelConversion Mux4k_Uyvy10;
extern const PixelConversion Mux4k_Uyvy10_Uyvy16;
extern const PixelConversion Pack_V210;
extern const PixelConversion Rgb10_Uyvy10;
extern const PixelConversion Unpack_V210;
extern const PixelConversion Uyvy10_Rgb10;
extern const PixelConversion Uyvy10_Scale2;
extern const PixelConversion Uyvy10_Scale4;
extern const PixelConversion Uyvy10_V210;
extern const PixelConversion Uyvy10_Y10;
extern const PixelConversion Uyvy10_Yuv420P2_10;
extern const PixelConversion Uyvy10_Yuv420P2_8;
extern const PixelConversion Uyvy10_Yuv422P10;
extern const PixelConversion Uyvy10_Yuv422P16;
extern const PixelConversion Uyvy10_Yuv422P2_10;
extern const PixelConversion Uyvy10_Yuv422P2_16;
extern const PixelConversion Uyvy10_Yuv422P2_8;
extern const PixelConversion Uyvy10_Yuv422P8;
extern const PixelConversion Uyvy10_Yuyv10;
extern const PixelConversion Uyvy10_Yuyv16;
extern const PixelConversion Uyvy10_Yuyv8;
extern const PixelConversion V210_Uyvy10;
extern const PixelConversion Y10_Uyvy10;
extern const PixelConversion Yuv420P2_10_Uyvy10;
extern const PixelConversion Yuv420P2_8_Uyvy10;
extern const PixelConversion Yuv422P10_Uyvy10;
extern const PixelConversion Yuv422P16_Uyvy10;
extern const PixelConversion Yuv422P2_10_Uyvy10;
extern const PixelConversion Yuv422P2_16_Uyvy10;
extern const PixelConversion Yuv422P2_8_Uyvy10;
extern const PixelConversion Yuv422P8_Uyvy10;
extern const PixelConversion Yuyv10_Uyvy10;

// Every record but Blank_Uyvy10, in the registry's fixed order.
extern const std::vector<const PixelConversion*> PixelConversionList;

// The six levels in the order 3, 2, 4, 5, 0, 1.
extern const std::vector<ImplLevel> ImplLevelList;

}  // namespace PixelConversions
}  // namespace Znapi
