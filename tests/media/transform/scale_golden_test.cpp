// Known results of the down-scaling and its pitch rule.
#include <gtest/gtest.h>

#include <vector>

#include "tests/media/transform/transform_harness.h"

namespace zntest {
namespace {

using Znapi::Qlx1_0::MxPlaneDescr;
using Znapi::Qlx1_0::MxTransform;
using Bytes = std::vector<uint8_t>;

// Two source lines of one group's block, and the group they give.
const std::vector<unsigned> kUpper = {10, 20, 30, 40, 11, 50, 31, 60};
const std::vector<unsigned> kLower = {12, 22, 32, 42, 13, 52, 33, 63};
// Cb and Cr from the lower line's first pair; (20 + 40 + 22 + 42) / 4 = 31;
// (50 + 60 + 52 + 63) / 4 = 56.25, truncated.
const std::vector<unsigned> kGroup = {12, 31, 32, 56};

Bytes AsBytes(const std::vector<unsigned>& samples) { return Bytes(samples.begin(), samples.end()); }

TEST(TransformScale, ByTwoInEverySampleWidth) {
    Bytes src8 = AsBytes(kUpper);
    const Bytes lower8 = AsBytes(kLower);
    src8.insert(src8.end(), lower8.begin(), lower8.end());
    Bytes src10 = Packed10(kUpper);
    const Bytes lower10 = Packed10(kLower);
    src10.insert(src10.end(), lower10.begin(), lower10.end());
    Bytes src16;
    for (const std::vector<unsigned>* line : {&kUpper, &kLower}) {
        for (unsigned sample : *line) src16.insert(src16.end(), {static_cast<uint8_t>(sample), 0});
    }
    OnEveryVariant([&](MxTransform& t) {
        Bytes out8(4);
        t.Scale2Uyvy8(PlaneOver(src8, 8), PlaneOver(out8, 4));
        EXPECT_EQ(out8, AsBytes(kGroup));
        Bytes out10(5);
        t.Scale2Uyvy10(PlaneOver(src10, 8), PlaneOver(out10, 4));
        EXPECT_EQ(out10, Packed10(kGroup));
        Bytes out16(8);
        t.Scale2Uyvy16(PlaneOver(src16, 8), PlaneOver(out16, 4));
        EXPECT_EQ(out16, Bytes({12, 0, 31, 0, 32, 0, 56, 0}));
    });
}

// Sums of sixteen full-range 16-bit samples need 32 bits: the mean of 65535s
// is 65535, in the blocks of every variant (32 output samples a line).
TEST(TransformScale, SixteenBitSumsDoNotOverflow) {
    for (int k : {2, 4}) {
        SCOPED_TRACE(testing::Message() << "factor " << k);
        const int outSamples = 32;
        Bytes src(static_cast<size_t>(k) * k * outSamples * 2, 0xFF);
        OnEveryVariant([&](MxTransform& t) {
            Bytes out(outSamples * 2);
            const MxPlaneDescr in = PlaneOver(src, k * outSamples);
            if (k == 2) {
                t.Scale2Uyvy16(in, PlaneOver(out, outSamples));
            } else {
                t.Scale4Uyvy16(in, PlaneOver(out, outSamples));
            }
            EXPECT_EQ(out, Bytes(out.size(), 0xFF));
        });
    }
}

// A Width that is not a multiple of four still yields a whole last group;
// with a destination pitch of -1 the next line follows the last group.
TEST(TransformScale, PartialGroupsAndBackToBackLines) {
    const int width = 6;  // two groups
    Bytes src(2 * 2 * 16 * 2, 0);
    for (size_t n = 0; n < src.size(); ++n) src[n] = static_cast<uint8_t>(n);
    OnEveryVariant([&](MxTransform& t) {
        Bytes out8(2 * 8 + 4, 0xEE);
        t.Scale2Uyvy8(PlaneOver(src, 16, 0, 16), PlaneOver(out8, width, 2));
        // Line 1 starts right after line 0's two groups; nothing after it.
        EXPECT_EQ(out8[8], src[3 * 16]) << "line 1's first Cb, from source line 3";
        EXPECT_EQ(Bytes(out8.end() - 4, out8.end()), Bytes(4, 0xEE));
        Bytes out10(2 * 10 + 4, 0xEE);
        t.Scale2Uyvy10(PlaneOver(src, 16, 0, 20), PlaneOver(out10, width, 2));
        EXPECT_EQ(Bytes(out10.end() - 4, out10.end()), Bytes(4, 0xEE));
        EXPECT_EQ(GetSample(Encoding::Packed10, out10.data() + 10, 0),
                  GetSample(Encoding::Packed10, src.data() + 3 * 20, 0))
            << "line 1's first Cb, from source line 3";
    });
}

// The block stores of every variant land on destinations at any address.
TEST(TransformScale, DestinationsAtAnyAddress) {
    const int outSamples = 64;
    Bytes src(4 * 4 * outSamples * 2);
    for (size_t n = 0; n < src.size(); ++n) src[n] = static_cast<uint8_t>(n * 13 + n / 7);
    using Scale = void (MxTransform::*)(const MxPlaneDescr&, const MxPlaneDescr&);
    for (Scale scale : {&MxTransform::Scale2Uyvy8, &MxTransform::Scale2Uyvy16}) {
        const int bytesPerSample = scale == &MxTransform::Scale2Uyvy8 ? 1 : 2;
        Bytes expected(outSamples * bytesPerSample * 2);
        MxTransform portable;
        (portable.*scale)(PlaneOver(src, 2 * outSamples), PlaneOver(expected, outSamples, 2));
        for (int offset = 0; offset < 16; ++offset) {
            OnEveryVariant([&](MxTransform& t) {
                Bytes out(expected.size() + 16);
                MxPlaneDescr dst = PlaneOver(out, outSamples, 2);
                dst.Data += offset;
                (t.*scale)(PlaneOver(src, 2 * outSamples), dst);
                EXPECT_TRUE(std::equal(expected.begin(), expected.end(), out.begin() + offset))
                    << "offset " << offset;
            });
        }
    }
}

}  // namespace
}  // namespace zntest
