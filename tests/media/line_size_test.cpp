/*
 * Checks MxUtility::LineNumBytes against a table. It gives the byte length of one line of one
 * plane for a pixel format, pixel count and alignment. MxUtility::AlignUp is checked on its own as
 * well. Formats with no size, negative counts and zero widths give 0, and alignments of 1, 0 and
 * the negative values tried leave the size unrounded. Sizes near INT_MAX are kept in range by
 * rounding down.
 */
#include <gtest/gtest.h>

#include <climits>

#include "media/mx_utility.h"

using Znapi::MxUtility;
namespace F = Znapi::MxPixelFormats;

namespace {

// One row: format, plane index, pixel count, alignment with -1 meaning none, and the expected
// bytes.
struct LineCase {
    Znapi::MxPixelFormat format;
    int plane;
    int pixels;
    int align;
    int bytes;
};

// Worked rows: Uyvy10 has two 10-bit symbols a pixel, so one pixel is 20 bits, 3 bytes, and two
// pixels are 40 bits, 5 bytes. 1920 pixels give 4800 bytes, rounded to 4864 with alignment 128.
// Plane 1 of Yuv422P8 holds 3 chroma bytes for 5 pixels.
const LineCase kLineCases[] = {
    {F::Uyvy10, 0, 1, -1, 3}, {F::Uyvy10, 0, 2, -1, 5}, {F::Uyvy10, 0, 3, -1, 8},
    {F::Uyvy10, 0, 4, -1, 10}, {F::Uyvy10, 0, 720, -1, 1800}, {F::Uyvy10, 0, 1920, -1, 4800},
    {F::V210, 0, 1, -1, 4}, {F::V210, 0, 2, -1, 8}, {F::V210, 0, 3, -1, 8},
    {F::V210, 0, 6, -1, 16}, {F::V210, 0, 7, -1, 20}, {F::V210, 0, 1280, -1, 3416},
    {F::V210, 0, 1920, -1, 5120},
    {F::Yuv422P8, 0, 5, -1, 5}, {F::Yuv422P8, 1, 5, -1, 3}, {F::Yuv422P8, 2, 5, -1, 3},
    {F::Yuv422P16, 0, 5, -1, 10}, {F::Yuv422P16, 1, 5, -1, 6}, {F::Yuv422P16, 7, 5, -1, 6},
    {F::Uyvy8, 0, 7, -1, 14}, {F::Uyvy16, 0, 7, -1, 28}, {F::Yuyv8, 0, 7, 1, 14},
    {F::Yuyv10, 0, 7, -1, 18}, {F::Yuyv16, 0, 7, -1, 28}, {F::Uyvy10Alt, 0, 7, -1, 18},
    {F::Y8, 0, 7, -1, 7}, {F::Y16, 0, 7, -1, 14}, {F::Yuv422P2_8, 1, 7, -1, 7},
    {F::Yuv422P2_16, 1, 7, -1, 14}, {F::Yuv420P2_8, 1, 7, -1, 7}, {F::Rgb8, 0, 7, -1, 21},
    {F::Rgb8, 3, 7, -1, 21},  // the plane matters for planar 4:2:2 only
    {F::Raw8, 0, 1000, -1, 0}, {F::Raw8, 0, 1000, 64, 0}, {F::None, 0, 100, -1, 0},
    {26, 0, 100, -1, 0}, {INT_MIN, 0, 100, -1, 0},
    {F::Uyvy10, 0, 1920, 128, 4864}, {F::Rgb8, 0, 1920, 64, 5760}, {F::Uyvy8, 0, 1920, 64, 3840},
    {F::Uyvy8, 0, 0, 64, 0}, {F::Uyvy8, 0, -5, -1, 0}, {F::Uyvy8, 0, -5, 64, 0},
    {F::Uyvy8, 0, 7, 0, 14}, {F::Uyvy8, 0, 7, -7, 14},
    {F::Rgb8, 0, INT_MAX, -1, INT_MAX}, {F::Rgb8, 0, INT_MAX, 64, INT_MAX - INT_MAX % 64},
};

class LineNumBytesTest : public testing::TestWithParam<LineCase> {};

}  // namespace

TEST_P(LineNumBytesTest, GivesTheTableSize) {
    const LineCase& c = GetParam();
    EXPECT_EQ(MxUtility::LineNumBytes(c.format, c.plane, c.pixels, c.align), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Formats, LineNumBytesTest, testing::ValuesIn(kLineCases),
                         [](const testing::TestParamInfo<LineCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

// Each code from 17 to 25 gives 0, even for a full-width line with alignment.
TEST(LineNumBytes, UnsizedCodesGiveZeroForEveryWidth) {
    for (Znapi::MxPixelFormat format = 17; format <= 25; ++format) {
        EXPECT_EQ(MxUtility::LineNumBytes(format, 0, 1920, 64), 0) << format;
    }
}

// Rounding works for non-powers of two as well: 100 rounded to a multiple of 3 is 102.
TEST(AlignUp, RoundsUpToAMultiple) {
    EXPECT_EQ(MxUtility::AlignUp(0, 64), 0);
    EXPECT_EQ(MxUtility::AlignUp(1, 64), 64);
    EXPECT_EQ(MxUtility::AlignUp(64, 64), 64);
    EXPECT_EQ(MxUtility::AlignUp(65, -1), 65);
    EXPECT_EQ(MxUtility::AlignUp(65, 1), 65);
    EXPECT_EQ(MxUtility::AlignUp(100, 3), 102);
}

TEST(AlignUp, LeavesTheSizeAloneForAnAlignmentOfZeroOrBelowMinusOne) {
    EXPECT_EQ(MxUtility::AlignUp(65, 0), 65);
    EXPECT_EQ(MxUtility::AlignUp(65, -64), 65);
}

// INT_MAX with 64 rounds down to the largest multiple of 64 that fits, instead of overflowing.
TEST(AlignUp, StaysInRangeNearTheLargestSize) {
    EXPECT_EQ(MxUtility::AlignUp(INT_MAX, 64), INT_MAX - INT_MAX % 64);
    EXPECT_EQ(MxUtility::AlignUp(INT_MAX - 1, 2), INT_MAX - 1);
}
