// Known results of the planar, 4:2:0 and luma-only conversions, lines of an
// odd pixel or line count, and each plane at its own pitch and address.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "tests/media/transform/transform_harness.h"
#include "tests/support/guarded_buffer.h"

namespace zntest {
namespace {

using Znapi::Qlx1_0::MxPlaneDescr;
using Znapi::Qlx1_0::MxTransform;
using Bytes = std::vector<uint8_t>;

TEST(TransformPlanar, SamplesGoToTheirPlanes) {
    Bytes uyvy = {10, 20, 30, 40};
    OnEveryVariant([&](MxTransform& t) {
        Bytes luma(2), chroma(2), y(2), yFromYuyv(2);
        t.Uyvy8ToYuv422P2_8(PlaneOver(uyvy, 4), {PlaneOver(luma, 0), PlaneOver(chroma, 0)});
        EXPECT_EQ(luma, Bytes({20, 40}));
        EXPECT_EQ(chroma, Bytes({10, 30}));
        t.Uyvy8ToY8(PlaneOver(uyvy, 4), PlaneOver(y, 0));
        EXPECT_EQ(y, Bytes({20, 40}));
        t.Yuyv8ToY8(PlaneOver(uyvy, 4), PlaneOver(yFromYuyv, 0));
        EXPECT_EQ(yFromYuyv, Bytes({10, 30}));
    });
}

TEST(TransformPlanar, LumaOfALineWhoseDestinationStartsOffABoundary) {
    // 96 samples, the luma 8 bytes after a 16-byte boundary: all 48 written.
    Bytes uyvy = Counting(96);
    OnEveryVariant([&](MxTransform& t) {
        alignas(16) uint8_t storage[80];
        std::memset(storage, 0xEE, sizeof storage);
        MxPlaneDescr dst;
        dst.Data = storage + 8;
        t.Uyvy8ToY8(PlaneOver(uyvy, 96), dst);
        for (int p = 0; p < 48; ++p) EXPECT_EQ(storage[8 + p], uyvy[2 * p + 1]) << "pixel " << p;
        EXPECT_EQ(storage[56], 0xEE);
    });
}

TEST(TransformPlanar, ThreePlaneLinesAreCountedByTheLumaPlane) {
    Bytes luma = Counting(8, 1), cb = Counting(4, 2), cr = Counting(4, 3);
    OnEveryVariant([&](MxTransform& t) {
        Bytes out(16 + 8, 0xEE);
        // Two luma lines of four pixels; the chroma planes and the
        // destination count one line.
        t.Yuv422P8ToUyvy8({PlaneOver(luma, 0, 2), PlaneOver(cb, 0, 1), PlaneOver(cr, 0, 1)},
                          PlaneOver(out, 8, 1));
        EXPECT_EQ(out[8 + 1], luma[4]) << "the second line is written";
        EXPECT_EQ(out[16], 0xEE);
    });
}

// Chroma of each line pair averaged: 10 and 13 give 11 (rounded down) in the
// portable class and the pixels after the SSSE3 blocks, 12 in the blocks.
TEST(TransformYuv420, ChromaAverageRoundsDownExceptInTheVectorBlocks) {
    const int pixels = 24;  // one 16-pixel block, then 8 pixels one by one
    Bytes src(2 * 2 * pixels);
    for (int line = 0; line < 2; ++line) {
        for (int p = 0; p < pixels; ++p) {
            src[line * 2 * pixels + 2 * p] = line == 0 ? 10 : 13;
            src[line * 2 * pixels + 2 * p + 1] = 100;
        }
    }
    for (const TransformVariant& variant : TransformVariants()) {
        if (!variant.supported) continue;
        SCOPED_TRACE(variant.name);
        const bool roundsUpInBlocks = variant.transform != TransformVariants()[0].transform;
        Bytes luma(2 * pixels), chroma(pixels);
        variant.transform->Uyvy8ToYuv420P2_8(PlaneOver(src, 2 * pixels),
                                             {PlaneOver(luma, 0, 2), PlaneOver(chroma, 0)});
        for (int p = 0; p < pixels; ++p) {
            EXPECT_EQ(chroma[p], roundsUpInBlocks && p < 16 ? 12 : 11) << "pixel " << p;
        }
        EXPECT_EQ(luma, Bytes(2 * pixels, 100));
    }
}

TEST(TransformYuv420, TenBitChromaIsTheSumOverEight) {
    for (const auto& c : {std::vector<unsigned>{1023, 1023, 255}, {1, 2, 0}, {800, 900, 212}}) {
        std::vector<unsigned> samples;
        for (int line = 0; line < 2; ++line) {
            for (int p = 0; p < 12; ++p) samples.insert(samples.end(), {c[line], 0x3FF});
        }
        Bytes src = Packed10(samples);
        OnEveryVariant([&](MxTransform& t) {
            Bytes luma(24), chroma(12);
            t.Uyvy10ToYuv420P2_8(PlaneOver(src, 24), {PlaneOver(luma, 0, 2), PlaneOver(chroma, 0)});
            EXPECT_EQ(chroma, Bytes(12, static_cast<uint8_t>(c[2])));
            EXPECT_EQ(luma, Bytes(24, 255));
        });
    }
}

// Five destination lines: two chroma lines at the chroma plane's own pitch;
// the fifth luma line is the fifth source line's, with no chroma line.
TEST(TransformYuv420, OddLineCountAndTheChromaPlanesOwnPitch) {
    const int width = 40, pixels = 20, lines = 5;
    const int lumaPitch = 32, chromaPitch = 48;
    const Bytes src = Counting(lines * width);
    Bytes srcCopy = src;
    OnEveryVariant([&](MxTransform& t) {
        Bytes luma(lines * lumaPitch, 0xEE), chroma(3 * chromaPitch, 0xEE);
        t.Uyvy8ToYuv420P2_8(PlaneOver(srcCopy, width),
                            {PlaneOver(luma, 0, lines, lumaPitch), PlaneOver(chroma, 0, 9, chromaPitch)});
        for (int line = 0; line < lines; ++line) {
            for (int p = 0; p < pixels; ++p) {
                EXPECT_EQ(luma[lumaPitch * line + p], src[width * line + 2 * p + 1]);
            }
        }
        for (int m = 0; m < 3; ++m) {
            for (int p = 0; p < pixels; ++p) {
                const uint8_t got = chroma[chromaPitch * m + p];
                if (m == 2) {
                    EXPECT_EQ(got, 0xEE) << "no chroma line for the fifth line";
                    continue;
                }
                // The rounding of the mean is the other tests' concern.
                const int sum = src[width * 2 * m + 2 * p] + src[width * (2 * m + 1) + 2 * p];
                EXPECT_TRUE(got == sum / 2 || got == (sum + 1) / 2) << "chroma line " << m << ", pixel " << p;
            }
            EXPECT_EQ(chroma[chromaPitch * m + pixels], 0xEE);
        }
    });
}

// Output lines 2m and 2m + 1 share chroma line m. A frame of an odd line
// count carries no chroma line for its last line, which takes the line above
// it; a single line has no chroma at all. The chroma plane below lies right
// before a no-access page, so a read past it faults.
TEST(TransformYuv420, LinesShareChromaLinesWithinThePlane) {
    const int pixels = 20;
    for (int lines : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(testing::Message() << lines << " lines");
        Bytes luma = Counting(static_cast<size_t>(lines) * pixels);
        GuardedBuffer chroma(static_cast<size_t>(lines / 2) * pixels);
        for (size_t k = 0; k < chroma.size(); ++k) chroma.data()[k] = static_cast<uint8_t>(200 + k % 40);
        OnEveryVariant([&](MxTransform& t) {
            Bytes out(static_cast<size_t>(lines) * 2 * pixels);
            MxPlaneDescr chromaPlane;
            chromaPlane.Data = chroma.data();
            t.Yuv420P2_8ToUyvy8({PlaneOver(luma, 0), chromaPlane}, PlaneOver(out, 2 * pixels, lines));
            for (int i = 0; i < lines; ++i) {
                const int chromaLine = lines == 1 ? -1 : lines % 2 == 1 && i == lines - 1 ? i / 2 - 1 : i / 2;
                for (int p = 0; p < pixels; ++p) {
                    const uint8_t expected =
                        chromaLine < 0 ? 0x80 : chroma.data()[chromaLine * pixels + p];
                    EXPECT_EQ(out[i * 2 * pixels + 2 * p], expected) << "line " << i << ", pixel " << p;
                    EXPECT_EQ(out[i * 2 * pixels + 2 * p + 1], luma[i * pixels + p]);
                }
            }
        });
    }
}

// An odd pixel count: the last pixel's two samples are all a line holds. No
// operation writes past its lines; three-plane lines leave the last Cr.
TEST(TransformPlanar, OddPixelCountsWriteNoFurtherThanTheLine) {
    const int pixels = 3, width = 2 * pixels;
    const Bytes uyvy = {1, 2, 3, 4, 5, 6};
    Bytes uyvyCopy = uyvy;
    OnEveryVariant([&](MxTransform& t) {
        Bytes luma(pixels + 8, 0xEE), cb(2 + 8, 0xEE), cr(2 + 8, 0xEE);
        t.Uyvy8ToYuv422P8(PlaneOver(uyvyCopy, width),
                          {PlaneOver(luma, 0), PlaneOver(cb, 0), PlaneOver(cr, 0)});
        EXPECT_EQ(Bytes(luma.begin(), luma.begin() + 4), Bytes({2, 4, 6, 0xEE}));
        EXPECT_EQ(Bytes(cb.begin(), cb.begin() + 3), Bytes({1, 5, 0xEE}));
        EXPECT_EQ(Bytes(cr.begin(), cr.begin() + 2), Bytes({3, 0xEE}));

        Bytes y = {2, 4, 6}, u = {1, 5}, v = {3, 9};
        Bytes out(width + 8, 0xEE);
        t.Yuv422P8ToUyvy8({PlaneOver(y, 0), PlaneOver(u, 0), PlaneOver(v, 0)}, PlaneOver(out, width));
        EXPECT_EQ(Bytes(out.begin(), out.begin() + width + 1), Bytes({1, 2, 3, 4, 5, 6, 0xEE}));

        Bytes twoPlaneChroma = {1, 3, 5};
        Bytes out2(width + 8, 0xEE);
        t.Yuv422P2_8ToUyvy8({PlaneOver(y, 0), PlaneOver(twoPlaneChroma, 0)}, PlaneOver(out2, width));
        EXPECT_EQ(Bytes(out2.begin(), out2.begin() + width + 1), Bytes({1, 2, 3, 4, 5, 6, 0xEE}));
    });
}

// Every operation with vector blocks, its destination at each address
// modulo 16: the same bytes as at an aligned address.
TEST(TransformPlanar, DestinationsAtAnyAddress) {
    const int pixels = 96;
    const Bytes uyvy = Counting(2 * 2 * pixels);
    const Bytes planes = Counting(2 * pixels, 5);
    struct Case {
        const char* name;
        void (*run)(MxTransform& t, const Bytes& uyvy, const Bytes& planes, uint8_t* out[3]);
        size_t outBytes[3];
    };
    const Case cases[] = {
        {"Yuv422P8ToUyvy8",
         [](MxTransform& t, const Bytes& u, const Bytes& p, uint8_t* out[3]) {
             Bytes y(p.begin(), p.begin() + pixels), cb(p.begin(), p.begin() + pixels / 2),
                 cr(p.begin() + pixels / 2, p.begin() + pixels);
             MxPlaneDescr dst;
             dst.Data = out[0];
             dst.Width = 2 * pixels;
             t.Yuv422P8ToUyvy8({PlaneOver(y, 0), PlaneOver(cb, 0), PlaneOver(cr, 0)}, dst);
         },
         {2 * pixels, 0, 0}},
        {"Uyvy8ToYuv420P2_8",
         [](MxTransform& t, const Bytes& u, const Bytes& p, uint8_t* out[3]) {
             Bytes src = u;
             MxPlaneDescr luma, chroma;
             luma.Data = out[0];
             luma.NumLines = 2;
             chroma.Data = out[1];
             t.Uyvy8ToYuv420P2_8(PlaneOver(src, 2 * pixels), {luma, chroma});
         },
         {2 * pixels, pixels, 0}},
        {"Uyvy8ToYuv422P8",
         [](MxTransform& t, const Bytes& u, const Bytes& p, uint8_t* out[3]) {
             Bytes src = u;
             MxPlaneDescr y, cb, cr;
             y.Data = out[0];
             cb.Data = out[1];
             cr.Data = out[2];
             t.Uyvy8ToYuv422P8(PlaneOver(src, 2 * pixels), {y, cb, cr});
         },
         {pixels, pixels / 2, pixels / 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnEveryVariant([&](MxTransform& t) {
            Bytes aligned[3];
            uint8_t* alignedOut[3];
            for (int k = 0; k < 3; ++k) {
                aligned[k].assign(c.outBytes[k] + 32, 0);
                alignedOut[k] = aligned[k].data() + (16 - reinterpret_cast<uintptr_t>(aligned[k].data()) % 16) % 16;
            }
            c.run(t, uyvy, planes, alignedOut);
            for (int offset = 1; offset < 16; ++offset) {
                Bytes shifted[3];
                uint8_t* out[3];
                for (int k = 0; k < 3; ++k) {
                    shifted[k].assign(c.outBytes[k] + 32, 0);
                    out[k] = shifted[k].data() +
                             (16 - reinterpret_cast<uintptr_t>(shifted[k].data()) % 16) % 16 + offset;
                }
                c.run(t, uyvy, planes, out);
                for (int k = 0; k < 3; ++k) {
                    EXPECT_TRUE(std::equal(out[k], out[k] + c.outBytes[k], alignedOut[k]))
                        << "plane " << k << ", offset " << offset;
                }
            }
        });
    }
}

}  // namespace
}  // namespace zntest
