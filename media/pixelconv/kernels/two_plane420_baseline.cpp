/*
 * Splits a pair of packed 10-bit 4:2:2 lines into two luma lines and one chroma line, averaging
 * the pair's chroma. It also joins them back, repeating the chroma line on both outputs. Both
 * directions move whole five-byte groups through 64-bit words while enough symbols remain, then
 * finish the line with symbol readers and writers. The job wrappers take the upper and lower lines
 * from lines[0] and lines[1] of the 4:2:2 buffer, and the chroma from the second plane's first
 * line.
 */
#include "media/pixelconv/kernels/two_plane420_kernels.h"

#include "media/blocks/packed10_scalar.h"
#include "media/pixelconv/kernels/planar422_kernels.h"

namespace Znapi {
namespace PixelConversions {
namespace Baseline {
namespace {

// Symbols 0 to 7 of a line from two groups.
struct EightSymbols {
    // Each group is five bytes holding four 10-bit symbols, so the second group starts five bytes
    // on.
    explicit EightSymbols(const uint8_t* line) : first(Blocks::LoadGroup10(line)), second(Blocks::LoadGroup10(line + 5)) {}
    unsigned operator[](int i) const { return Blocks::GroupSample10(i < 4 ? first : second, i % 4); }
    uint64_t first;
    uint64_t second;
};

// In Cb Y0 Cr Y1 order the odd positions are luma, so two input groups fill one luma group.
uint64_t LumaGroup(const EightSymbols& s) { return Blocks::Group10(s[1], s[3], s[5], s[7]); }

}  // namespace

// Two groups of each line (four luma per line, four chroma) per step, then a
// last group.
void Uyvy10PairTo420(const uint8_t* upper, const uint8_t* lower, uint8_t* upperLuma, uint8_t* lowerLuma,
                     uint8_t* chroma, int groups) {
    int k = 0;
    // The loop leaves at most one group, which the tail below handles.
    for (; groups - k >= 2; k += 2) {
        const EightSymbols a(upper + 5 * k);
        const EightSymbols b(lower + 5 * k);
        // Two input groups per line give one output group per plane, so output bytes advance at
        // half the input rate: k = 4 writes at byte 10.
        const int out = 5 * (k / 2);
        Blocks::StoreGroup10(upperLuma + out, LumaGroup(a));
        Blocks::StoreGroup10(lowerLuma + out, LumaGroup(b));
        // Sums reach at most 2046, so they cannot overflow; the shift rounds down, so 513 and 514
        // give 513.
        Blocks::StoreGroup10(chroma + out, Blocks::Group10((a[0] + b[0]) >> 1, (a[2] + b[2]) >> 1, (a[4] + b[4]) >> 1,
                                           (a[6] + b[6]) >> 1));
    }
    if (k < groups) {
        // These readers index symbols from the start of the line, hence the 4 * k offsets below
        // rather than a moved pointer.
        const Blocks::AlignedBitReader10 a(upper);
        const Blocks::AlignedBitReader10 b(lower);
        // k is even here, so 5 * (k / 2) is the start of an output group, of which this tail fills
        // two symbols per plane.
        Blocks::Packed10Writer upperOut(upperLuma + 5 * (k / 2));
        Blocks::Packed10Writer lowerOut(lowerLuma + 5 * (k / 2));
        Blocks::Packed10Writer chromaOut(chroma + 5 * (k / 2));
        // Two steps: the first averages Cb and takes Y0, the second averages Cr and takes Y1.
        for (int i = 4 * k; i < 4 * k + 4; i += 2) {
            chromaOut.Put((a.Get(i) + b.Get(i)) >> 1);
            upperOut.Put(a.Get(i + 1));
            lowerOut.Put(b.Get(i + 1));
        }
    }
}

// Four luma symbols of each line and four chroma (two output groups per
// line) per step, then the rest one by one.
void Yuv420ToUyvy10Pair(const uint8_t* upperLuma, const uint8_t* lowerLuma, const uint8_t* chroma,
                        uint8_t* upper, uint8_t* lower, int count) {
    int i = 0;
    // The four chroma symbols alternate Cb Cr Cb Cr, so each line gets Cb Y0 Cr Y1 Cb Y2 Cr Y3 in
    // two groups; inputs advance one group per step, outputs two.
    for (; count - i >= 4; i += 4, upperLuma += 5, lowerLuma += 5, chroma += 5, upper += 10, lower += 10) {
        const uint64_t c = Blocks::LoadGroup10(chroma);
        const uint64_t lumas[2] = {Blocks::LoadGroup10(upperLuma), Blocks::LoadGroup10(lowerLuma)};
        uint8_t* const lines[2] = {upper, lower};
        for (int line = 0; line < 2; ++line) {
            const uint64_t y = lumas[line];
            Blocks::StoreGroup10(lines[line], Blocks::Group10(Blocks::GroupSample10(c, 0), Blocks::GroupSample10(y, 0), Blocks::GroupSample10(c, 1),
                                              Blocks::GroupSample10(y, 1)));
            Blocks::StoreGroup10(lines[line] + 5, Blocks::Group10(Blocks::GroupSample10(c, 2), Blocks::GroupSample10(y, 2), Blocks::GroupSample10(c, 3),
                                                  Blocks::GroupSample10(y, 3)));
        }
    }
    Blocks::Packed10Reader upperIn(upperLuma);
    Blocks::Packed10Reader lowerIn(lowerLuma);
    Blocks::Packed10Reader chromaIn(chroma);
    Blocks::Packed10Writer upperOut(upper);
    Blocks::Packed10Writer lowerOut(lower);
    // Each remaining luma symbol takes the next chroma symbol, written ahead of it on both lines.
    for (; i < count; ++i) {
        const unsigned c = chromaIn.Next();
        upperOut.Put(c);
        upperOut.Put(upperIn.Next());
        lowerOut.Put(c);
        lowerOut.Put(lowerIn.Next());
    }
}

int32_t Uyvy10_Yuv420P2_10(const PixelConversionJob* job) {
    // The count passed is the number of groups WholeGroups gives from the 4:2:2 symbol count.
    Uyvy10PairTo420(job->in[0].lines[0], job->in[0].lines[1], job->out[0].lines[0], job->out[0].lines[1],
                    job->out[1].lines[0], WholeGroups(job->in[0].numSymbols));
    return 0;
}

int32_t Yuv420P2_10_Uyvy10(const PixelConversionJob* job) {
    // The count here is the luma plane's symbol count, and each luma symbol makes two output
    // symbols per line.
    Yuv420ToUyvy10Pair(job->in[0].lines[0], job->in[0].lines[1], job->in[1].lines[0], job->out[0].lines[0],
                       job->out[0].lines[1], job->in[0].numSymbols);
    return 0;
}

}  // namespace Baseline
}  // namespace PixelConversions
}  // namespace Znapi
