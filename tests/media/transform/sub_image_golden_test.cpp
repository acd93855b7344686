// Known results of the two-sample-interleave merges and splits and of the
// four-way sample interleaving: where each unit and sample goes, rounded-up
// steps, odd line counts, and destinations at any address.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/media/transform/transform_harness.h"
#include "tests/support/guarded_buffer.h"

namespace zntest {
namespace {

using Znapi::Qlx1_0::MxPlaneDescr;
using Znapi::Qlx1_0::MxTransform;
using Bytes = std::vector<uint8_t>;

Bytes Words16(const std::vector<unsigned>& samples) { return Encoded(Encoding::Words, samples); }

// Sub-image k, line j, byte b: distinct for each.
uint8_t SubImageByte(int k, int j, int b) { return static_cast<uint8_t>(k << 6 | j << 4 | b); }

// Frame line 0 from units of sub-images 0 and 1 in turn, line 1 from 2 and
// 3, line 2 from 0 and 1 again at their line 1.
TEST(TransformSubImages, MergeTakesUnitsInTurnFromTheLinesPair) {
    std::vector<Bytes> subImages;
    for (int k = 0; k < 4; ++k) {
        Bytes lines;
        for (int j = 0; j < 2; ++j) {
            for (int b = 0; b < 8; ++b) lines.push_back(SubImageByte(k, j, b));
        }
        subImages.push_back(lines);
    }
    OnEveryVariant([&](MxTransform& t) {
        Planes src;
        for (Bytes& lines : subImages) src.push_back(PlaneAt(lines.data(), Decoy(8), Decoy(2)));
        GuardedBuffer frame(3 * 16);
        t.Merge2siUyvy8(src, PlaneAt(frame.data(), 16, 3));
        for (int i = 0; i < 3; ++i) {
            for (int b = 0; b < 16; ++b) {
                const int unit = b / 4;
                EXPECT_EQ(frame.data()[16 * i + b],
                          SubImageByte(i % 2 * 2 + unit % 2, i / 2, unit / 2 * 4 + b % 4))
                    << "line " << i << ", byte " << b;
            }
        }
    });
}

// 24 samples: A's three units and B's three, packed three samples a word.
TEST(TransformSubImages, V210MergeWords) {
    const std::vector<unsigned> a = SampleRamp(12, 1), b = SampleRamp(12, 600);
    Bytes aBytes = Packed10(a), bBytes = Packed10(b);
    std::vector<unsigned> frame;
    for (int unit = 0; unit < 3; ++unit) {
        frame.insert(frame.end(), a.begin() + 4 * unit, a.begin() + 4 * unit + 4);
        frame.insert(frame.end(), b.begin() + 4 * unit, b.begin() + 4 * unit + 4);
    }
    // Word 1 holds A3, B0, B1; word 6 A10, A11, B8.
    ASSERT_EQ(frame[3], a[3]);
    ASSERT_EQ(frame[4], b[0]);
    ASSERT_EQ(frame[18], a[10]);
    ASSERT_EQ(frame[20], b[8]);
    OnEveryVariant([&](MxTransform& t) {
        GuardedBuffer words(32);
        const Planes src = {PlaneAt(aBytes.data(), 12), PlaneAt(bBytes.data(), 12), PlaneAt(nullptr, 12),
                            PlaneAt(nullptr, 12)};
        t.Merge2siUyvy10ToV210(src, PlaneAt(words.data(), 24));
        EXPECT_EQ(Bytes(words.data(), words.data() + 32), V210(frame));
    });
}

// With W = 20 a line takes three units of each sub-image (12 samples), and a
// sub-image with Pitch -1 continues right after them.
TEST(TransformSubImages, SubImagesAtPitchMinusOneAreReadBackToBack) {
    const std::vector<unsigned> a = SampleRamp(24, 5), b = SampleRamp(24, 300), c = SampleRamp(12, 700),
                                d = SampleRamp(12, 900);
    Bytes aBytes = Words16(a), bBytes = Words16(b), cBytes = Words16(c), dBytes = Words16(d);
    OnEveryVariant([&](MxTransform& t) {
        GuardedBuffer frame(2 * 24 * 2 + 24 * 2);
        const Planes src = {PlaneAt(aBytes.data(), 12), PlaneAt(bBytes.data(), 12), PlaneAt(cBytes.data(), 12),
                            PlaneAt(dBytes.data(), 12)};
        // Lines 24 samples apart: three steps of eight.
        t.Merge2siUyvy16(src, PlaneAt(frame.data(), 20, 3, 48));
        for (int i = 0; i < 3; ++i) {
            const std::vector<unsigned>& first = i % 2 == 0 ? a : c;
            const std::vector<unsigned>& second = i % 2 == 0 ? b : d;
            for (int n = 0; n < 24; ++n) {
                const int unit = n / 4;
                const unsigned expected =
                    (unit % 2 == 0 ? first : second)[12 * (i / 2) + unit / 2 * 4 + n % 4];
                EXPECT_EQ(frame.data()[48 * i + 2 * n] | frame.data()[48 * i + 2 * n + 1] << 8,
                          static_cast<int>(expected))
                    << "line " << i << ", sample " << n;
            }
        }
    });
}

TEST(TransformSubImages, SplitDealsUnitsInTurn) {
    Bytes frame;
    for (int i = 0; i < 2; ++i) {
        for (int b = 0; b < 16; ++b) frame.push_back(static_cast<uint8_t>(16 * i + b));
    }
    OnEveryVariant([&](MxTransform& t) {
        std::vector<GuardedBuffer> subImages;
        Planes dst;
        for (int k = 0; k < 4; ++k) {
            subImages.emplace_back(8);
            dst.push_back(PlaneAt(subImages.back().data(), Decoy(8), Decoy(1)));
        }
        t.Split2siUyvy8(PlaneAt(frame.data(), 16, 2), dst);
        const uint8_t expected[4][8] = {{0, 1, 2, 3, 8, 9, 10, 11},
                                        {4, 5, 6, 7, 12, 13, 14, 15},
                                        {16, 17, 18, 19, 24, 25, 26, 27},
                                        {20, 21, 22, 23, 28, 29, 30, 31}};
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(Bytes(subImages[k].data(), subImages[k].data() + 8),
                      Bytes(expected[k], expected[k] + 8))
                << "sub-image " << k;
        }
    });
}

// Three frame lines: two lines for sub-images 0 and 1, one for 2 and 3, and
// no fourth frame line read.
TEST(TransformSubImages, SplitOfAnOddLineCount) {
    GuardedBuffer frame(3 * 8);
    for (int b = 0; b < 24; ++b) frame.data()[b] = static_cast<uint8_t>(b);
    OnEveryVariant([&](MxTransform& t) {
        std::vector<GuardedBuffer> subImages;
        Planes dst;
        for (int k = 0; k < 4; ++k) {
            subImages.emplace_back(k < 2 ? 8 : 4);
            dst.push_back(PlaneAt(subImages.back().data(), Decoy(4)));
        }
        t.Split2siUyvy8(PlaneAt(frame.data(), 8, 3), dst);
        EXPECT_EQ(subImages[0].data()[4], 16);
        EXPECT_EQ(subImages[1].data()[4], 20);
        EXPECT_EQ(subImages[2].data()[0], 8);
        EXPECT_EQ(subImages[3].data()[0], 12);
    });
}

// Planar frames: all 36 pixel pairs of a 72-pixel line; a 70-pixel line is
// taken as 18 steps of four pixels, 72 pixels of each plane.
TEST(TransformSubImages, PlanarSplitsTakeWholeStepsOfFourPixels) {
    struct Case {
        int pixels;
        int steps;
    };
    for (const Case c : {Case{72, 18}, Case{70, 18}}) {
        SCOPED_TRACE(c.pixels);
        GuardedBuffer luma(4 * c.steps), cb(2 * c.steps), cr(2 * c.steps);
        for (int x = 0; x < 4 * c.steps; ++x) luma.data()[x] = static_cast<uint8_t>(x);
        for (int x = 0; x < 2 * c.steps; ++x) {
            cb.data()[x] = static_cast<uint8_t>(100 + x);
            cr.data()[x] = static_cast<uint8_t>(200 - x);
        }
        OnEveryVariant([&](MxTransform& t) {
            GuardedBuffer a(4 * c.steps), b(4 * c.steps);
            const Planes src = {PlaneAt(luma.data(), c.pixels), PlaneAt(cb.data(), Decoy(36)),
                                PlaneAt(cr.data(), Decoy(36))};
            t.Split2siYuv422P8ToUyvy8(src, {PlaneAt(a.data(), 4 * c.steps), PlaneAt(b.data(), 4 * c.steps),
                                            PlaneAt(nullptr, 0), PlaneAt(nullptr, 0)});
            for (int pair = 0; pair < 2 * c.steps; ++pair) {
                const uint8_t* unit = (pair % 2 == 0 ? a : b).data() + 4 * (pair / 2);
                EXPECT_EQ(unit[0], 100 + pair) << pair;
                EXPECT_EQ(unit[1], 2 * pair) << pair;
                EXPECT_EQ(unit[2], 200 - pair) << pair;
                EXPECT_EQ(unit[3], 2 * pair + 1) << pair;
            }
        });
        // The 16-bit planes to packed sub-images read the same 72 pixels.
        GuardedBuffer luma16(8 * c.steps), cb16(4 * c.steps), cr16(4 * c.steps);
        OnEveryVariant([&](MxTransform& t) {
            GuardedBuffer a(5 * c.steps), b(5 * c.steps);
            const Planes src = {PlaneAt(luma16.data(), c.pixels), PlaneAt(cb16.data(), Decoy(36)),
                                PlaneAt(cr16.data(), Decoy(36))};
            t.Split2siYuv422P16ToUyvy10(src, {PlaneAt(a.data(), Decoy(1)), PlaneAt(b.data(), Decoy(1)),
                                              PlaneAt(nullptr, 0), PlaneAt(nullptr, 0)});
        });
    }
}

// 24 samples: three units of packed samples to each of sub-images 0 and 1,
// exactly 15 bytes each.
TEST(TransformSubImages, V210SplitWritesThreeUnitsToEachSubImage) {
    const std::vector<unsigned> samples = SampleRamp(24, 11);
    Bytes words = V210(samples);
    std::vector<unsigned> a, b;
    for (int unit = 0; unit < 6; ++unit) {
        std::vector<unsigned>& to = unit % 2 == 0 ? a : b;
        to.insert(to.end(), samples.begin() + 4 * unit, samples.begin() + 4 * unit + 4);
    }
    OnEveryVariant([&](MxTransform& t) {
        GuardedBuffer first(15), second(15);
        t.Split2siV210ToUyvy10(PlaneAt(words.data(), 24),
                               {PlaneAt(first.data(), 0), PlaneAt(second.data(), 0), PlaneAt(nullptr, 0), PlaneAt(nullptr, 0)});
        EXPECT_EQ(Bytes(first.data(), first.data() + 15), Packed10(a));
        EXPECT_EQ(Bytes(second.data(), second.data() + 15), Packed10(b));
    });
}

// The operations that store whole blocks with non-temporal stores take
// destination lines at any address, with the same bytes as at an aligned
// one. A line of 128 pixels, sub-image lines of 64.
TEST(TransformSubImages, DestinationsAtAnyAddress) {
    struct Case {
        const char* name;
        int bytesPerUnit;
        void (MxTransform::*merge)(const Planes&, const MxPlaneDescr&);
        void (MxTransform::*split)(const MxPlaneDescr&, const Planes&);
    };
    const Case cases[] = {
        {"Uyvy8", 4, &MxTransform::Merge2siUyvy8, &MxTransform::Split2siUyvy8},
        {"Uyvy10", 5, &MxTransform::Merge2siUyvy10, &MxTransform::Split2siUyvy10},
        {"Uyvy16", 8, &MxTransform::Merge2siUyvy16, &MxTransform::Split2siUyvy16},
    };
    constexpr int kRoom = 512 + 64;
    alignas(64) uint8_t source[2][kRoom];
    for (int k = 0; k < 2; ++k) {
        for (int b = 0; b < kRoom; ++b) source[k][b] = static_cast<uint8_t>(k * 59 + b * 7);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int frameBytes = 64 * c.bytesPerUnit, subImageBytes = 32 * c.bytesPerUnit;
        OnEveryVariant([&](MxTransform& t) {
            Bytes merged[2], split[2];
            for (int offset : {0, 3}) {
                alignas(64) uint8_t out[2][kRoom] = {};
                const Planes sources = {PlaneAt(source[0], 128), PlaneAt(source[1], 128),
                                        PlaneAt(nullptr, 128), PlaneAt(nullptr, 128)};
                (t.*c.merge)(sources, PlaneAt(out[0] + offset, 256));
                merged[offset != 0].assign(out[0] + offset, out[0] + offset + frameBytes);

                const Planes destinations = {PlaneAt(out[0] + offset, 128), PlaneAt(out[1] + offset, 128),
                                             PlaneAt(nullptr, 128), PlaneAt(nullptr, 128)};
                (t.*c.split)(PlaneAt(source[0], 256), destinations);
                for (int k = 0; k < 2; ++k) {
                    split[offset != 0].insert(split[offset != 0].end(), out[k] + offset,
                                              out[k] + offset + subImageBytes);
                }
            }
            EXPECT_EQ(merged[0], merged[1]);
            EXPECT_EQ(split[0], split[1]);
        });
    }
}

// Entry 3 takes the Cb samples, entry 1 the first luma sample of each pair,
// entry 2 the Cr samples and entry 0 the second luma sample.
TEST(TransformInterleave4, SixteenBitSamplesDealtAndGathered) {
    std::vector<unsigned> full;
    for (unsigned k = 0; k < 32; ++k) full.push_back(k);
    Bytes fullLine = Words16(full);
    const unsigned firstOfEntry[4] = {3, 1, 2, 0};
    OnEveryVariant([&](MxTransform& t) {
        std::vector<GuardedBuffer> entries;
        Planes dst;
        for (int k = 0; k < 4; ++k) {
            entries.emplace_back(16);
            dst.push_back(PlaneAt(entries.back().data(), k == 0 ? 8 : Decoy(8), Decoy(1)));
        }
        t.DeinterleaveSamples4Uyvy16(PlaneAt(fullLine.data(), 32), dst);
        for (int k = 0; k < 4; ++k) {
            for (unsigned s = 0; s < 8; ++s) {
                EXPECT_EQ(entries[k].data()[2 * s], firstOfEntry[k] + 4 * s) << k << ", " << s;
            }
        }
        // Back, eight samples of the full line from the first two of each.
        GuardedBuffer gathered(16);
        Planes src;
        for (GuardedBuffer& entry : entries) src.push_back(PlaneAt(entry.data(), 8));
        t.InterleaveSamples4Uyvy16(src, PlaneAt(gathered.data(), 8));
        EXPECT_EQ(Bytes(gathered.data(), gathered.data() + 16), Words16({0, 1, 2, 3, 4, 5, 6, 7}));
    });
}

// Widths that leave a part of a step: 72 samples of 16 bits are 18 steps of
// four, 40 packed samples three steps of 16 (48 samples, 60 bytes). Every
// line ends where the guard page begins. The test has no expectation of its
// own: it passes by not faulting, since an access past a line's last step
// touches the page and ends the program.
TEST(TransformInterleave4, LinesEndAfterTheirLastStep) {
    OnEveryVariant([&](MxTransform& t) {
        std::vector<GuardedBuffer> words, packed;
        Planes wordEntries, packedEntries;
        for (int k = 0; k < 4; ++k) {
            words.emplace_back(2 * 18);
            wordEntries.push_back(PlaneAt(words.back().data(), 18));
            packed.emplace_back(3 * 5);
            packedEntries.push_back(PlaneAt(packed.back().data(), 12));
        }
        GuardedBuffer wordLine(2 * 72), packedLine(60);
        t.InterleaveSamples4Uyvy16(wordEntries, PlaneAt(wordLine.data(), 72));
        t.InterleaveSamples4Uyvy10(packedEntries, PlaneAt(packedLine.data(), 40));
        t.DeinterleaveSamples4Uyvy10(PlaneAt(packedLine.data(), 40), packedEntries);
    });
}

}  // namespace
}  // namespace zntest
