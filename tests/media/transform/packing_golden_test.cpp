// Known results of the packing and bit-depth conversions, on every variant
// the processor runs.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "media/transform/unpack10_to8.h"
#include "tests/support/guarded_buffer.h"
#include "tests/media/transform/transform_harness.h"

namespace zntest {
namespace {

using Znapi::Qlx1_0::MxPlaneDescr;
using Znapi::Qlx1_0::MxTransform;
using Bytes = std::vector<uint8_t>;

Bytes Words(const std::vector<unsigned>& words) {
    Bytes bytes;
    for (unsigned w : words) {
        bytes.push_back(static_cast<uint8_t>(w));
        bytes.push_back(static_cast<uint8_t>(w >> 8));
    }
    return bytes;
}

template <typename T>
std::vector<T> Repeated(const std::vector<T>& unit, int times) {
    std::vector<T> all;
    for (int i = 0; i < times; ++i) all.insert(all.end(), unit.begin(), unit.end());
    return all;
}

TEST(TransformPacking, Uyvy10ToYuyv16PutsLumaFirstInFullTenBitWords) {
    // One group, then enough groups for the vector blocks.
    for (int groups : {1, 4, 9}) {
        SCOPED_TRACE(groups);
        Bytes src = Packed10(Repeated<unsigned>({0x200, 0x040, 0x3FF, 0x155}, groups));
        OnEveryVariant([&](MxTransform& t) {
            Bytes dst(8 * groups + 2, 0xEE);
            t.Uyvy10ToYuyv16(PlaneOver(src, 4 * groups), PlaneOver(dst, 0));
            Bytes expected = Words(Repeated<unsigned>({0x040, 0x200, 0x155, 0x3FF}, groups));
            expected.insert(expected.end(), {0xEE, 0xEE});
            EXPECT_EQ(dst, expected);
        });
    }
}

// Packed 10-bit samples, one line of them, and the bytes that an operation
// writes for them over a destination of 0xEE bytes as long as those.
struct PackedCase {
    std::vector<unsigned> samples;
    Bytes written;
};

using LineOperation = void (MxTransform::*)(const MxPlaneDescr&, const MxPlaneDescr&);

void ExpectWrittenOnEveryVariant(LineOperation operation, const std::vector<PackedCase>& cases) {
    for (const PackedCase& c : cases) {
        Bytes src = Packed10(c.samples);
        OnEveryVariant([&](MxTransform& t) {
            Bytes dst(c.written.size(), 0xEE);
            (t.*operation)(PlaneOver(src, static_cast<int>(c.samples.size())), PlaneOver(dst, 0));
            EXPECT_EQ(dst, c.written);
        });
    }
}

TEST(TransformPacking, Uyvy10LsbToMsbWritesEachSampleMostSignificantBitFirst) {
    ExpectWrittenOnEveryVariant(&MxTransform::Uyvy10LsbToMsb, {
        {{1023, 0, 0, 0}, {0xFF, 0xC0, 0x00, 0x00, 0x00}},
        {{0, 0, 1023, 0}, {0x00, 0x00, 0x0F, 0xFC, 0x00}},
        {{0, 0, 0, 1023}, {0x00, 0x00, 0x00, 0x03, 0xFF}},
        {{0, 0, 1, 0}, {0x00, 0x00, 0x00, 0x04, 0x00}},
        // A partial group: the bits after the last sample are cleared, the
        // next byte is not touched.
        {{1023}, {0xFF, 0xC0, 0xEE, 0xEE, 0xEE}},
        {{1023, 1023, 1023}, {0xFF, 0xFF, 0xFF, 0xFC, 0xEE}},
    });
}

TEST(TransformPacking, Uyvy10ToYuyv10SwapsThePairsOfEachWholeGroup) {
    // One group: the destination group holds s1, s0, s3, s2, each sample at
    // the bits of its new place.
    ExpectWrittenOnEveryVariant(&MxTransform::Uyvy10ToYuyv10, {
        {{1023, 0, 0, 0}, {0x00, 0xFC, 0x0F, 0x00, 0x00}},
        {{0, 1023, 0, 0}, {0xFF, 0x03, 0x00, 0x00, 0x00}},
        {{0, 0, 1023, 0}, {0x00, 0x00, 0x00, 0xC0, 0xFF}},
        {{0, 0, 0, 1023}, {0x00, 0x00, 0xF0, 0x3F, 0x00}},
        // A pair left over after the last whole group is not written.
        {{0x200, 0x040, 0x3FF, 0x155, 0x3FF, 0x3FF},
         {0x40, 0x00, 0x58, 0xD5, 0xFF, 0xEE, 0xEE, 0xEE}},
    });
    // Long enough for the block code of every variant.
    for (int samples : {16, 36, 100}) {
        SCOPED_TRACE(samples);
        const std::vector<unsigned> uyvy = SampleRamp(samples, 7);
        std::vector<unsigned> yuyv = uyvy;
        for (int k = 0; k < samples; k += 2) std::swap(yuyv[k], yuyv[k + 1]);
        Bytes src = Packed10(uyvy);
        OnEveryVariant([&](MxTransform& t) {
            Bytes dst(src.size());
            t.Uyvy10ToYuyv10(PlaneOver(src, samples), PlaneOver(dst, 0));
            EXPECT_EQ(dst, Packed10(yuyv));
        });
    }
}

TEST(TransformPacking, Uyvy16ToUyvy10PacksTheLowTenBitsOfEachWord) {
    struct Case {
        std::vector<unsigned> words;
        Bytes packed;
    };
    const Case cases[] = {
        {{1, 2, 3, 4}, {0x01, 0x08, 0x30, 0x00, 0x01, 0xEE}},
        {{0x3FF}, {0xFF, 0x03, 0xEE, 0xEE, 0xEE, 0xEE}},
        // Bits above the tenth belong to no sample and must not reach the
        // neighbours.
        {{0xFC07, 0xFFFF, 0x8000, 0x0400}, {0x07, 0xFC, 0x0F, 0x00, 0x00, 0xEE}},
    };
    for (const Case& c : cases) {
        Bytes src = Words(c.words);
        OnEveryVariant([&](MxTransform& t) {
            Bytes dst(6, 0xEE);
            t.Uyvy16ToUyvy10(PlaneOver(src, static_cast<int>(c.words.size())), PlaneOver(dst, 0));
            EXPECT_EQ(dst, c.packed);
        });
    }
    // Long enough for the block code: every sample keeps to its own bits.
    std::vector<unsigned> noisy, clean;
    for (unsigned k = 0; k < 27; ++k) {
        noisy.push_back(0xFC00 | (k * 37 % 1024));
        clean.push_back(k * 37 % 1024);
    }
    Bytes src = Words(noisy);
    OnEveryVariant([&](MxTransform& t) {
        Bytes dst(Packed10(clean).size());
        t.Uyvy16ToUyvy10(PlaneOver(src, 27), PlaneOver(dst, 0));
        EXPECT_EQ(dst, Packed10(clean));
    });
}

TEST(TransformPacking, NarrowingToEightBitsKeepsTheTopEightBits) {
    Bytes words = Words({1023, 3, 512, 4});
    Bytes packed = Packed10({1023, 3, 512, 4});
    const Bytes expected = {255, 0, 128, 1};
    OnEveryVariant([&](MxTransform& t) {
        Bytes fromWords(4), fromPacked(4);
        t.Uyvy16ToUyvy8(PlaneOver(words, 4), PlaneOver(fromWords, 0));
        t.Uyvy10ToUyvy8(PlaneOver(packed, 4), PlaneOver(fromPacked, 0));
        EXPECT_EQ(fromWords, expected);
        EXPECT_EQ(fromPacked, expected);
    });
}

TEST(TransformPacking, Yuv422P16ToUyvy10WritesWholeGroupsOnly) {
    Bytes luma = Words({1, 2, 3}), cb = Words({10, 11}), cr = Words({20, 21});
    const std::vector<MxPlaneDescr> planes = {PlaneOver(luma, 0), PlaneOver(cb, 0),
                         PlaneOver(cr, 0)};
    OnEveryVariant([&](MxTransform& t) {
        Bytes dst(8, 0xEE);
        t.Yuv422P16ToUyvy10(planes, PlaneOver(dst, 6));
        Bytes expected = Packed10({10, 1, 20, 2});
        expected.insert(expected.end(), {0xEE, 0xEE, 0xEE});
        EXPECT_EQ(dst, expected);
    });
}

TEST(TransformPacking, Yuv422P2_16ToUyvy10ContinuesBackToBackLinesInsideAGroup) {
    // Two lines of three pixels.
    Bytes luma = Words({1, 2, 3, 4, 5, 6}), chroma = Words({10, 11, 12, 13, 14, 15});
    const std::vector<MxPlaneDescr> planes = {PlaneOver(luma, 0), PlaneOver(chroma, 0)};
    OnEveryVariant([&](MxTransform& t) {
        Bytes stream(15);
        t.Yuv422P2_16ToUyvy10(planes, PlaneOver(stream, 6, 2, -1));
        EXPECT_EQ(stream, Packed10({10, 1, 11, 2, 12, 3, 13, 4, 14, 5, 15, 6}));

        // At a positive pitch each line starts a group of its own, and the
        // half-filled group's third byte has its upper four bits zero.
        Bytes lines(16, 0xFF);
        t.Yuv422P2_16ToUyvy10(planes, PlaneOver(lines, 6, 2, 8));
        Bytes expected = Packed10({10, 1, 11, 2, 12, 3});
        const Bytes second = Packed10({13, 4, 14, 5, 15, 6});
        expected.insert(expected.end(), second.begin(), second.end());
        EXPECT_EQ(lines, expected);
        EXPECT_EQ(lines[7] & 0xF0, 0);
    });
}

TEST(TransformPacking, Unpack10To8CountsTheBitOffsetFromTheAddress) {
    // Bit offset 6 from an address three bytes into a word: the sample's top
    // eight bits are exactly the next byte.
    alignas(4) uint8_t bytes[12] = {};
    bytes[3] = 0xC0;
    bytes[4] = 0xAB;
    bytes[5] = 0x4D;  // the next sample, from bit 0 of byte 5
    bytes[6] = 0x01;
    uint8_t out[2] = {};
    Znapi::Qlx1_0::Unpack10To8(out, bytes + 3, 2, 6);
    EXPECT_EQ(out[0], 0xAB);
    EXPECT_EQ(out[1], (0x14D >> 2) & 0xFF);

    // Offsets of whole bytes and odd offsets give the same samples.
    const Bytes packed = Packed10({0x3FF, 0x155, 0x2AA, 0x004, 0x0F0, 0x30F});
    for (int shift : {1, 3, 8, 13}) {
        SCOPED_TRACE(shift);
        Bytes shifted(packed.size() + 3, 0);
        for (size_t bit = 0; bit < packed.size() * 8; ++bit) {
            if ((packed[bit / 8] >> (bit % 8)) & 1) {
                shifted[(bit + shift) / 8] |= static_cast<uint8_t>(1u << ((bit + shift) % 8));
            }
        }
        uint8_t samples[6] = {};
        Znapi::Qlx1_0::Unpack10To8(samples, shifted.data(), 6, shift);
        EXPECT_EQ(Bytes(samples, samples + 6), (Bytes{0xFF, 0x55, 0xAA, 0x01, 0x3C, 0xC3}));
    }
}

TEST(TransformPacking, Unpack10To8ReadsOnlyTheBytesOfItsSamples) {
    // The samples fill the buffer exactly, between two no-access pages.
    for (int count : {1, 3, 4, 5, 16, 17, 21}) {
        for (int bitOffset : {0, 2, 4, 6}) {
            SCOPED_TRACE(testing::Message() << count << " samples from bit " << bitOffset);
            const size_t size = (bitOffset + 10 * count + 7) / 8;
            for (bool atEnd : {true, false}) {
                GuardedBuffer src(size, GuardedBuffer::Flush(size, atEnd), 0xFF);
                Bytes out(count + 1, 0xEE);
                Znapi::Qlx1_0::Unpack10To8(out.data(), src.data(), count, bitOffset);
                EXPECT_EQ(out, [&] {
                    Bytes expected(count, 0xFF);
                    expected.push_back(0xEE);
                    return expected;
                }());
            }
        }
    }
}

TEST(TransformPacking, BackToBackTenBitLinesContinueAtTheExactBit) {
    // Two lines of six samples: the second line starts at bit 60, inside a byte.
    const std::vector<unsigned> first = {0x004, 0x008, 0x00C, 0x010, 0x014, 0x018};
    const std::vector<unsigned> second = {0x3FC, 0x3F8, 0x3F4, 0x3F0, 0x3EC, 0x3E8};
    std::vector<unsigned> all = first;
    all.insert(all.end(), second.begin(), second.end());
    Bytes src = Packed10(all);
    OnEveryVariant([&](MxTransform& t) {
        Bytes eight(12);
        t.Uyvy10ToUyvy8(PlaneOver(src, 6, 2, -1), PlaneOver(eight, 0, 2, -1));
        EXPECT_EQ(eight, (Bytes{1, 2, 3, 4, 5, 6, 0xFF, 0xFE, 0xFD, 0xFC, 0xFB, 0xFA}));

        Bytes sixteen(24);
        t.Uyvy10ToUyvy16(PlaneOver(src, 6, 2, -1), PlaneOver(sixteen, 0, 2, -1));
        EXPECT_EQ(sixteen, Words(all));

        Bytes swapped(24);
        t.Uyvy10ToYuyv16(PlaneOver(src, 6, 2, -1), PlaneOver(swapped, 0, 2, -1));
        EXPECT_EQ(swapped, Words({0x008, 0x004, 0x010, 0x00C, 0x018, 0x014, 0x3F8, 0x3FC, 0x3F0,
             0x3F4, 0x3E8, 0x3EC}));
    });
}

TEST(TransformPacking, WideningReadsNoByteAfterTheLine) {
    // Source lines that end right before a no-access page, for every width
    // from one sample to past two vector blocks. The test has no expectation
    // of its own: it passes by not faulting, since a read past a line touches
    // the page and ends the program.
    for (int width = 1; width <= 34; ++width) {
        SCOPED_TRACE(width);
        const size_t size = (10 * width + 7) / 8;
        GuardedBuffer src(size, GuardedBuffer::Flush(size, true), 0x5A);
        MxPlaneDescr in;
        in.Data = src.data();
        in.Width = width;
        OnEveryVariant([&](MxTransform& t) {
            Bytes dst(2 * width + 2);
            t.Uyvy10ToUyvy16(in, PlaneOver(dst, 0));
            in.Width = width / 2 * 2;
            t.Uyvy10ToYuyv16(in, PlaneOver(dst, 0));
            in.Width = width;
        });
    }
}

TEST(TransformPacking, WideningStoresToAnyDestinationAddress) {
    std::vector<unsigned> samples;
    for (unsigned k = 0; k < 64; ++k) samples.push_back(k * 13 % 1024);
    Bytes src = Packed10(samples);
    for (int offset : {0, 1, 2, 6, 8, 14}) {
        SCOPED_TRACE(offset);
        OnEveryVariant([&](MxTransform& t) {
            alignas(16) uint8_t dst[2 * 64 + 16] = {};
            MxPlaneDescr out;
            out.Data = dst + offset;
            t.Uyvy10ToUyvy16(PlaneOver(src, 64), out);
            EXPECT_EQ(Bytes(dst + offset, dst + offset + 128), Words(samples));
        });
    }
}

}  // namespace
}  // namespace zntest
