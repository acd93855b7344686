// Known results of the field operations, the vertical filter at its clamps,
// and weave and split round trips.
#include <gtest/gtest.h>

#include <vector>

#include "media/transform/filter_lines.h"
#include "media/transform/zn_sdi_symbol_ptr.h"
#include "tests/media/transform/transform_harness.h"

namespace zntest {
namespace {

using Znapi::ZnSdiSymbolPtr;
using Znapi::Qlx1_0::FilterLine10;
using Znapi::Qlx1_0::FilterLine8;
using Znapi::Qlx1_0::MxPlaneDescr;
using Znapi::Qlx1_0::MxTransform;
using Bytes = std::vector<uint8_t>;

// One filter case: the luma that lines L0 to L4 hold in every unit, and the luma the filtered row
// must carry, (−L0 + 4·L1 + 2·L2 + 4·L3 − L4 + 4) / 8 clamped to the sample range.
struct FilterCase {
    unsigned luma[5];  // L0 to L4
    unsigned expected;
};

// The filter on lines whose units all hold the case's luma and a chroma of
// their own, over widths that take the block path and the unit-by-unit one.
TEST(TransformFieldFilter, LumaAtItsClampsChromaFromTheMiddleLine) {
    // The eight-bit cases cover a flat line staying flat, the top reached exactly, a negative sum
    // clamped to 0, an overflow clamped to 255, and ordinary rounding down to 1.
    const FilterCase cases8[] = {
        {{100, 100, 100, 100, 100}, 100},
        {{0, 255, 0, 255, 0}, 255},    // (2040 + 4) / 8
        {{255, 0, 0, 0, 255}, 0},      // negative
        {{0, 255, 255, 255, 0}, 255},  // 2550 would give 319
        {{7, 3, 1, 2, 9}, 1},          // (-7 + 12 + 2 + 8 - 9 + 4) / 8
    };
    // In ten bits, 8188 rounds to 1024 and must clamp to 1023, while 8184 gives exactly (8184 + 4)
    // / 8 = 1023; the last case rounds 4842 / 8 down to 605.
    const FilterCase cases10[] = {
        {{0, 1023, 1023, 1023, 0}, 1023},
        {{0, 1023, 2, 1023, 0}, 1023},  // 8188
        {{0, 1023, 0, 1023, 0}, 1023},  // 8184
        {{1023, 0, 0, 0, 1023}, 0},
        {{0, 512, 600, 400, 10}, 605},  // (-0 + 2048 + 1200 + 1600 - 10 + 4) / 8
    };
    // Each width is even, giving width / 2 units of two samples per line; both bit depths run at
    // every width.
    for (int width : {2, 6, 16, 30, 40}) {
        for (const FilterCase& c : cases8) {
            Bytes lines[5];
            for (int k = 0; k < 5; ++k) {
                for (int u = 0; u < width / 2; ++u) {
                    // Unit u of line k holds chroma 10k + u and then the case's luma; the chroma
                    // differs per line so the check can tell which line it came from.
                    lines[k].push_back(static_cast<uint8_t>(10 * k + u));
                    lines[k].push_back(static_cast<uint8_t>(c.luma[k]));
                }
            }
            const uint8_t* const in[5] = {lines[0].data(), lines[1].data(), lines[2].data(),
                                          lines[3].data(), lines[4].data()};
            // One byte past the row is filled with 0xEE to catch a write beyond width samples.
            Bytes row(width + 1, 0xEE);
            FilterLine8(row.data(), in, width);
            for (int u = 0; u < width / 2; ++u) {
                EXPECT_EQ(row[2 * u], 20 + u) << "width " << width;
                EXPECT_EQ(row[2 * u + 1], c.expected) << "width " << width << ", luma " << c.luma[0]
                                                      << " " << c.luma[1] << " " << c.luma[2];
            }
            EXPECT_EQ(row[width], 0xEE);
        }
        for (const FilterCase& c : cases10) {
            Bytes lines[5];
            for (int k = 0; k < 5; ++k) {
                std::vector<unsigned> samples;
                // Same layout in ten bits, chroma 10k + u then luma, packed into whole bytes by
                // Packed10.
                for (int u = 0; u < width / 2; ++u) samples.insert(samples.end(), {10u * k + u, c.luma[k]});
                lines[k] = Packed10(samples);
            }
            const uint8_t* const in[5] = {lines[0].data(), lines[1].data(), lines[2].data(),
                                          lines[3].data(), lines[4].data()};
            // The bits after the row's last sample keep their value.
            Bytes row(lines[0].size(), 0xFF);
            FilterLine10(row.data(), in, width);
            for (int u = 0; u < width / 2; ++u) {
                EXPECT_EQ(GetSample(Encoding::Packed10, row.data(), 2 * u), 20u + u);
                EXPECT_EQ(GetSample(Encoding::Packed10, row.data(), 2 * u + 1), c.expected)
                    << "width " << width << ", luma " << c.luma[1] << " " << c.luma[2];
            }
            // Width times 10 bits ends mid-byte when width % 4 is 2: width 6 is 60 bits in 8
            // bytes, so the last byte's top 4 bits must still read 0xF from the fill, while widths
            // 16 and 40 end on a byte boundary.
            if (width % 4 != 0) {
                EXPECT_EQ(row.back() >> 4, 0xF) << "width " << width;
            }
        }
    }
}

// Frame rows 1 and 3 of two two-line fields: row 1 takes field 1's line 0 as
// both L0 and L2, the last odd row the last lines of both fields as L3, L4.
TEST(TransformFieldFilter, OddRowsTakeTheirLinesClampedToTheFields) {
    const int width = 40;
    auto field = [&](unsigned first, unsigned second) {
        Bytes lines;
        for (unsigned luma : {first, second}) {
            for (int u = 0; u < width / 2; ++u) lines.insert(lines.end(), {128, static_cast<uint8_t>(luma)});
        }
        return lines;
    };
    Bytes top = field(40, 80), bottom = field(20, 100);
    // Each MxTransform that OnEveryVariant supplies runs this body and writes into a fresh zeroed
    // frame.
    OnEveryVariant([&](MxTransform& t) {
        Bytes frame(4 * width);
        // Field 1 gets width 0, so the width must come from field 0.
        t.FieldsToFrameFilteredUyvy8({PlaneOver(top, width, 2), PlaneOver(bottom, 0, 2)},
                                     PlaneOver(frame, width, 4));
        // Row 1: -20 + 4*40 + 2*20 + 4*80 - 100 = 400; row 3: -20 + 4*80 + 2*100 + 4*80 - 100 = 720.
        const unsigned expected[4] = {40, 50, 80, 90};
        // Even rows copy field 0's lines (40, 80); odd rows hold (400 + 4) / 8 = 50 and (720 + 4)
        // / 8 = 90.
        for (int row = 0; row < 4; ++row) {
            for (int u = 0; u < width / 2; ++u) {
                EXPECT_EQ(frame[row * width + 2 * u + 1], expected[row]) << "row " << row;
            }
        }
    });
}

// Two ten-bit lines per field are packed back to back at the whole-byte line size and woven with
// every pitch left at -1, so pitch -1 must resolve to that line size for the frame and both
// fields.
TEST(TransformFieldFilter, DefaultPitchesAreTheLineSize) {
    // Width 6: three pixels, 60 bits; the even rows copy whole bytes, so the
    // last sample keeps its top bits.
    for (int width : {6, 8, 40}) {
        SCOPED_TRACE(testing::Message() << "width " << width);
        std::vector<unsigned> topSamples, bottomSamples;
        for (int line = 0; line < 2; ++line) {
            for (int j = 0; j < width; ++j) {
                // The last sample of each field 0 line is 0x3FF, so all ten of its bits are set
                // and a copy that lost the line's partial last byte would show.
                topSamples.push_back(j == width - 1 ? 0x3FF : 100u * line + j);
                bottomSamples.push_back(300u + j);
            }
        }
        // Whole-byte line size: width 6 is 60 bits, (60 + 7) / 8 = 8; width 8 gives 10 and width
        // 40 gives 50.
        const int lineBytes = (10 * width + 7) / 8;
        Bytes top(2 * lineBytes), bottom(2 * lineBytes);
        for (int line = 0; line < 2; ++line) {
            const Bytes packed =
                Packed10(std::vector<unsigned>(topSamples.begin() + line * width,
                                               topSamples.begin() + (line + 1) * width));
            std::copy(packed.begin(), packed.end(), top.begin() + line * lineBytes);
            const Bytes packedBottom =
                Packed10(std::vector<unsigned>(bottomSamples.begin() + line * width,
                                               bottomSamples.begin() + (line + 1) * width));
            std::copy(packedBottom.begin(), packedBottom.end(), bottom.begin() + line * lineBytes);
        }
        OnEveryVariant([&](MxTransform& t) {
            Bytes frame(4 * lineBytes);
            t.FieldsToFrameFilteredUyvy10({PlaneOver(top, width, 2), PlaneOver(bottom, 0, 2)},
                                          PlaneOver(frame, width, 4));
            for (int row : {0, 2}) {
                for (int j = 0; j < width; ++j) {
                    EXPECT_EQ(GetSample(Encoding::Packed10, frame.data() + row * lineBytes, j),
                              topSamples[row / 2 * width + j])
                        << "row " << row << ", sample " << j;
                }
            }
            // Odd rows: chroma from field 1.
            EXPECT_EQ(GetSample(Encoding::Packed10, frame.data() + lineBytes, 0), 300u);
        });
    }
}

// Field 0 lands on frame row 0 and field 1 on row 1; the 16 guard bytes past both rows must
// survive, so exactly two rows are written.
TEST(TransformFields, WeaveWritesEveryOtherRow) {
    // Two one-line fields of 1920 pixels, all pitches -1: frame pitch 3840.
    const Bytes top = Counting(3840, 1), bottom = Counting(3840, 2);
    // The transform works on copies; the originals stay for the comparison.
    Bytes topCopy = top, bottomCopy = bottom;
    OnEveryVariant([&](MxTransform& t) {
        Bytes frame(2 * 3840 + 16, 0xEE);
        // The fields carry width 0 and the frame NumLines 0: the frame's Width gives the line size
        // and the fields' NumLines the row count.
        t.FieldsToFrameUyvy8({PlaneOver(topCopy, 0, 1), PlaneOver(bottomCopy, 0, 1)},
                             PlaneOver(frame, 3840, 0));
        EXPECT_TRUE(std::equal(top.begin(), top.end(), frame.begin()));
        EXPECT_TRUE(std::equal(bottom.begin(), bottom.end(), frame.begin() + 3840));
        EXPECT_EQ(Bytes(frame.end() - 16, frame.end()), Bytes(16, 0xEE));
    });
}

TEST(TransformFields, LineDoublingRepeatsEveryFieldLine) {
    // A 540-line field of 1920 pixels of Uyvy10: 4800 bytes a line.
    Bytes field = Counting(540 * 4800);
    OnEveryVariant([&](MxTransform& t) {
        Bytes frame(1080 * 4800);
        // Frame Width 3840 samples is 1920 pairs of 20 bits, 38400 bits or 4800 bytes a line; the
        // frame's NumLines of 0 goes unread.
        t.FieldToFrameUyvy10({PlaneOver(field, 0, 540)}, PlaneOver(frame, 3840, 0));
        // Checks every 67th field line, 0 up to 536, each on both frame rows 2k and 2k + 1.
        for (int k = 0; k < 540; k += 67) {
            for (int row : {2 * k, 2 * k + 1}) {
                EXPECT_TRUE(std::equal(frame.begin() + row * 4800, frame.begin() + (row + 1) * 4800,
                                       field.begin() + k * 4800))
                    << "row " << row;
            }
        }
    });
}

TEST(TransformFields, SplitCopiesTheSmallerPitchOfEachFormatsLine) {
    using Split = void (*)(MxTransform&, const MxPlaneDescr&, const std::vector<MxPlaneDescr>&);
    // copied is how many bytes each field line takes from the frame: the smaller of the two
    // pitches, a pitch of -1 being the format's line size.
    struct Case {
        const char* name;
        Split split;
        int width;
        int fieldPitch;
        int framePitch;
        size_t copied;
    };
    const Split uyvy8 = [](MxTransform& t, const MxPlaneDescr& s,
                           const std::vector<MxPlaneDescr>& d) { t.FrameToFieldsUyvy8(s, d); };
    const Split v210 = [](MxTransform& t, const MxPlaneDescr& s,
                          const std::vector<MxPlaneDescr>& d) { t.FrameToFieldsV210(s, d); };
    const Split rgb8 = [](MxTransform& t, const MxPlaneDescr& s,
                          const std::vector<MxPlaneDescr>& d) { t.FrameToFields(s, 14, d); };
    const Split y8 = [](MxTransform& t, const MxPlaneDescr& s,
                        const std::vector<MxPlaneDescr>& d) { t.FrameToFields(s, 7, d); };
    const Split y16 = [](MxTransform& t, const MxPlaneDescr& s,
                         const std::vector<MxPlaneDescr>& d) { t.FrameToFields(s, 8, d); };
    // Uyvy8 with field pitch -1 copies min(3840, 4096) = 3840, with both pitches 4096 the whole
    // 4096; V210 width 2560 gives (2560 + 2) / 3 * 4 = 3416 bytes.
    const Case cases[] = {
        {"Uyvy8, field pitch -1", uyvy8, 3840, -1, 4096, 3840},
        {"Uyvy8, field pitch 4096", uyvy8, 3840, 4096, 4096, 4096},
        {"V210 of 1280 pixels", v210, 2560, -1, -1, 3416},
        // Three samples per RGB pixel, one per luma-only pixel.
        {"Rgb8 of 1920 pixels", rgb8, 5760, -1, -1, 5760},
        {"Y8 of 1920 pixels", y8, 1920, -1, -1, 1920},
        {"Y16 of 1920 pixels", y16, 1920, -1, -1, 3840},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A pitch of -1 resolves to the line size, which every case here sets equal to copied.
        const size_t frameStride = c.framePitch > 0 ? c.framePitch : c.copied;
        const size_t fieldStride = c.fieldPitch > 0 ? c.fieldPitch : c.copied;
        // Four frame rows: 0 and 2 go to field 0, 1 and 3 to field 1.
        Bytes frame = Counting(4 * frameStride);
        OnEveryVariant([&](MxTransform& t) {
            Bytes top(2 * fieldStride + 16, 0xEE), bottom(2 * fieldStride + 16, 0xEE);
            // The frame's Width and NumLines are 0 and field 1 keeps the default pitch, so the
            // split must take width from field 0 and lay field 1 out at field 0's pitch, as the
            // checks at fieldStride require.
            c.split(t, PlaneOver(frame, 0, 0, c.framePitch),
                    {PlaneOver(top, c.width, 2, c.fieldPitch), PlaneOver(bottom, 0, 2)});
            for (int k = 0; k < 2; ++k) {
                EXPECT_TRUE(std::equal(top.begin() + k * fieldStride,
                                       top.begin() + k * fieldStride + c.copied,
                                       frame.begin() + 2 * k * frameStride));
                EXPECT_TRUE(std::equal(bottom.begin() + k * fieldStride,
                                       bottom.begin() + k * fieldStride + c.copied,
                                       frame.begin() + (2 * k + 1) * frameStride));
            }
            // In every case fieldStride equals copied, so this is the first guard byte past field
            // 0's second line.
            EXPECT_EQ(top[fieldStride + c.copied], 0xEE);
            EXPECT_EQ(Bytes(top.end() - 16, top.end()), Bytes(16, 0xEE));
        });
    }
}

TEST(TransformFields, SplitThenWeaveGivesTheFrameBack) {
    struct Case {
        const char* name;
        bool tenBit;
        int width, rows, lineBytes;
    };
    // Uyvy10 width 40 is 20 pairs of 20 bits, 400 bits or 50 bytes.
    const Case cases[] = {
        {"Uyvy8, even rows", false, 40, 6, 40},
        {"Uyvy8, odd rows", false, 38, 7, 38},
        {"Uyvy10, odd rows", true, 40, 5, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes frame = Counting(static_cast<size_t>(c.rows) * c.lineBytes);
        OnEveryVariant([&](MxTransform& t) {
            // An odd row count gives field 0 one line more: 7 rows split 4 and 3.
            const int topLines = (c.rows + 1) / 2, bottomLines = c.rows / 2;
            Bytes top(topLines * c.lineBytes), bottom(bottomLines * c.lineBytes);
            const std::vector<MxPlaneDescr> fields = {PlaneOver(top, c.width, topLines),
                                                      PlaneOver(bottom, c.width, bottomLines)};
            // The frame's Width of 0 goes unread; the split takes the line size from field 0.
            t.FrameToFields(PlaneOver(frame, 0), c.tenBit ? 1 : 0, fields);
            Bytes woven(frame.size());
            if (c.tenBit) {
                t.FieldsToFrameUyvy10(fields, PlaneOver(woven, c.width));
            } else {
                t.FieldsToFrameUyvy8(fields, PlaneOver(woven, c.width));
            }
            // Weaving the split fields back must rebuild every byte, including the last row that
            // only field 0 holds when rows is odd.
            EXPECT_EQ(woven, frame);
        });
    }
}

TEST(TransformSymbolPointer, ReadsEachSampleWidthRelativeToItsIndex) {
    // A default-built pointer starts at index 0 with no symbols.
    const ZnSdiSymbolPtr empty;
    EXPECT_EQ(empty.Index(), 0);
    EXPECT_EQ(empty.NumSymbols(), 0);

    const Bytes bytes = {0x10, 0xFF, 0x34, 0x12};
    // As used here the arguments are data, a bit offset, a symbol count, bits per sample, and
    // whether bits run most significant first.
    ZnSdiSymbolPtr eight(bytes.data(), 0, 4, 8, false);
    EXPECT_EQ(eight[0], 0x40u);  // scaled to ten bits
    eight.Advance(1);
    // After Advance(1), index 0 is byte 1: 0xFF * 4 = 0x3FC, and [2] is byte 3: 0x12 * 4 = 0x48.
    EXPECT_EQ(eight[0], 0x3FCu);
    EXPECT_EQ(eight[2], 0x48u);
    const ZnSdiSymbolPtr sixteen(bytes.data(), 0, 2, 16, false);
    // Sixteen-bit symbols read low byte first and unscaled: bytes 0x34, 0x12 give 0x1234.
    EXPECT_EQ(sixteen[1], 0x1234u);

    const std::vector<unsigned> samples = {1023, 1, 512, 0x155, 0x2AA, 7, 0, 1000};
    const Bytes lsb = Packed10(samples);
    Bytes msb(lsb.size() + 1);
    // The same samples written most significant bit first, read back by the pointer whose last
    // argument is true.
    for (size_t k = 0; k < samples.size(); ++k) PutSample(Encoding::Packed10Msb, msb.data(), k, samples[k]);
    ZnSdiSymbolPtr lsbFirst(lsb.data(), 0, 8, 10, false);
    ZnSdiSymbolPtr msbFirst(msb.data(), 0, 8, 10, true);
    for (size_t k = 0; k < samples.size(); ++k) {
        EXPECT_EQ(lsbFirst[static_cast<int>(k)], samples[k]) << "sample " << k;
        EXPECT_EQ(msbFirst[static_cast<int>(k)], samples[k]) << "sample " << k;
    }
    // A bit offset moves sample 0: ten bits on is sample 1.
    const ZnSdiSymbolPtr offset(lsb.data(), 10, 7, 10, false);
    EXPECT_EQ(offset[0], 1u);
    // offset[3] is the list's sample 4, 0x2AA; the count of 7 covers the samples left after the
    // first.
    EXPECT_EQ(offset[3], 0x2AAu);
}

}  // namespace
}  // namespace zntest
