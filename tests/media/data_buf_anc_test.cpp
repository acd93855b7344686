/*
 * Exercises MxDataBufAnc through its public fields. Tests set pixelFormat, symbolsPerLine,
 * numLines and extraPixels with Describe, plus numRegions, the region records and state, then call
 * RegionSize, PlaceRegions or FillTrPars and read the fields back. RegionSize turns the layout
 * into a byte count rounded up to 32. PlaceRegions lays the regions in use back to back from a
 * base address, and FillTrPars copies addresses and sizes into a ZnFrameBufTrParsAnc2; each of the
 * two works only in its own state. Reference counting, including from several threads, and the
 * reservation made by MxAncToc are checked as well.
 */
#include "media/mx_data_buf_anc.h"

#include <gtest/gtest.h>

#include <climits>
#include <thread>
#include <vector>

#include "media/mx_anc_toc.h"

using namespace Znapi;
namespace F = MxPixelFormats;

namespace {

// Counts its own destruction.
class CountedBuffer : public MxDataBufAnc {
public:
    // Holds the caller's counter so a test can see which Release deletes the object; the counter
    // must outlive the buffer.
    explicit CountedBuffer(int* destroyed) : m_destroyed(destroyed) {}
    // Bumps the counter once per destruction, so a value of 1 means the object was deleted exactly
    // once.
    ~CountedBuffer() override { ++*m_destroyed; }

private:
    int* m_destroyed;
};

// Writes only the four layout fields that RegionSize reads; the region records, numRegions and
// state keep their defaults until each test sets them.
void Describe(MxDataBufAnc& buffer, MxPixelFormat format, int symbolsPerLine, int numLines,
              int extraPixels) {
    buffer.pixelFormat = format;
    buffer.symbolsPerLine = symbolsPerLine;
    buffer.numLines = numLines;
    buffer.extraPixels = extraPixels;
}

// One table row: the layout, LineBytes for regions 0 and 1, the region index passed to RegionSize
// and the byte count it must return.
struct RegionSizeCase {
    MxPixelFormat format;
    int symbolsPerLine;
    int numLines;
    int extraPixels;
    int lineBytes[2];  // of each region
    // Only 0 and 1 name a region; the rows with 2 or -1 expect 0.
    int index;
    // Expected result after rounding up to a multiple of 32, the default alignment.
    int bytes;
};

class RegionSizeTest : public testing::TestWithParam<RegionSizeCase> {};

// Worked row: Uyvy8 with no symbol count, three lines and LineBytes 100 on region 0 gives 3 × 100
// = 300, rounded up to 320. A LineBytes of 0 or below leaves the format to decide, and region 1's
// LineBytes has no effect on region 0. The INT_MAX rows expect INT_MAX rounded down to a multiple
// of 32, so the product is held in range rather than wrapping.
const RegionSizeCase kRegionSizes[] = {
    {F::Y8, 1440, 10, 0, {0, 0}, 0, 14400},        // already a multiple of 32
    {F::Y8, 1440, 10, 1, {0, 0}, 0, 14432},        // 14404 rounded up
    {F::Yuv422P2_8, 3840, 1, 0, {0, 0}, 0, 1920},  // two symbols a pixel
    {F::Yuv422P2_8, 3840, 1, 0, {0, 0}, 1, 1920},
    {F::Uyvy10, 1440, 2, 0, {0, 0}, 0, 3616},      // 1440 pixels: 3600 bytes
    {F::Yuv422P8, 20, 1, 0, {0, 0}, 1, 32},        // chroma plane of 10 pixels
    {F::Uyvy8, 1441, 1, 0, {0, 0}, 0, 1440},       // an odd symbol count truncates
    {F::Y8, -1, 10, 0, {0, 0}, 0, 0},              // symbols per line not set
    {F::Uyvy8, -1, 10, 0, {0, 0}, 0, 0},
    {F::Uyvy8, -1, 10, 1, {0, 0}, 0, 32},          // only the four extra pixels
    {F::Y8, -1, -10, 0, {0, 0}, 0, 0},             // two unset values make no size
    // Y8 with symbols per line unset counts -1 pixel a line: the extra
    // pixels outweigh up to three lines, and from four lines on nothing is
    // left (a negative size is none).
    {F::Y8, -1, 1, 1, {0, 0}, 0, 32},
    {F::Y8, -1, 3, 1, {0, 0}, 0, 32},
    {F::Y8, -1, 4, 1, {0, 0}, 0, 0},
    {F::Y8, -1, 66, 1, {0, 0}, 0, 0},
    {F::Y8, -1, 67, 1, {0, 0}, 0, 0},
    {F::Y8, -5, 2, 1, {0, 0}, 0, 0},
    {F::Uyvy8, -3, 4, 1, {0, 0}, 0, 0},             // -3 / 2 truncates to -1 pixel a line
    {F::Y8, 100, -3, 0, {0, 0}, 0, 0},
    {F::Y10, 1440, 10, 0, {0, 0}, 0, 0},           // an unsized format
    {F::Uyvy8, 1440, 10, 0, {0, 100}, 0, 14400},   // line bytes of the other region
    {F::Uyvy8, 0, 3, 0, {100, 0}, 0, 320},         // line bytes decide: 300 rounded
    {F::Uyvy8, 0, 3, 0, {-100, 0}, 0, 0},          // not given: the format decides
    {F::Uyvy8, 0, -3, 0, {100, 0}, 0, 0},
    {F::Y8, INT_MAX, INT_MAX, 0, {0, 0}, 0, INT_MAX - INT_MAX % 32},
    {F::Uyvy8, 0, INT_MAX, 0, {INT_MAX, 0}, 0, INT_MAX - INT_MAX % 32},
    {F::Y8, 1440, 10, 0, {0, 0}, 2, 0},            // no third region
    {F::Y8, 1440, 10, 0, {0, 0}, -1, 0},
};

}  // namespace

// A fresh buffer per row keeps one case's fields from leaking into the next.
TEST_P(RegionSizeTest, SizesTheRegion) {
    const RegionSizeCase& c = GetParam();
    MxDataBufAnc buffer;
    Describe(buffer, c.format, c.symbolsPerLine, c.numLines, c.extraPixels);
    // Both regions get their LineBytes because a positive value on the asked region overrides the
    // size taken from the format.
    buffer.regions[0].LineBytes = c.lineBytes[0];
    buffer.regions[1].LineBytes = c.lineBytes[1];
    EXPECT_EQ(buffer.RegionSize(c.index), c.bytes);
}

// Names each instance by its table index, so a failure points at one row.
INSTANTIATE_TEST_SUITE_P(Cases, RegionSizeTest, testing::ValuesIn(kRegionSizes),
                         [](const testing::TestParamInfo<RegionSizeCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

// Defaults a new buffer must have: one reference held by its creator, alignment 32, no items or
// regions, and symbolsPerLine -1, which RegionSize treats as unset.
TEST(MxDataBufAnc, StartsEmptyWithOneReference) {
    MxDataBufAnc buffer;
    EXPECT_EQ(buffer.RefCount(), 1);
    EXPECT_EQ(buffer.kind, 4);
    EXPECT_EQ(buffer.state, 0);
    EXPECT_EQ(buffer.alignment, 32);
    EXPECT_TRUE(buffer.items.empty());
    EXPECT_EQ(buffer.numRegions, 0);
    EXPECT_EQ(buffer.symbolsPerLine, -1);
    EXPECT_EQ(buffer.regions[1].Addr, 0u);
}

// AddRef and Release return the count after the change. The release that reaches 0 deletes the
// object, so the pointer is not used afterwards.
TEST(MxRefCountObject, TheLastReleaseDeletes) {
    int destroyed = 0;
    MxDataBuf* buffer = new CountedBuffer(&destroyed);
    EXPECT_EQ(buffer->AddRef(), 2);
    EXPECT_EQ(buffer->Release(), 1);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(buffer->Release(), 0);
    EXPECT_EQ(destroyed, 1);
}

// Four threads each make 10000 AddRef/Release pairs. The count ends at 1 with nothing deleted only
// if no concurrent change is lost.
TEST(MxRefCountObject, CountsReferencesFromManyThreads) {
    int destroyed = 0;
    MxDataBuf* buffer = new CountedBuffer(&destroyed);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([buffer] {
            for (int i = 0; i < 10000; ++i) {
                buffer->AddRef();
                buffer->Release();
            }
        });
    }
    // All threads are joined before the count is read, so every pair has finished.
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(buffer->RefCount(), 1);
    EXPECT_EQ(destroyed, 0);
    buffer->Release();
    EXPECT_EQ(destroyed, 1);
}

// Yuv422P2_8 with 3840 symbols on one line gives 1920 bytes per region, already a multiple of 32,
// so region 1 starts at 0x10000 + 1920.
TEST(MxDataBufAnc, PlacesRegionsBackToBack) {
    MxDataBufAnc buffer;
    Describe(buffer, F::Yuv422P2_8, 3840, 1, 0);
    buffer.numRegions = 2;
    buffer.regions[0].Count = 7;
    buffer.state = MxDataBufState::Placeable;
    ASSERT_EQ(buffer.PlaceRegions(0x10000, 1), ResultOk);
    EXPECT_EQ(buffer.regions[0].Addr, 0x10000u);
    EXPECT_EQ(buffer.regions[0].Size, 1920);
    EXPECT_EQ(buffer.regions[1].Addr, 0x10000u + 1920);
    EXPECT_EQ(buffer.regions[1].Size, 1920);
    EXPECT_EQ(buffer.regions[0].Count, 7) << "placing keeps the counts";
}

// Either a zero base or enable 0 clears Addr, Size and Count of the regions in use but keeps their
// LineBytes. Region 1 lies past numRegions and is left as set.
TEST(MxDataBufAnc, PlacingAtZeroOrDisabledClearsTheRegionsInUse) {
    for (const auto& [base, enable] : {std::pair<uint32_t, int>{0, 1}, {0x1000, 0}}) {
        MxDataBufAnc buffer;
    Describe(buffer, F::Y8, 16, 1, 0);
        buffer.numRegions = 1;
        buffer.state = MxDataBufState::Placeable;
        // The record order is Addr, Size, Count, LineBytes, as the checks below read it.
        buffer.regions[0] = {0x500, 64, 9, 100};
        buffer.regions[1] = {0x900, 32, 5, 0};  // not in use
        ASSERT_EQ(buffer.PlaceRegions(base, enable), ResultOk);
        EXPECT_EQ(buffer.regions[0].Addr, 0u);
        EXPECT_EQ(buffer.regions[0].Size, 0);
        EXPECT_EQ(buffer.regions[0].Count, 0);
        EXPECT_EQ(buffer.regions[0].LineBytes, 100);
        EXPECT_EQ(buffer.regions[1].Addr, 0x900u);
        EXPECT_EQ(buffer.regions[1].Count, 5);
    }
}

// With 64 symbols of Yuv422P2_8, region 0 takes 32 bytes, so region 1 lands at 0x2000 + 32. Only
// two regions are placed even when numRegions says 5.
TEST(MxDataBufAnc, PlacesAtMostTwoRegions) {
    // The records after the regions must survive a count that is too large.
    MxDataBufAnc buffer;
    Describe(buffer, F::Yuv422P2_8, 64, 1, 0);
    buffer.numRegions = 5;
    buffer.state = MxDataBufState::Placeable;
    ASSERT_EQ(buffer.PlaceRegions(0x2000, 1), ResultOk);
    EXPECT_EQ(buffer.regions[1].Addr, 0x2000u + 32);
    EXPECT_EQ(buffer.numRegions, 5);
    EXPECT_EQ(buffer.pixelFormat, F::Yuv422P2_8);
    EXPECT_EQ(buffer.symbolsPerLine, 64);

    // A negative count places nothing, so region 0 keeps the address from the previous placement.
    buffer.numRegions = -1;
    ASSERT_EQ(buffer.PlaceRegions(0x4000, 1), ResultOk);
    EXPECT_EQ(buffer.regions[0].Addr, 0x2000u) << "no region is in use";
}

// PlaceRegions runs only in the Placeable state and FillTrPars only in Fillable. Each other state
// listed returns ResultNotInitialised, region 0 stays unplaced and pars.ExtraPixels stays 0.
TEST(MxDataBufAnc, PlacingAndFillingNeedTheirStates) {
    MxDataBufAnc buffer;
    Describe(buffer, F::Y8, 16, 1, 0);
    buffer.numRegions = 1;
    ZnFrameBufTrParsAnc2 pars;
    for (int state : {0, 2, 3}) {
        buffer.state = state;
        EXPECT_EQ(buffer.PlaceRegions(0x1000, 1), ResultNotInitialised) << state;
    }
    EXPECT_EQ(buffer.regions[0].Addr, 0u);
    for (int state : {0, 1, 3}) {
        buffer.state = state;
        EXPECT_EQ(buffer.FillTrPars(&pars, false), ResultNotInitialised) << state;
    }
    EXPECT_EQ(pars.ExtraPixels, 0);
}

// FillTrPars accepts only a ZnFrameBufTrParsAnc2 whose Kind is unchanged. A null pointer, a
// base-class object of the anc kind and an Anc2 with Kind 2 are each refused with
// ResultInvalidTrPars, and ExtraPixels stays 0.
TEST(MxDataBufAnc, FillRefusesMissingOrForeignParameters) {
    MxDataBufAnc buffer;
    Describe(buffer, F::Y8, 16, 1, 1);
    buffer.state = MxDataBufState::Fillable;
    ZnFrameBufTrPars plain(ZnFrameBufTrPars::kKindAnc);  // the right kind, the wrong class
    ZnFrameBufTrParsAnc2 otherKind;
    otherKind.Kind = 2;
    EXPECT_EQ(buffer.FillTrPars(nullptr, false), ResultInvalidTrPars);
    EXPECT_EQ(buffer.FillTrPars(&plain, false), ResultInvalidTrPars);
    EXPECT_EQ(buffer.FillTrPars(&otherKind, false), ResultInvalidTrPars);
    EXPECT_EQ(otherKind.ExtraPixels, 0);
}

// With two regions and false, sizes come from RegionSize rather than the placed Size. Region 0 is
// 1920 bytes plus 4 for the extra pixel, 1924, rounded to 1952. Region 1 uses its 100 line bytes
// for one line, rounded to 128.
TEST(MxDataBufAnc, FillsTwoRegionsWithTheirComputedSizes) {
    MxDataBufAnc buffer;
    Describe(buffer, F::Yuv422P2_8, 3840, 1, 1);
    buffer.numRegions = 2;
    buffer.regions[0] = {0x1000, 5, 0, 0};
    buffer.regions[1] = {0x2000, 5, 0, 100};
    buffer.state = MxDataBufState::Fillable;
    ZnFrameBufTrParsAnc2 pars;
    ASSERT_EQ(buffer.FillTrPars(&pars, false), ResultOk);
    EXPECT_EQ(pars.Addr, 0x1000u);
    EXPECT_EQ(pars.Size, 1952);  // 1924 rounded up, not the placed 5
    EXPECT_TRUE(pars.TwoRegions);
    EXPECT_EQ(pars.Addr2, 0x2000u);
    EXPECT_EQ(pars.Size2, 128);  // 100 line bytes, one line
    EXPECT_EQ(pars.ExtraPixels, 1);
}

// With one region, the placed Size of 777 is copied unrounded. Addr2 and Size2 are zeroed even
// though region 1 and the parameters held other values.
TEST(MxDataBufAnc, FillsOneRegionWithItsPlacedSize) {
    MxDataBufAnc buffer;
    Describe(buffer, F::Y8, 1440, 10, 0);
    buffer.numRegions = 1;
    buffer.regions[0] = {0x3000, 777, 0, 0};
    buffer.regions[1] = {0x9000, 64, 0, 0};
    buffer.state = MxDataBufState::Fillable;
    ZnFrameBufTrParsAnc2 pars;
    pars.Addr2 = 0x1234;
    pars.Size2 = 99;
    ASSERT_EQ(buffer.FillTrPars(&pars, false), ResultOk);
    EXPECT_EQ(pars.Addr, 0x3000u);
    EXPECT_EQ(pars.Size, 777);
    EXPECT_FALSE(pars.TwoRegions);
    EXPECT_EQ(pars.Addr2, 0u);
    EXPECT_EQ(pars.Size2, 0);
}

// With true, Size comes from region 0's Count of symbols: ten bits each for the packed 10-bit data
// format and two bytes each otherwise, then aligned to 32. For example, 100 packed symbols are
// 1000 bits, 125 bytes, rounded to 128; 100 plain symbols are 200 bytes, rounded to 224. A
// negative count gives 0, and INT_MAX stays in range.
TEST(MxDataBufAnc, FillsSymbolCountsAlignedTo32) {
    struct Case {
        int32_t dataFormat;
        int32_t count;
        int32_t size;
    };
    const Case cases[] = {
        {ZnFrameBufTrPars::kDataFormatPacked10, 5, 32},   // 7 bytes
        {0, 5, 32},                                       // 10 bytes
        {ZnFrameBufTrPars::kDataFormatPacked10, 100, 128},  // 125 bytes
        {0, 100, 224},                                    // 200 bytes
        {0, -5, 0},
        {ZnFrameBufTrPars::kDataFormatPacked10, INT_MAX, INT_MAX - INT_MAX % 32},
    };
    for (const Case& c : cases) {
        MxDataBufAnc buffer;
    Describe(buffer, F::Y8, 16, 1, 0);
        buffer.alignment = 256;  // not used for symbol counts
        buffer.numRegions = 2;
        buffer.regions[0] = {0x1000, 0, c.count, 0};
        buffer.regions[1] = {0x2000, 0, 0, 0};
        buffer.state = MxDataBufState::Fillable;
        ZnFrameBufTrParsAnc2 pars;
        pars.DataFormat = c.dataFormat;
        // A marker value shows that the symbol-count path leaves Size2 unwritten.
        pars.Size2 = 55;
        ASSERT_EQ(buffer.FillTrPars(&pars, true), ResultOk);
        EXPECT_EQ(pars.Size, c.size) << c.dataFormat << " " << c.count;
        EXPECT_EQ(pars.Size2, 55) << "left as it was";
        EXPECT_TRUE(pars.TwoRegions);
        EXPECT_EQ(pars.Addr2, 0x2000u);
    }
}

// The constructor reserves at least kReservedEntries in both vectors up front while leaving them
// empty.
TEST(MxAncToc, ReservesRoomForAFrameOfEntries) {
    MxAncToc toc;
    EXPECT_GE(toc.first.capacity(), MxAncToc::kReservedEntries);
    EXPECT_GE(toc.second.capacity(), MxAncToc::kReservedEntries);
    EXPECT_TRUE(toc.first.empty());
}
