// Known results of the quadrant merges and splits: which quadrant lines make
// which frame lines, line sizes and pitches, the 4:2:0 chroma of each
// variant, and half lines that end inside a byte or a V210 word.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "media/transform/copy_lines.h"
#include "tests/media/transform/transform_harness.h"
#include "tests/support/guarded_buffer.h"

namespace zntest {
namespace {

using Znapi::Qlx1_0::MxPlaneDescr;
using Znapi::Qlx1_0::MxTransform;
using Bytes = std::vector<uint8_t>;

unsigned LoadWord(const uint8_t* p) { return p[0] | p[1] << 8; }

// Byte b of line j of quadrant k, distinct for every quadrant, line and byte.
uint8_t QuadrantByte(int k, int j, int b) { return static_cast<uint8_t>(k << 6 | j << 3 | b); }

Bytes QuadrantLines(int k, int lines, int lineBytes) {
    Bytes bytes;
    for (int j = 0; j < lines; ++j) {
        for (int b = 0; b < lineBytes; ++b) bytes.push_back(QuadrantByte(k, j, b));
    }
    return bytes;
}

std::vector<unsigned> Joined(std::vector<unsigned> left, const std::vector<unsigned>& right) {
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

// Uyvy8 quadrants of two pixels: merged line i comes from the top pair's
// line i for the first min(top lines, frame lines) lines, then from the
// bottom pair's first lines.
TEST(TransformQuadrants, CopyMergeTakesTheBottomQuadrantsAfterTheTopLines) {
    struct Case {
        int topLines;
        int frameLines;
    };
    for (const Case c : {Case{3, 5}, Case{8, 5}}) {
        SCOPED_TRACE(testing::Message() << c.topLines << " top lines, " << c.frameLines
                                        << " frame lines");
        const int bottomLines = c.frameLines > c.topLines ? c.frameLines - c.topLines : 0;
        std::vector<Bytes> quadrants;
        for (int k = 0; k < 4; ++k) {
            quadrants.push_back(QuadrantLines(k, k < 2 ? c.topLines : bottomLines, 4));
        }
        OnEveryVariant([&](MxTransform& t) {
            Planes src;
            for (int k = 0; k < 4; ++k) {
                // Quadrants without lines have no data: reading them crashes.
                src.push_back(PlaneAt(quadrants[k].empty() ? nullptr : quadrants[k].data(), 4,
                                 k == 0 ? c.topLines : Decoy(1)));
            }
            GuardedBuffer frame(8 * c.frameLines);
            t.MergeQuadrantsUyvy8(src, PlaneAt(frame.data(), 8, c.frameLines));
            for (int i = 0; i < c.frameLines; ++i) {
                const bool top = i < c.topLines;
                const int line = top ? i : i - c.topLines;
                for (int b = 0; b < 8; ++b) {
                    EXPECT_EQ(frame.data()[8 * i + b], QuadrantByte((top ? 0 : 2) + b / 4, line, b % 4))
                        << "line " << i << ", byte " << b;
                }
            }
        });
    }
}

TEST(TransformQuadrants, CopyLineBytesWritesExactlyItsBytes) {
    alignas(64) uint8_t dst[128];
    const Bytes src = QuadrantLines(1, 1, 5);
    std::memset(dst, 0xEE, sizeof dst);
    Znapi::Qlx1_0::CopyLineBytes(dst + 64 + 3, src.data(), 5);
    for (int b = 0; b < 128; ++b) {
        EXPECT_EQ(dst[b], b >= 67 && b < 72 ? src[b - 67] : 0xEE) << "byte " << b;
    }
}

// Packed 10-bit quadrants of three pixels: each half holds 60 bits, so the
// right half starts in the middle of a byte and the merged line is 15 bytes.
TEST(TransformQuadrants, PackedTenBitHalvesOfAnOddPixelCountMeetMidByte) {
    const std::vector<unsigned> left = SampleRamp(6, 1), right = SampleRamp(6, 500);
    Bytes leftBytes = Packed10(left), rightBytes = Packed10(right);
    leftBytes.back() |= 0xF0;  // the bits after the last sample carry none
    rightBytes.back() |= 0xF0;
    const Bytes merged = Packed10(Joined(left, right));
    OnEveryVariant([&](MxTransform& t) {
        // Two lines at the default distance of 16 bytes; the second ends 31
        // bytes into the frame, where the guard page begins.
        GuardedBuffer frame(31);
        const Planes src = {PlaneAt(leftBytes.data(), 6, 2, 0), PlaneAt(rightBytes.data(), 6, 2, 0),
                            PlaneAt(nullptr, 6), PlaneAt(nullptr, 6)};
        t.MergeQuadrantsUyvy10(src, PlaneAt(frame.data(), 12, 2));
        EXPECT_EQ(Bytes(frame.data(), frame.data() + 15), merged);
        EXPECT_EQ(Bytes(frame.data() + 16, frame.data() + 31), merged);

        GuardedBuffer topLeft(8), topRight(8);
        std::vector<uint8_t> line = merged;
        t.SplitQuadrantsUyvy10(PlaneAt(line.data(), 12), {PlaneAt(topLeft.data(), 6), PlaneAt(topRight.data(), 6)});
        Bytes expectedLeft = Packed10(left), expectedRight = Packed10(right);
        EXPECT_EQ(Bytes(topLeft.data(), topLeft.data() + 8), expectedLeft);
        EXPECT_EQ(Bytes(topRight.data(), topRight.data() + 8), expectedRight);
    });
}

// Quadrant 0 gives the line distance of all four quadrants: the others lend
// only their Data, whatever their Pitch says.
TEST(TransformQuadrants, QuadrantsLieAtTheFirstQuadrantsPitch) {
    Bytes frame(16);
    for (int b = 0; b < 16; ++b) frame[b] = static_cast<uint8_t>(b);
    OnEveryVariant([&](MxTransform& t) {
        Bytes topLeft(8, 0xEE), topRight(16, 0xEE);
        t.SplitQuadrantsUyvy8(PlaneAt(frame.data(), 8, Decoy(2), 8),
                              {PlaneAt(topLeft.data(), 4, 2, 4), PlaneAt(topRight.data(), Decoy(4), Decoy(2), 8)});
        EXPECT_EQ(topLeft, (Bytes{0x00, 0x01, 0x02, 0x03, 0x08, 0x09, 0x0a, 0x0b}));
        Bytes expectedRight = {0x04, 0x05, 0x06, 0x07, 0x0c, 0x0d, 0x0e, 0x0f};
        expectedRight.resize(16, 0xEE);
        EXPECT_EQ(topRight, expectedRight);

        // And back: the right quadrant's lines are read back to back too.
        Bytes merged(16, 0xEE);
        t.MergeQuadrantsUyvy8({PlaneAt(topLeft.data(), 4, 2, 4), PlaneAt(topRight.data(), Decoy(4), 0, 8),
                               PlaneAt(nullptr, Decoy(4), Decoy(2), 8), PlaneAt(nullptr, Decoy(4), Decoy(2), 8)},
                              PlaneAt(merged.data(), 8, 2, 8));
        EXPECT_EQ(merged, frame);
    });
}

TEST(TransformQuadrants, V210MergeOfHalvesOf22Groups) {
    std::vector<std::vector<unsigned>> samples;
    std::vector<Bytes> quadrants;
    for (int k = 0; k < 4; ++k) {
        samples.push_back(SampleRamp(264, 100 * k));
        quadrants.push_back(Packed10(samples.back()));
    }
    const Bytes top = V210(Joined(samples[0], samples[1]));
    const Bytes bottom = V210(Joined(samples[2], samples[3]));
    ASSERT_EQ(top.size(), 704u);
    OnEveryVariant([&](MxTransform& t) {
        GuardedBuffer frame(2 * 704);
        Planes src;
        for (int k = 0; k < 4; ++k) src.push_back(PlaneAt(quadrants[k].data(), 264, k == 0 ? 1 : Decoy(1)));
        t.MergeQuadrantsUyvy10ToV210(src, PlaneAt(frame.data(), 528, 2));
        EXPECT_EQ(Bytes(frame.data(), frame.data() + 704), top);
        EXPECT_EQ(Bytes(frame.data() + 704, frame.data() + 1408), bottom);
    });
}

// Quadrants of two pixels (four samples): the right half starts in field 1
// of the merged line's second word, and the line ends with its third word.
TEST(TransformQuadrants, V210HalvesOfSamplesNotAMultipleOfThreeShareAWord) {
    const std::vector<unsigned> left = SampleRamp(4, 1), right = SampleRamp(4, 700);
    Bytes leftBytes = Packed10(left), rightBytes = Packed10(right);
    const Bytes line = V210(Joined(left, right));
    ASSERT_EQ(line.size(), 12u);
    OnEveryVariant([&](MxTransform& t) {
        // The default distance is two half lines of two words each.
        GuardedBuffer frame(16 + 12);
        const Planes src = {PlaneAt(leftBytes.data(), 4, 2, 0), PlaneAt(rightBytes.data(), 4, 2, 0),
                            PlaneAt(nullptr, 4), PlaneAt(nullptr, 4)};
        t.MergeQuadrantsUyvy10ToV210(src, PlaneAt(frame.data(), 8, 2));
        EXPECT_EQ(Bytes(frame.data(), frame.data() + 12), line);
        EXPECT_EQ(Bytes(frame.data() + 16, frame.data() + 28), line);

        GuardedBuffer topLeft(5), topRight(5);
        Bytes words = line;
        t.SplitQuadrantsV210ToUyvy10(PlaneAt(words.data(), 8), {PlaneAt(topLeft.data(), 4), PlaneAt(topRight.data(), 4)});
        EXPECT_EQ(Bytes(topLeft.data(), topLeft.data() + 5), leftBytes);
        EXPECT_EQ(Bytes(topRight.data(), topRight.data() + 5), rightBytes);
    });
}

// 16-pixel halves: the luma lines take 16 bytes from each quadrant at the
// default distance of 32 bytes, and so does the chroma line. Chroma 11 over
// 12 is 11 in the portable code and 12 in the vector blocks.
TEST(TransformQuadrants, Yuv420MergeOfAPairOfLines) {
    std::vector<Bytes> quadrants(2);
    for (int k = 0; k < 2; ++k) {
        for (int j = 0; j < 2; ++j) {
            for (int p = 0; p < 16; ++p) {
                quadrants[k].push_back(static_cast<uint8_t>(11 + j));    // chroma
                quadrants[k].push_back(static_cast<uint8_t>(64 * k + 4 * p + j));  // luma
            }
        }
    }
    for (int v = 0; v < static_cast<int>(TransformVariants().size()); ++v) {
        if (!TransformVariants()[v].supported) continue;
        SCOPED_TRACE(TransformVariants()[v].name);
        GuardedBuffer luma(64), chroma(32);
        const Planes src = {PlaneAt(quadrants[0].data(), 32, 2), PlaneAt(quadrants[1].data(), 32, 2),
                            PlaneAt(nullptr, 32), PlaneAt(nullptr, 32)};
        TransformVariants()[v].transform->MergeQuadrantsUyvy8ToYuv420P2_8(
            src, {PlaneAt(luma.data(), Decoy(32), 2), PlaneAt(chroma.data(), Decoy(32), Decoy(1), Decoy(32))});
        for (int j = 0; j < 2; ++j) {
            for (int x = 0; x < 32; ++x) {
                EXPECT_EQ(luma.data()[32 * j + x], 64 * (x / 16) + 4 * (x % 16) + j) << x;
            }
        }
        const int expectedChroma = v == 0 ? 11 : 12;
        for (int x = 0; x < 32; ++x) EXPECT_EQ(chroma.data()[x], expectedChroma) << x;
    }
}

// Three frame lines: the last line's chroma is its own, and nothing beyond
// the three luma lines, the two chroma lines or the one bottom quadrant line
// is touched.
TEST(TransformQuadrants, Yuv420MergeOfAnOddLineCount) {
    std::vector<Bytes> quadrants(4);
    for (int k = 0; k < 4; ++k) {
        for (int j = 0; j < (k < 2 ? 2 : 1); ++j) {
            for (int p = 0; p < 16; ++p) {
                quadrants[k].push_back(static_cast<uint8_t>(20 * k + j));       // chroma
                quadrants[k].push_back(static_cast<uint8_t>(100 + 10 * k + j));  // luma
            }
        }
    }
    OnEveryVariant([&](MxTransform& t) {
        std::vector<GuardedBuffer> planes;
        Planes src;
        for (int k = 0; k < 4; ++k) {
            planes.emplace_back(quadrants[k].size());
            std::memcpy(planes.back().data(), quadrants[k].data(), quadrants[k].size());
            src.push_back(PlaneAt(planes.back().data(), 32, 2));
        }
        GuardedBuffer luma(3 * 32), chroma(2 * 32);
        t.MergeQuadrantsUyvy8ToYuv420P2_8(src, {PlaneAt(luma.data(), 32, 3), PlaneAt(chroma.data(), 32)});
        for (int x = 0; x < 32; ++x) {
            const int side = x / 16;
            EXPECT_EQ(luma.data()[64 + x], 120 + 10 * side) << x;
            EXPECT_EQ(chroma.data()[32 + x], 40 + 20 * side) << x;
        }
    });
}

TEST(TransformQuadrants, Yuv422P16MergeTakesTheBottomQuadrantsFromLineTwo) {
    // One group (two pixels) per quadrant line: Cb, Y0, Cr, Y1 = 4v .. 4v + 3
    // with v = 10 * quadrant + line.
    std::vector<Bytes> quadrants;
    for (int k = 0; k < 4; ++k) {
        std::vector<unsigned> samples;
        for (int j = 0; j < 3; ++j) {
            for (unsigned c = 0; c < 4; ++c) samples.push_back(4 * (10 * k + j) + c);
        }
        quadrants.push_back(Packed10(samples));
    }
    OnEveryVariant([&](MxTransform& t) {
        Planes src;
        for (int k = 0; k < 4; ++k) src.push_back(PlaneAt(quadrants[k].data(), Decoy(4), k == 0 ? 2 : Decoy(2)));
        GuardedBuffer y(5 * 8), cb(5 * 4), cr(5 * 4);
        t.MergeQuadrantsUyvy10ToYuv422P16(src, {PlaneAt(y.data(), 4, 5), PlaneAt(cb.data(), Decoy(2), Decoy(5)),
                                                PlaneAt(cr.data(), Decoy(2), Decoy(5))});
        for (int i = 0; i < 5; ++i) {
            for (int half = 0; half < 2; ++half) {
                const unsigned v = 4 * (10 * ((i < 2 ? 0 : 2) + half) + (i < 2 ? i : i - 2));
                EXPECT_EQ(LoadWord(cb.data() + 4 * i + 2 * half), v) << i;
                EXPECT_EQ(LoadWord(y.data() + 8 * i + 4 * half), v + 1) << i;
                EXPECT_EQ(LoadWord(cr.data() + 4 * i + 2 * half), v + 2) << i;
                EXPECT_EQ(LoadWord(y.data() + 8 * i + 4 * half + 2), v + 3) << i;
            }
        }
    });
}

TEST(TransformQuadrants, SplitOfA3840PixelFrame) {
    constexpr int kLine = 7680, kLines = 2160;
    Bytes frame(static_cast<size_t>(kLine) * kLines);
    for (size_t b = 0; b < frame.size(); ++b) frame[b] = static_cast<uint8_t>(b * 7 + b / 7680);
    OnEveryVariant([&](MxTransform& t) {
        std::vector<Bytes> quadrants(4, Bytes(3840 * 1080));
        Planes dst;
        for (Bytes& q : quadrants) dst.push_back(PlaneAt(q.data(), 3840, 1080));
        t.SplitQuadrantsUyvy8(PlaneAt(frame.data(), kLine, Decoy(kLines)), dst);
        for (int k = 0; k < 4; ++k) {
            for (int j : {0, 1, 1079}) {
                const uint8_t* source = frame.data() + (k / 2 * 1080 + j) * size_t{kLine} + k % 2 * 3840;
                EXPECT_EQ(std::memcmp(quadrants[k].data() + j * size_t{3840}, source, 3840), 0)
                    << "quadrant " << k << ", line " << j;
            }
        }
    });
}

// A transform that records where its bit-depth conversion writes.
class RecordingTransform : public MxTransform {
public:
    void Uyvy16ToUyvy10(const MxPlaneDescr& src, const MxPlaneDescr& dst) override {
        written.push_back(dst.Data);
        MxTransform::Uyvy16ToUyvy10(src, dst);
    }
    std::vector<uint8_t*> written;
};

// All four quadrants go through the object's own conversion: top-left,
// top-right, then bottom-right before bottom-left.
TEST(TransformQuadrants, SixteenToTenBitSplitCallsTheObjectForEveryQuadrant) {
    std::vector<unsigned> samples;
    for (int k = 0; k < 4 * 8; ++k) samples.push_back(k);
    Bytes frame;
    for (unsigned s : samples) frame.insert(frame.end(), {static_cast<uint8_t>(s), 0});
    std::vector<Bytes> quadrants(4, Bytes(5, 0xEE));
    Planes dst;
    for (Bytes& q : quadrants) dst.push_back(PlaneAt(q.data(), Decoy(4), 1));
    RecordingTransform transform;
    transform.SplitQuadrantsUyvy16ToUyvy10(PlaneAt(frame.data(), 8), dst);
    EXPECT_EQ(transform.written, (std::vector<uint8_t*>{dst[0].Data, dst[1].Data, dst[3].Data, dst[2].Data}));
    for (int k = 0; k < 4; ++k) {
        const int first = 8 * (k / 2) + 4 * (k % 2);
        EXPECT_EQ(quadrants[k], Packed10({samples[first], samples[first + 1], samples[first + 2],
                                           samples[first + 3]}))
            << "quadrant " << k;
    }
}

// Planes of 16-bit samples whose upper six bits are set: the quadrants take
// their low ten bits, two pixel pairs of a Width of 10 samples.
TEST(TransformQuadrants, PlanarToTenBitSplitTakesWholePairsOfTheLowTenBits) {
    std::vector<uint16_t> luma(10, 0xFC07), chroma(5, 0xFC07);
    OnEveryVariant([&](MxTransform& t) {
        Bytes left(13, 0xEE), right(13, 0xEE);
        const Planes src = {PlaneAt(reinterpret_cast<uint8_t*>(luma.data()), 10),
                            PlaneAt(reinterpret_cast<uint8_t*>(chroma.data()), Decoy(5)),
                            PlaneAt(reinterpret_cast<uint8_t*>(chroma.data()), Decoy(5))};
        t.SplitQuadrantsYuv422P16ToUyvy10(src, {PlaneAt(left.data(), 10), PlaneAt(right.data(), Decoy(10))});
        Bytes expected = Packed10(std::vector<unsigned>(8, 7));
        expected.insert(expected.end(), 3, 0xEE);
        EXPECT_EQ(left, expected);
        // The right half starts at luma sample 5 and chroma sample 3: only
        // whole pairs of the half are taken.
        EXPECT_EQ(right, expected);
    });
}

// The 8- and 16-bit planar splits convert as many pixels as the quadrants
// hold, not a fixed 1920.
TEST(TransformQuadrants, PlanarSplitsConvertTheDestinationWidth) {
    struct Case {
        const char* name;
        int bytesPerSample;
        void (MxTransform::*split)(const Planes&, const Planes&);
    };
    const Case cases[] = {{"8-bit", 1, &MxTransform::SplitQuadrantsYuv422P8ToUyvy8},
                          {"16-bit", 2, &MxTransform::SplitQuadrantsYuv422P16ToUyvy16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A frame line of 8 pixels: luma 0..7, Cb 100..103, Cr 200..203.
        Bytes luma, cb, cr;
        auto put = [&](Bytes& plane, unsigned value) {
            plane.push_back(static_cast<uint8_t>(value));
            if (c.bytesPerSample == 2) plane.push_back(0);
        };
        for (unsigned x = 0; x < 8; ++x) put(luma, x);
        for (unsigned x = 0; x < 4; ++x) put(cb, 100 + x), put(cr, 200 + x);
        OnEveryVariant([&](MxTransform& t) {
            GuardedBuffer left(8 * c.bytesPerSample), right(8 * c.bytesPerSample);
            const Planes src = {PlaneAt(luma.data(), 8), PlaneAt(cb.data(), Decoy(4)), PlaneAt(cr.data(), Decoy(4))};
            (t.*c.split)(src, {PlaneAt(left.data(), 8), PlaneAt(right.data(), Decoy(8))});
            const unsigned expected[2][8] = {{100, 0, 200, 1, 101, 2, 201, 3},
                                             {102, 4, 202, 5, 103, 6, 203, 7}};
            for (int half = 0; half < 2; ++half) {
                const uint8_t* quadrant = (half == 0 ? left : right).data();
                for (int s = 0; s < 8; ++s) {
                    EXPECT_EQ(quadrant[s * c.bytesPerSample], expected[half][s]) << half << ", " << s;
                }
            }
        });
    }
}

// A vector of three entries is two entries and one too few for the bottom
// pair: only the top halves are written.
TEST(TransformQuadrants, PlanarSplitsWithThreeEntriesFillTheTopPairOnly) {
    Bytes luma(8 * 2), cb(4 * 2), cr(4 * 2);
    for (size_t b = 0; b < luma.size(); ++b) luma[b] = static_cast<uint8_t>(b);
    OnEveryVariant([&](MxTransform& t) {
        Bytes top[2] = {Bytes(8, 0xEE), Bytes(8, 0xEE)};
        Bytes bottom[2] = {Bytes(8, 0xEE), Bytes(8, 0xEE)};
        // The fourth entry stays in the vector's storage behind its end.
        Planes dst = {PlaneAt(top[0].data(), 8), PlaneAt(top[1].data(), 8), PlaneAt(bottom[0].data(), 8),
                      PlaneAt(bottom[1].data(), 8)};
        dst.resize(3);
        const Planes src = {PlaneAt(luma.data(), 8), PlaneAt(cb.data(), 4), PlaneAt(cr.data(), 4)};
        t.SplitQuadrantsYuv422P8ToUyvy8(src, dst);
        EXPECT_NE(top[0], Bytes(8, 0xEE));
        EXPECT_EQ(bottom[0], Bytes(8, 0xEE));
        EXPECT_EQ(bottom[1], Bytes(8, 0xEE));
    });
}

TEST(TransformQuadrants, V210SplitOf1920SampleQuadrantsWritesTheirGroupsOnly) {
    const std::vector<unsigned> samples = SampleRamp(3840, 3);
    Bytes words = V210(samples);
    const std::vector<unsigned> left(samples.begin(), samples.begin() + 1920);
    const std::vector<unsigned> right(samples.begin() + 1920, samples.end());
    OnEveryVariant([&](MxTransform& t) {
        GuardedBuffer topLeft(2400), topRight(2400);
        t.SplitQuadrantsV210ToUyvy10(PlaneAt(words.data(), 3840, Decoy(1)),
                                     {PlaneAt(topLeft.data(), 1920), PlaneAt(topRight.data(), Decoy(1920))});
        EXPECT_EQ(Bytes(topLeft.data(), topLeft.data() + 2400), Packed10(left));
        EXPECT_EQ(Bytes(topRight.data(), topRight.data() + 2400), Packed10(right));
    });
}

}  // namespace
}  // namespace zntest
