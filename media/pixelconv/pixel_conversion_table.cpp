// The registry's records, lists and start-up choice. One file, so that
// start-up builds them in this order: the list of levels, the 46 records,
// the list of conversions, then the choice of kernels.
#include "media/pixelconv/pixel_conversion.h"

#include "media/pixelconv/kernels/bit_depth_kernels.h"
#include "media/pixelconv/kernels/blank_copy_kernels.h"
#include "media/pixelconv/kernels/downscale_kernels.h"
#include "media/pixelconv/kernels/half_line_kernels.h"
#include "media/pixelconv/kernels/luma_kernels.h"
#include "media/pixelconv/kernels/multiplex_kernels.h"
#include "media/pixelconv/kernels/pair_order_kernels.h"
#include "media/pixelconv/kernels/planar422_kernels.h"
#include "media/pixelconv/kernels/rgb_kernels.h"
#include "media/pixelconv/kernels/two_plane420_kernels.h"
#include "media/pixelconv/kernels/two_plane422_kernels.h"
#include "media/pixelconv/kernels/v210_kernels.h"
#include "platform/startup_ranks.h"
#include "platform/startup_step.h"

// Every registry object in this file carries this rank, so start-up builds them in the
// pixel-conversion pass; the kernel-choice objects at the end use a different rank of their own.
#define ZN_REGISTRY_RANK ZN_STARTUP_RANK(ZN_RANK_PIXEL_CONVERSIONS)

namespace Znapi {
namespace PixelConversions {

// Built first, before the records and what they are made of.
const std::vector<ImplLevel> ImplLevelList ZN_REGISTRY_RANK = {
    ImplLevels::Reference, ImplLevels::Baseline, ImplLevels::Ssse3,
    ImplLevels::Sse41,     ImplLevels::Avx2,     ImplLevels::Unused,
};

namespace {

namespace Level = ImplLevels;
namespace F = MxPixelFormats;

// The elementary conversions' step flags, by bit.
namespace Step {
// Each step takes its own bit index through StepFlag. A record names its steps by these constants,
// so a new step needs an index that no line here already uses.
constexpr int64_t Cnv8_10 = StepFlag(0);
constexpr int64_t Cnv10_8 = StepFlag(1);
constexpr int64_t Cnv10_16 = StepFlag(2);
constexpr int64_t Cnv16_10 = StepFlag(3);
constexpr int64_t CnvFull_Q2si = StepFlag(4);
constexpr int64_t CnvQ2si_Full = StepFlag(5);
constexpr int64_t Uyvy10_Yuyv10 = StepFlag(6);
constexpr int64_t Uyvy10_Y10 = StepFlag(7);
constexpr int64_t Uyvy10_Yuv422P10 = StepFlag(8);
constexpr int64_t Uyvy10_Yuv422P2_10 = StepFlag(9);
constexpr int64_t Uyvy10_Yuv420P2_10 = StepFlag(10);
constexpr int64_t Uyvy10_Rgb10 = StepFlag(11);
constexpr int64_t Uyvy10_Scale2 = StepFlag(12);
constexpr int64_t Uyvy10_Scale4 = StepFlag(13);
constexpr int64_t Uyvy10_V210 = StepFlag(14);
constexpr int64_t Yuyv10_Uyvy10 = StepFlag(15);
constexpr int64_t Y10_Uyvy10 = StepFlag(16);
constexpr int64_t Yuv422P10_Uyvy10 = StepFlag(17);
constexpr int64_t Yuv422P2_10_Uyvy10 = StepFlag(18);
constexpr int64_t Yuv420P2_10_Uyvy10 = StepFlag(19);
constexpr int64_t Rgb10_Uyvy10 = StepFlag(20);
constexpr int64_t V210_Uyvy10 = StepFlag(21);
// The copy, V210 packing, blanking and 4K multiplexing steps take indices from 24 upward, apart
// from the layout steps above.
constexpr int64_t Copy10 = StepFlag(24);
constexpr int64_t Pack_V210 = StepFlag(25);
constexpr int64_t Unpack_V210 = StepFlag(26);
constexpr int64_t Blank_Uyvy10 = StepFlag(27);
constexpr int64_t Mux4k_Uyvy10 = StepFlag(28);
constexpr int64_t Mux4k2si_Uyvy10 = StepFlag(29);
constexpr int64_t Demux4k_Uyvy10 = StepFlag(30);
constexpr int64_t Demux4k2si_Uyvy10 = StepFlag(31);
}  // namespace Step

// The five pair lists hold the same eight layouts in the same order and differ only in bit depth.
// Entry k of any list names the same layout as entry k of the others. Cnv10_16 takes this list, so
// one record serves all eight layouts.
const std::vector<FormatPair> kPairs10To16 ZN_REGISTRY_RANK = {
    {F::Uyvy10, F::Uyvy16},           {F::Rgb10, F::Rgb16},
    {F::Raw10, F::Raw16},             {F::Y10, F::Y16},
    {F::Yuv420P2_10, F::Yuv420P2_16}, {F::Yuv422P10, F::Yuv422P16},
    {F::Yuv422P2_10, F::Yuv422P2_16}, {F::Yuyv10, F::Yuyv16},
};

// The list that Cnv10_8 takes. For example, its {Yuv422P10, Yuv422P8} entry is the depth change
// that Uyvy10_Yuv422P8 makes as its second step.
const std::vector<FormatPair> kPairs10To8 ZN_REGISTRY_RANK = {
    {F::Uyvy10, F::Uyvy8},           {F::Rgb10, F::Rgb8},
    {F::Raw10, F::Raw8},             {F::Y10, F::Y8},
    {F::Yuv420P2_10, F::Yuv420P2_8}, {F::Yuv422P10, F::Yuv422P8},
    {F::Yuv422P2_10, F::Yuv422P2_8}, {F::Yuyv10, F::Yuyv8},
};

// The list that Cnv16_10 takes, the reverse of kPairs10To16 entry by entry.
const std::vector<FormatPair> kPairs16To10 ZN_REGISTRY_RANK = {
    {F::Uyvy16, F::Uyvy10},           {F::Rgb16, F::Rgb10},
    {F::Raw16, F::Raw10},             {F::Y16, F::Y10},
    {F::Yuv420P2_16, F::Yuv420P2_10}, {F::Yuv422P16, F::Yuv422P10},
    {F::Yuv422P2_16, F::Yuv422P2_10}, {F::Yuyv16, F::Yuyv10},
};

// The list that Cnv8_10 takes, the reverse of kPairs10To8 entry by entry.
const std::vector<FormatPair> kPairs8To10 ZN_REGISTRY_RANK = {
    {F::Uyvy8, F::Uyvy10},           {F::Rgb8, F::Rgb10},
    {F::Raw8, F::Raw10},             {F::Y8, F::Y10},
    {F::Yuv420P2_8, F::Yuv420P2_10}, {F::Yuv422P8, F::Yuv422P10},
    {F::Yuv422P2_8, F::Yuv422P2_10}, {F::Yuyv8, F::Yuyv10},
};

// Each entry pairs a 10-bit layout with itself, because Copy10 changes neither layout nor depth.
const std::vector<FormatPair> kPairs10To10 ZN_REGISTRY_RANK = {
    {F::Uyvy10, F::Uyvy10},           {F::Rgb10, F::Rgb10},
    {F::Raw10, F::Raw10},             {F::Y10, F::Y10},
    {F::Yuv420P2_10, F::Yuv420P2_10}, {F::Yuv422P10, F::Yuv422P10},
    {F::Yuv422P2_10, F::Yuv422P2_10}, {F::Yuyv10, F::Yuyv10},
};

// Held by the 4K multiplexing and demultiplexing conversions.
const std::vector<AuxPair> kMux4kAuxPairs ZN_REGISTRY_RANK = {
    {62, 0}, {63, 0}, {64, 0}, {65, 0}, {66, 0}, {50, 0}, {51, 0}, {52, 0}, {53, 0}, {54, 0}, {55, 0},
};

}  // namespace

// Name, lines in and out, phases, steps, format pairs, kernels by level,
// aux pairs.
const PixelConversion Blank_Uyvy10 ZN_REGISTRY_RANK(
    L"Blank_Uyvy10", 0, 1, 4, {Step::Blank_Uyvy10}, {{F::None, F::Uyvy10}},
    {{Level::Reference, Reference::Blank_Uyvy10}, {Level::Baseline, Baseline::Blank_Uyvy10},
     {Level::Ssse3, Ssse3::Blank_Uyvy10}}, {});
// The four depth conversions each have kernels at Reference, Baseline, Ssse3 and Avx2. Each takes
// one line in, gives one line out and runs in one phase.
const PixelConversion Cnv10_16 ZN_REGISTRY_RANK(
    L"Cnv10_16", 1, 1, 1, {Step::Cnv10_16}, kPairs10To16,
    {{Level::Reference, Reference::Cnv10_16}, {Level::Baseline, Baseline::Cnv10_16}, {Level::Ssse3, Ssse3::Cnv10_16},
     {Level::Avx2, Avx2::Cnv10_16}}, {});
const PixelConversion Cnv10_8 ZN_REGISTRY_RANK(
    L"Cnv10_8", 1, 1, 1, {Step::Cnv10_8}, kPairs10To8,
    {{Level::Reference, Reference::Cnv10_8}, {Level::Baseline, Baseline::Cnv10_8}, {Level::Ssse3, Ssse3::Cnv10_8},
     {Level::Avx2, Avx2::Cnv10_8}}, {});
const PixelConversion Cnv16_10 ZN_REGISTRY_RANK(
    L"Cnv16_10", 1, 1, 1, {Step::Cnv16_10}, kPairs16To10,
    {{Level::Reference, Reference::Cnv16_10}, {Level::Baseline, Baseline::Cnv16_10}, {Level::Ssse3, Ssse3::Cnv16_10},
     {Level::Avx2, Avx2::Cnv16_10}}, {});
const PixelConversion Cnv8_10 ZN_REGISTRY_RANK(
    L"Cnv8_10", 1, 1, 1, {Step::Cnv8_10}, kPairs8To10,
    {{Level::Reference, Reference::Cnv8_10}, {Level::Baseline, Baseline::Cnv8_10}, {Level::Ssse3, Ssse3::Cnv8_10},
     {Level::Avx2, Avx2::Cnv8_10}}, {});
// These two records pair Uyvy10 with itself, so their step changes how samples are arranged within
// the layout rather than the format. They have kernels only at Reference and Baseline.
const PixelConversion CnvFull_Q2si ZN_REGISTRY_RANK(
    L"CnvFull_Q2si", 1, 1, 1, {Step::CnvFull_Q2si}, {{F::Uyvy10, F::Uyvy10}},
    {{Level::Reference, Reference::CnvFull_Q2si}, {Level::Baseline, Baseline::CnvFull_Q2si}}, {});
// The reverse of CnvFull_Q2si, with the same two kernel levels.
const PixelConversion CnvQ2si_Full ZN_REGISTRY_RANK(
    L"CnvQ2si_Full", 1, 1, 1, {Step::CnvQ2si_Full}, {{F::Uyvy10, F::Uyvy10}},
    {{Level::Reference, Reference::CnvQ2si_Full}, {Level::Baseline, Baseline::CnvQ2si_Full}}, {});
// Copy10 has no Avx2 kernel. Its highest level is Ssse3.
const PixelConversion Copy10 ZN_REGISTRY_RANK(
    L"Copy10", 1, 1, 1, {Step::Copy10}, kPairs10To10,
    {{Level::Reference, Reference::Copy10}, {Level::Baseline, Baseline::Copy10}, {Level::Ssse3, Ssse3::Copy10}}, {});
// Demultiplexing takes one line in and gives two lines out here, or four for Demux4k. Each of the
// eight mux and demux records carries the same kMux4kAuxPairs list, and every other record passes
// an empty aux list. The elementary mux and demux records have kernels at Reference and Ssse3 but
// not at Baseline.
const PixelConversion Demux4k2si_Uyvy10 ZN_REGISTRY_RANK(
    L"Demux4k2si_Uyvy10", 1, 2, 1, {Step::Demux4k2si_Uyvy10}, {{F::Uyvy10, F::Uyvy10}},
    {{Level::Reference, Reference::Demux4k2si_Uyvy10}, {Level::Ssse3, Ssse3::Demux4k2si_Uyvy10}}, kMux4kAuxPairs);
// In a composite record, the steps list holds two elementary steps. Here the 16-to-10 depth step
// comes first, because the input is Uyvy16, and the pair maps Uyvy16 straight to Uyvy10. The only
// kernel is at Ssse3, so this record has no Reference entry.
const PixelConversion Demux4k2si_Uyvy16_Uyvy10 ZN_REGISTRY_RANK(
    L"Demux4k2si_Uyvy16_Uyvy10", 1, 2, 1, {Step::Cnv16_10, Step::Demux4k2si_Uyvy10}, {{F::Uyvy16, F::Uyvy10}},
    {{Level::Ssse3, Ssse3::Demux4k2si_Uyvy16_Uyvy10}}, kMux4kAuxPairs);
// This record has the same single step as the two-output demux but gives four output lines.
const PixelConversion Demux4k_Uyvy10 ZN_REGISTRY_RANK(
    L"Demux4k_Uyvy10", 1, 4, 1, {Step::Demux4k_Uyvy10}, {{F::Uyvy10, F::Uyvy10}},
    {{Level::Reference, Reference::Demux4k_Uyvy10}, {Level::Ssse3, Ssse3::Demux4k_Uyvy10}}, kMux4kAuxPairs);
// This is the four-output form of the composite above, again with only an Ssse3 kernel.
const PixelConversion Demux4k_Uyvy16_Uyvy10 ZN_REGISTRY_RANK(
    L"Demux4k_Uyvy16_Uyvy10", 1, 4, 1, {Step::Cnv16_10, Step::Demux4k_Uyvy10}, {{F::Uyvy16, F::Uyvy10}},
    {{Level::Ssse3, Ssse3::Demux4k_Uyvy16_Uyvy10}}, kMux4kAuxPairs);
// Multiplexing reverses demultiplexing: two lines in and one line out, or four in for Mux4k.
const PixelConversion Mux4k2si_Uyvy10 ZN_REGISTRY_RANK(
    L"Mux4k2si_Uyvy10", 2, 1, 1, {Step::Mux4k2si_Uyvy10}, {{F::Uyvy10, F::Uyvy10}},
    {{Level::Reference, Reference::Mux4k2si_Uyvy10}, {Level::Ssse3, Ssse3::Mux4k2si_Uyvy10}}, kMux4kAuxPairs);
// Here the depth step comes last, because the output is Uyvy16 and the input is Uyvy10.
const PixelConversion Mux4k2si_Uyvy10_Uyvy16 ZN_REGISTRY_RANK(
    L"Mux4k2si_Uyvy10_Uyvy16", 2, 1, 1, {Step::Mux4k2si_Uyvy10, Step::Cnv10_16}, {{F::Uyvy10, F::Uyvy16}},
    {{Level::Ssse3, Ssse3::Mux4k2si_Uyvy10_Uyvy16}}, kMux4kAuxPairs);
// Four input lines are multiplexed into one output line, with kernels at Reference and Ssse3.
const PixelConversion Mux4k_Uyvy10 ZN_REGISTRY_RANK(
    L"Mux4k_Uyvy10", 4, 1, 1, {Step::Mux4k_Uyvy10}, {{F::Uyvy10, F::Uyvy10}},
    {{Level::Reference, Reference::Mux4k_Uyvy10}, {Level::Ssse3, Ssse3::Mux4k_Uyvy10}}, kMux4kAuxPairs);
// This is the four-input composite, with the mux step followed by the 10-to-16 step and only an
// Ssse3 kernel.
const PixelConversion Mux4k_Uyvy10_Uyvy16 ZN_REGISTRY_RANK(
    L"Mux4k_Uyvy10_Uyvy16", 4, 1, 1, {Step::Mux4k_Uyvy10, Step::Cnv10_16}, {{F::Uyvy10, F::Uyvy16}},
    {{Level::Ssse3, Ssse3::Mux4k_Uyvy10_Uyvy16}}, kMux4kAuxPairs);
// Pack_V210 and Unpack_V210 each run in three phases. Every other record runs in one, except
// Blank_Uyvy10, which runs in four. Both pair V210 with itself.
const PixelConversion Pack_V210 ZN_REGISTRY_RANK(
    L"Pack_V210", 1, 1, 3, {Step::Pack_V210}, {{F::V210, F::V210}},
    {{Level::Reference, Reference::Pack_V210}, {Level::Baseline, Baseline::Pack_V210}}, {});
// There is no Avx2 kernel here, although the opposite direction, Uyvy10_Rgb10, has one.
const PixelConversion Rgb10_Uyvy10 ZN_REGISTRY_RANK(
    L"Rgb10_Uyvy10", 1, 1, 1, {Step::Rgb10_Uyvy10}, {{F::Rgb10, F::Uyvy10}},
    {{Level::Reference, Reference::Rgb10_Uyvy10}, {Level::Baseline, Baseline::Rgb10_Uyvy10}, {Level::Ssse3, Ssse3::Rgb10_Uyvy10}}, {});
// This record has the same line counts, phases and kernel levels as Pack_V210.
const PixelConversion Unpack_V210 ZN_REGISTRY_RANK(
    L"Unpack_V210", 1, 1, 3, {Step::Unpack_V210}, {{F::V210, F::V210}},
    {{Level::Reference, Reference::Unpack_V210}, {Level::Baseline, Baseline::Unpack_V210}}, {});
// Kernels exist at all four levels that the depth conversions use.
const PixelConversion Uyvy10_Rgb10 ZN_REGISTRY_RANK(
    L"Uyvy10_Rgb10", 1, 1, 1, {Step::Uyvy10_Rgb10}, {{F::Uyvy10, F::Rgb10}},
    {{Level::Reference, Reference::Uyvy10_Rgb10}, {Level::Baseline, Baseline::Uyvy10_Rgb10}, {Level::Ssse3, Ssse3::Uyvy10_Rgb10}, {Level::Avx2, Avx2::Uyvy10_Rgb10}}, {});
// Scaling reads two source lines for each output line, and Uyvy10_Scale4 reads four. Input and
// output are both Uyvy10, so the step changes size but not format.
const PixelConversion Uyvy10_Scale2 ZN_REGISTRY_RANK(
    L"Uyvy10_Scale2", 2, 1, 1, {Step::Uyvy10_Scale2}, {{F::Uyvy10, F::Uyvy10}},
    {{Level::Reference, Reference::Uyvy10_Scale2}, {Level::Baseline, Baseline::Uyvy10_Scale2},
     {Level::Ssse3, Ssse3::Uyvy10_Scale2}}, {});
// Four input lines give one output line, with kernels at Reference, Baseline and Ssse3.
const PixelConversion Uyvy10_Scale4 ZN_REGISTRY_RANK(
    L"Uyvy10_Scale4", 4, 1, 1, {Step::Uyvy10_Scale4}, {{F::Uyvy10, F::Uyvy10}},
    {{Level::Reference, Reference::Uyvy10_Scale4}, {Level::Baseline, Baseline::Uyvy10_Scale4},
     {Level::Ssse3, Ssse3::Uyvy10_Scale4}}, {});
// The V210 records use the Sse41 level instead of Ssse3, and this direction also has an Avx2
// kernel.
const PixelConversion Uyvy10_V210 ZN_REGISTRY_RANK(
    L"Uyvy10_V210", 1, 1, 1, {Step::Uyvy10_V210}, {{F::Uyvy10, F::V210}},
    {{Level::Reference, Reference::Uyvy10_V210}, {Level::Baseline, Baseline::Uyvy10_V210},
     {Level::Sse41, Sse41::Uyvy10_V210}, {Level::Avx2, Avx2::Uyvy10_V210}}, {});
// Only the luma is taken. The record has one line in and one line out, with kernels up to Ssse3.
const PixelConversion Uyvy10_Y10 ZN_REGISTRY_RANK(
    L"Uyvy10_Y10", 1, 1, 1, {Step::Uyvy10_Y10}, {{F::Uyvy10, F::Y10}},
    {{Level::Reference, Reference::Uyvy10_Y10}, {Level::Baseline, Baseline::Uyvy10_Y10}, {Level::Ssse3, Ssse3::Uyvy10_Y10}}, {});
// The 4:2:0 records take two lines in and give two lines out. The pair of source lines is
// converted together, which lets the output chroma come from both lines.
const PixelConversion Uyvy10_Yuv420P2_10 ZN_REGISTRY_RANK(
    L"Uyvy10_Yuv420P2_10", 2, 2, 1, {Step::Uyvy10_Yuv420P2_10}, {{F::Uyvy10, F::Yuv420P2_10}},
    {{Level::Reference, Reference::Uyvy10_Yuv420P2_10}, {Level::Baseline, Baseline::Uyvy10_Yuv420P2_10}, {Level::Ssse3, Ssse3::Uyvy10_Yuv420P2_10}, {Level::Avx2, Avx2::Uyvy10_Yuv420P2_10}}, {});
// Uyvy10_Yuv420P2_8 runs two steps, bits 10 and 1: the layout step, then 10-to-8. It has only an
// Ssse3 kernel, so no portable fallback is listed for it.
const PixelConversion Uyvy10_Yuv420P2_8 ZN_REGISTRY_RANK(
    L"Uyvy10_Yuv420P2_8", 2, 2, 1, {Step::Uyvy10_Yuv420P2_10, Step::Cnv10_8}, {{F::Uyvy10, F::Yuv420P2_8}},
    {{Level::Ssse3, Ssse3::Uyvy10_Yuv420P2_8}}, {});
// This is the elementary 4:2:2 planar step, with kernels at four levels.
const PixelConversion Uyvy10_Yuv422P10 ZN_REGISTRY_RANK(
    L"Uyvy10_Yuv422P10", 1, 1, 1, {Step::Uyvy10_Yuv422P10}, {{F::Uyvy10, F::Yuv422P10}},
    {{Level::Reference, Reference::Uyvy10_Yuv422P10}, {Level::Baseline, Baseline::Uyvy10_Yuv422P10}, {Level::Ssse3, Ssse3::Uyvy10_Yuv422P10}, {Level::Avx2, Avx2::Uyvy10_Yuv422P10}}, {});
// A 10-to-16 composite, listing the layout step first and then the depth step.
const PixelConversion Uyvy10_Yuv422P16 ZN_REGISTRY_RANK(
    L"Uyvy10_Yuv422P16", 1, 1, 1, {Step::Uyvy10_Yuv422P10, Step::Cnv10_16}, {{F::Uyvy10, F::Yuv422P16}},
    {{Level::Ssse3, Ssse3::Uyvy10_Yuv422P16}}, {});
// This is the elementary step for the two-plane 4:2:2 layout, with kernels at four levels.
const PixelConversion Uyvy10_Yuv422P2_10 ZN_REGISTRY_RANK(
    L"Uyvy10_Yuv422P2_10", 1, 1, 1, {Step::Uyvy10_Yuv422P2_10}, {{F::Uyvy10, F::Yuv422P2_10}},
    {{Level::Reference, Reference::Uyvy10_Yuv422P2_10}, {Level::Baseline, Baseline::Uyvy10_Yuv422P2_10}, {Level::Ssse3, Ssse3::Uyvy10_Yuv422P2_10}, {Level::Avx2, Avx2::Uyvy10_Yuv422P2_10}}, {});
// This is the only composite record with a kernel above Ssse3: it also has an Avx2 kernel.
const PixelConversion Uyvy10_Yuv422P2_16 ZN_REGISTRY_RANK(
    L"Uyvy10_Yuv422P2_16", 1, 1, 1, {Step::Uyvy10_Yuv422P2_10, Step::Cnv10_16}, {{F::Uyvy10, F::Yuv422P2_16}},
    {{Level::Ssse3, Ssse3::Uyvy10_Yuv422P2_16}, {Level::Avx2, Avx2::Uyvy10_Yuv422P2_16}}, {});
// A 10-to-8 composite built on the two-plane 4:2:2 step.
const PixelConversion Uyvy10_Yuv422P2_8 ZN_REGISTRY_RANK(
    L"Uyvy10_Yuv422P2_8", 1, 1, 1, {Step::Uyvy10_Yuv422P2_10, Step::Cnv10_8}, {{F::Uyvy10, F::Yuv422P2_8}},
    {{Level::Ssse3, Ssse3::Uyvy10_Yuv422P2_8}}, {});
// A 10-to-8 composite built on the planar 4:2:2 step.
const PixelConversion Uyvy10_Yuv422P8 ZN_REGISTRY_RANK(
    L"Uyvy10_Yuv422P8", 1, 1, 1, {Step::Uyvy10_Yuv422P10, Step::Cnv10_8}, {{F::Uyvy10, F::Yuv422P8}},
    {{Level::Ssse3, Ssse3::Uyvy10_Yuv422P8}}, {});
// Both directions between Uyvy10 and Yuyv10 use the same SwapSymbolPairs10 kernel at each level. A
// change to that kernel therefore changes this record and Yuyv10_Uyvy10 together.
const PixelConversion Uyvy10_Yuyv10 ZN_REGISTRY_RANK(
    L"Uyvy10_Yuyv10", 1, 1, 1, {Step::Uyvy10_Yuyv10}, {{F::Uyvy10, F::Yuyv10}},
    {{Level::Reference, Reference::SwapSymbolPairs10}, {Level::Baseline, Baseline::SwapSymbolPairs10}, {Level::Ssse3, Ssse3::SwapSymbolPairs10}, {Level::Avx2, Avx2::SwapSymbolPairs10}}, {});
// This composite swaps the pairs and then widens the samples to 16 bits.
const PixelConversion Uyvy10_Yuyv16 ZN_REGISTRY_RANK(
    L"Uyvy10_Yuyv16", 1, 1, 1, {Step::Uyvy10_Yuyv10, Step::Cnv10_16}, {{F::Uyvy10, F::Yuyv16}},
    {{Level::Ssse3, Ssse3::Uyvy10_Yuyv16}}, {});
// This composite swaps the pairs and then narrows the samples to 8 bits.
const PixelConversion Uyvy10_Yuyv8 ZN_REGISTRY_RANK(
    L"Uyvy10_Yuyv8", 1, 1, 1, {Step::Uyvy10_Yuyv10, Step::Cnv10_8}, {{F::Uyvy10, F::Yuyv8}},
    {{Level::Ssse3, Ssse3::Uyvy10_Yuyv8}}, {});
// This record has an Sse41 kernel but no Avx2 one, unlike Uyvy10_V210.
const PixelConversion V210_Uyvy10 ZN_REGISTRY_RANK(
    L"V210_Uyvy10", 1, 1, 1, {Step::V210_Uyvy10}, {{F::V210, F::Uyvy10}},
    {{Level::Reference, Reference::V210_Uyvy10}, {Level::Baseline, Baseline::V210_Uyvy10},
     {Level::Sse41, Sse41::V210_Uyvy10}}, {});
// This record adds chroma to a luma-only line and has kernels up to Ssse3.
const PixelConversion Y10_Uyvy10 ZN_REGISTRY_RANK(
    L"Y10_Uyvy10", 1, 1, 1, {Step::Y10_Uyvy10}, {{F::Y10, F::Uyvy10}},
    {{Level::Reference, Reference::Y10_Uyvy10}, {Level::Baseline, Baseline::Y10_Uyvy10}, {Level::Ssse3, Ssse3::Y10_Uyvy10}}, {});
// This is the reverse of Uyvy10_Yuv420P2_10: two lines in and two lines out, with no Avx2 kernel.
const PixelConversion Yuv420P2_10_Uyvy10 ZN_REGISTRY_RANK(
    L"Yuv420P2_10_Uyvy10", 2, 2, 1, {Step::Yuv420P2_10_Uyvy10}, {{F::Yuv420P2_10, F::Uyvy10}},
    {{Level::Reference, Reference::Yuv420P2_10_Uyvy10}, {Level::Baseline, Baseline::Yuv420P2_10_Uyvy10}, {Level::Ssse3, Ssse3::Yuv420P2_10_Uyvy10}}, {});
// The depth step comes first here, because the 8-bit samples are in the input.
const PixelConversion Yuv420P2_8_Uyvy10 ZN_REGISTRY_RANK(
    L"Yuv420P2_8_Uyvy10", 2, 2, 1, {Step::Cnv8_10, Step::Yuv420P2_10_Uyvy10}, {{F::Yuv420P2_8, F::Uyvy10}},
    {{Level::Ssse3, Ssse3::Yuv420P2_8_Uyvy10}}, {});
// This is the reverse of the planar 4:2:2 step, with kernels up to Ssse3.
const PixelConversion Yuv422P10_Uyvy10 ZN_REGISTRY_RANK(
    L"Yuv422P10_Uyvy10", 1, 1, 1, {Step::Yuv422P10_Uyvy10}, {{F::Yuv422P10, F::Uyvy10}},
    {{Level::Reference, Reference::Yuv422P10_Uyvy10}, {Level::Baseline, Baseline::Yuv422P10_Uyvy10}, {Level::Ssse3, Ssse3::Yuv422P10_Uyvy10}}, {});
// The input's 16-bit samples are narrowed first, then the layout is converted.
const PixelConversion Yuv422P16_Uyvy10 ZN_REGISTRY_RANK(
    L"Yuv422P16_Uyvy10", 1, 1, 1, {Step::Cnv16_10, Step::Yuv422P10_Uyvy10}, {{F::Yuv422P16, F::Uyvy10}},
    {{Level::Ssse3, Ssse3::Yuv422P16_Uyvy10}}, {});
// This is the reverse of the two-plane 4:2:2 step, with kernels up to Ssse3.
const PixelConversion Yuv422P2_10_Uyvy10 ZN_REGISTRY_RANK(
    L"Yuv422P2_10_Uyvy10", 1, 1, 1, {Step::Yuv422P2_10_Uyvy10}, {{F::Yuv422P2_10, F::Uyvy10}},
    {{Level::Reference, Reference::Yuv422P2_10_Uyvy10}, {Level::Baseline, Baseline::Yuv422P2_10_Uyvy10}, {Level::Ssse3, Ssse3::Yuv422P2_10_Uyvy10}}, {});
// A composite that narrows 16 to 10 bits and then converts the two-plane layout to Uyvy10.
const PixelConversion Yuv422P2_16_Uyvy10 ZN_REGISTRY_RANK(
    L"Yuv422P2_16_Uyvy10", 1, 1, 1, {Step::Cnv16_10, Step::Yuv422P2_10_Uyvy10}, {{F::Yuv422P2_16, F::Uyvy10}},
    {{Level::Ssse3, Ssse3::Yuv422P2_16_Uyvy10}}, {});
// A composite that widens 8 to 10 bits and then converts the two-plane layout to Uyvy10.
const PixelConversion Yuv422P2_8_Uyvy10 ZN_REGISTRY_RANK(
    L"Yuv422P2_8_Uyvy10", 1, 1, 1, {Step::Cnv8_10, Step::Yuv422P2_10_Uyvy10}, {{F::Yuv422P2_8, F::Uyvy10}},
    {{Level::Ssse3, Ssse3::Yuv422P2_8_Uyvy10}}, {});
// A composite that widens 8 to 10 bits and then converts the planar layout to Uyvy10.
const PixelConversion Yuv422P8_Uyvy10 ZN_REGISTRY_RANK(
    L"Yuv422P8_Uyvy10", 1, 1, 1, {Step::Cnv8_10, Step::Yuv422P10_Uyvy10}, {{F::Yuv422P8, F::Uyvy10}},
    {{Level::Ssse3, Ssse3::Yuv422P8_Uyvy10}}, {});
// This record uses the same swap kernels as Uyvy10_Yuyv10, with the format pair reversed.
const PixelConversion Yuyv10_Uyvy10 ZN_REGISTRY_RANK(
    L"Yuyv10_Uyvy10", 1, 1, 1, {Step::Yuyv10_Uyvy10}, {{F::Yuyv10, F::Uyvy10}},
    {{Level::Reference, Reference::SwapSymbolPairs10}, {Level::Baseline, Baseline::SwapSymbolPairs10}, {Level::Ssse3, Ssse3::SwapSymbolPairs10}, {Level::Avx2, Avx2::SwapSymbolPairs10}}, {});

// The list holds the records by address and orders them with elementary conversions first and
// two-step composites last. A record defined above but absent from this list, such as
// Blank_Uyvy10, is not reached through it.
const std::vector<const PixelConversion*> PixelConversionList ZN_REGISTRY_RANK = {
    &Cnv8_10, &Cnv10_8, &Cnv10_16,
    &Cnv16_10, &CnvFull_Q2si, &CnvQ2si_Full,
    &Demux4k_Uyvy10, &Demux4k2si_Uyvy10, &Mux4k_Uyvy10,
    &Mux4k2si_Uyvy10, &Rgb10_Uyvy10, &Uyvy10_Rgb10,
    &Uyvy10_Scale2, &Uyvy10_Scale4, &Uyvy10_Y10,
    &Y10_Uyvy10, &Uyvy10_Yuv420P2_10, &Yuv420P2_10_Uyvy10,
    &Uyvy10_Yuv422P10, &Yuv422P10_Uyvy10, &Uyvy10_Yuv422P2_10,
    &Yuv422P2_10_Uyvy10, &Uyvy10_Yuyv10, &Yuyv10_Uyvy10,
    &Uyvy10_V210, &V210_Uyvy10, &Copy10,
    &Pack_V210, &Unpack_V210, &Demux4k_Uyvy16_Uyvy10,
    &Demux4k2si_Uyvy16_Uyvy10, &Mux4k_Uyvy10_Uyvy16, &Mux4k2si_Uyvy10_Uyvy16,
    &Uyvy10_Yuv420P2_8, &Uyvy10_Yuv422P16, &Uyvy10_Yuv422P8,
    &Uyvy10_Yuv422P2_16, &Uyvy10_Yuv422P2_8, &Uyvy10_Yuyv8,
    &Uyvy10_Yuyv16, &Yuv420P2_8_Uyvy10, &Yuv422P8_Uyvy10,
    &Yuv422P16_Uyvy10, &Yuv422P2_8_Uyvy10, &Yuv422P2_16_Uyvy10,
};

namespace {

// A named start-up step at the registry's rank, declared after the records and the list.
const StartupStep kRegistryBuilt ZN_REGISTRY_RANK("pixel-conversion registry");

// Runs with this file's static initialisers, after everything above; every
// user of the registry links this file in.
const StartupCall kernelsChosen ZN_STARTUP_RANK(ZN_RANK_KERNEL_CHOICE)(&ChooseActiveKernels);
// A second named step at the kernel-choice rank, the same rank as the ChooseActiveKernels call
// above it.
const StartupStep kKernelsChosen ZN_STARTUP_RANK(ZN_RANK_KERNEL_CHOICE)("kernel choice");

}  // namespace
}  // namespace PixelConversions
}  // namespace Znapi
