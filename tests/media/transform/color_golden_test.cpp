// Known results of the colour conversions, line order and matrix choice, and
// a comparison of every variant with the standards' arithmetic carried out in
// double precision from their luma weights.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tests/media/transform/transform_harness.h"

namespace zntest {
namespace {

using Znapi::Qlx1_0::MxPlaneDescr;
using Znapi::Qlx1_0::MxTransform;
using Bytes = std::vector<uint8_t>;
using Conversion = void (MxTransform::*)(const MxPlaneDescr&, const MxPlaneDescr&);

// `unit` repeated `times` times: long enough for every variant's blocks.
Bytes Repeated(const Bytes& unit, int times) {
    // Copies unit times times end to end; a times of 0 gives an empty buffer.
    Bytes bytes;
    for (int i = 0; i < times; ++i) bytes.insert(bytes.end(), unit.begin(), unit.end());
    return bytes;
}

// One line through the conversion, the destination `outBytesPerUnit` bytes
// for every `inBytesPerUnit` bytes of input, Width counted in samples.
Bytes ConvertLine(MxTransform& t, Conversion conversion, Bytes in, int width, size_t outBytes,
                  int colorimetry) {
    // The 0xEE fill shows any byte the conversion does not write.
    Bytes out(outBytes, 0xEE);
    MxPlaneDescr dst = PlaneOver(out, 0);
    dst.Colorimetry = colorimetry;
    (t.*conversion)(PlaneOver(in, width), dst);
    return out;
}

TEST(TransformColor, KnownPixels) {
    struct Case {
        const char* name;
        Conversion conversion;
        int colorimetry;
        Bytes in;  // one unit: a pixel pair
        int samplesPerUnit;
        Bytes out;
    };
    // Colorimetry 1, 2 and 0 select BT.601, BT.709 and BT.2020, as in kStandards. Pure black and
    // white have centred chroma, so every matrix gives the same bytes for them.
    const Case cases[] = {
        {"black and white, BT.601", &MxTransform::Uyvy8ToRgb8, 1, {128, 16, 128, 235}, 4,
         {0, 0, 0, 255, 255, 255}},
        {"black and white, BT.709", &MxTransform::Uyvy8ToRgb8, 2, {128, 16, 128, 235}, 4,
         {0, 0, 0, 255, 255, 255}},
        {"black and white, BT.2020", &MxTransform::Uyvy8ToRgb8, 0, {128, 16, 128, 235}, 4,
         {0, 0, 0, 255, 255, 255}},
        {"black and white with alpha", &MxTransform::Uyvy8ToRgba8, 3, {128, 16, 128, 235}, 4,
         {0, 0, 0, 255, 255, 255, 255, 255}},
        // B clamped from 481, G 211.6 truncated.
        {"BT.601 full Cb", &MxTransform::Uyvy8ToRgb8, 1, {240, 235, 128, 235}, 4,
         {255, 211, 255, 255, 211, 255}},
        {"10-bit black and white with alpha", &MxTransform::Uyvy10ToRgba8, 1,
         Packed10({512, 64, 512, 940}), 4, {0, 0, 0, 255, 255, 255, 255, 255}},
        {"10-bit black and white", &MxTransform::Uyvy10ToRgb8, 2, Packed10({512, 64, 512, 940}),
         4, {0, 0, 0, 255, 255, 255}},
        {"white pair", &MxTransform::Rgb8ToUyvy8, 1, {255, 255, 255, 255, 255, 255}, 6,
         {128, 235, 128, 235}},
        {"black then white", &MxTransform::Rgb8ToUyvy8, 0, {0, 0, 0, 255, 255, 255}, 6,
         {128, 16, 128, 235}},
        // The BT.709 chroma rows peak at 0.51142: Cb 243, not 240.
        {"BT.709 blue pair", &MxTransform::Rgb8ToUyvy8, 2, {255, 0, 0, 255, 0, 0}, 6,
         {243, 32, 117, 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 10-bit pairs of five bytes repeat whole only in twos.
        const int repeat = 32;
        Bytes unit = c.in;
        int samples = c.samplesPerUnit;
        if (unit.size() == 5) {
            unit = Packed10({512, 64, 512, 940, 512, 64, 512, 940});
            samples = 8;
        }
        OnEveryVariant([&](MxTransform& t) {
            // For 8-bit cases times is 32. For 10-bit, 32 * 5 / 10 = 16 ten-byte units of 8
            // samples, still 128 samples and 64 pixels, matching the output's 32 repeats.
            const int times = static_cast<int>(repeat * c.in.size() / unit.size());
            const Bytes out = ConvertLine(t, c.conversion, Repeated(unit, times),
                                          samples * times, c.out.size() * repeat, c.colorimetry);
            EXPECT_EQ(out, Repeated(c.out, repeat));
        });
    }
}

TEST(TransformColor, TheDefaultColorimetryIsBt2020) {
    // A saturated colour, where the three matrices disagree.
    const Bytes pair = Repeated({60, 140, 200, 90}, 16);
    OnEveryVariant([&](MxTransform& t) {
        const Bytes byDefault = ConvertLine(t, &MxTransform::Uyvy8ToRgb8, pair, 64, 96, 0);
        // Colorimetry 7, which no standard here uses, must give the same bytes as 0.
        EXPECT_EQ(byDefault, ConvertLine(t, &MxTransform::Uyvy8ToRgb8, pair, 64, 96, 7));
        EXPECT_NE(byDefault, ConvertLine(t, &MxTransform::Uyvy8ToRgb8, pair, 64, 96, 1));
        EXPECT_NE(byDefault, ConvertLine(t, &MxTransform::Uyvy8ToRgb8, pair, 64, 96, 2));
    });
}

// Differing Orientation flags take the source bottom-up: destination line 0
// from the last source line, at the pitch given or, by default, with the
// lines back to back.
TEST(TransformColor, DifferingOrientationReadsTheSourceBottomUp) {
    struct Case {
        const char* name;
        Conversion conversion;
        int srcLineBytes, width, dstLineBytes;
    };
    const Case cases[] = {
        {"Uyvy8ToRgb8", &MxTransform::Uyvy8ToRgb8, 64, 64, 96},
        {"Uyvy8ToRgba8", &MxTransform::Uyvy8ToRgba8, 64, 64, 128},
        {"Uyvy10ToRgb8", &MxTransform::Uyvy10ToRgb8, 80, 64, 96},
        {"Rgb8ToUyvy8", &MxTransform::Rgb8ToUyvy8, 96, 96, 64},
    };
    const int lines = 3;
    for (const Case& c : cases) {
        for (int srcPitch : {-1, c.srcLineBytes + 16}) {
            SCOPED_TRACE(testing::Message() << c.name << ", source pitch " << srcPitch);
            // A pitch of -1 leaves the lines back to back; the other case puts 16 padding bytes
            // after each line.
            const int stride = srcPitch > 0 ? srcPitch : c.srcLineBytes;
            Bytes src(static_cast<size_t>(stride) * lines);
            // k * 37 + k / 7, cut to a byte, makes the three lines differ, so a wrong line order
            // shows.
            for (size_t k = 0; k < src.size(); ++k) src[k] = static_cast<uint8_t>(k * 37 + k / 7);
            OnEveryVariant([&](MxTransform& t) {
                Bytes flipped(static_cast<size_t>(c.dstLineBytes) * lines);
                MxPlaneDescr in = PlaneOver(src, c.width, lines, srcPitch);
                // Only the source's flag changes, so the two planes' orientations differ.
                in.Orientation = false;
                (t.*c.conversion)(in, PlaneOver(flipped, 0, lines));
                for (int i = 0; i < lines; ++i) {
                    // Destination line i must equal source line lines - 1 - i converted alone,
                    // upright.
                    Bytes line(src.begin() + (lines - 1 - i) * stride,
                               src.begin() + (lines - 1 - i) * stride + c.srcLineBytes);
                    Bytes expected(static_cast<size_t>(c.dstLineBytes));
                    (t.*c.conversion)(PlaneOver(line, c.width), PlaneOver(expected, 0));
                    EXPECT_EQ(Bytes(flipped.begin() + i * c.dstLineBytes,
                                    flipped.begin() + (i + 1) * c.dstLineBytes),
                              expected)
                        << "line " << i;
                }
            });
        }
    }
}

// The standards' conversions from their luma weights Kr and Kb, in double
// precision, rounded to nearest.
struct Standard {
    const char* name;
    int colorimetry;
    double kr, kb;
};
const Standard kStandards[] = {
    {"BT.601", 1, 0.299, 0.114},
    {"BT.709", 2, 0.2126, 0.0722},
    {"BT.2020", 0, 0.2627, 0.0593},
};

// Rounds half up, then clamps to 0 to 255.
int RoundClamp(double v) { return static_cast<int>(std::min(255.0, std::max(0.0, std::floor(v + 0.5)))); }

// B, G, R of one pixel from normalised Y, Cb, Cr.
void StandardRgb(const Standard& s, double y, double cb, double cr, int bgr[3]) {
    // Inverts Cb = (B - Y) / (2(1 - Kb)) and Cr = (R - Y) / (2(1 - Kr)), then G from Y = Kr R + Kg
    // G + Kb B. With y = 1 and cb = cr = 0, all three come out 255.
    const double kg = 1 - s.kr - s.kb;
    const double r = y + 2 * (1 - s.kr) * cr;
    const double b = y + 2 * (1 - s.kb) * cb;
    const double g = (y - s.kr * r - s.kb * b) / kg;
    bgr[0] = RoundClamp(255 * b);
    bgr[1] = RoundClamp(255 * g);
    bgr[2] = RoundClamp(255 * r);
}

// The largest difference between the conversion's bytes and the standard's,
// over every luma value and a grid of chroma values.
int LargestYuvToRgbDifference(MxTransform& t, const Standard& s, bool tenBit) {
    // Black 64 with a luma span of 876 and chroma centre 512 with span 896 for 10 bits; 16, 219,
    // 128 and 224 for 8 bits.
    const int maxValue = tenBit ? 1023 : 255;
    // The chroma grid steps by 9 through 0 to 252 (29 values) for 8 bits, and by 62 through 0 to
    // 992 (17 values) for 10 bits.
    const int step = tenBit ? 62 : 9;
    const double black = tenBit ? 64 : 16, lumaSpan = tenBit ? 876 : 219;
    const double centre = tenBit ? 512 : 128, chromaSpan = tenBit ? 896 : 224;
    // 128 or 512 pairs with lumas 2p and 2p + 1, so each line holds every luma value once under
    // one chroma pair.
    const int pairs = (maxValue + 1) / 2;
    std::vector<unsigned> samples;
    std::vector<int> lineChroma;
    for (int cb = 0; cb <= maxValue; cb += step) {
        for (int cr = 0; cr <= maxValue; cr += step) {
            for (int p = 0; p < pairs; ++p) {
                samples.insert(samples.end(), {static_cast<unsigned>(cb), static_cast<unsigned>(2 * p),
                                               static_cast<unsigned>(cr),
                                               static_cast<unsigned>(2 * p + 1)});
            }
        }
    }
    Bytes in;
    if (tenBit) {
        in = Packed10(samples);
    } else {
        in.assign(samples.begin(), samples.end());
    }
    // One line per chroma pair: 29 * 29 = 841 lines for 8 bits, 17 * 17 = 289 for 10 bits.
    const int lines = static_cast<int>(samples.size() / (4 * pairs));
    Bytes out(samples.size() / 2 * 3);
    MxPlaneDescr dst = PlaneOver(out, 0, lines);
    dst.Colorimetry = s.colorimetry;
    if (tenBit) {
        t.Uyvy10ToRgb8(PlaneOver(in, 4 * pairs, lines), dst);
    } else {
        t.Uyvy8ToRgb8(PlaneOver(in, 4 * pairs, lines), dst);
    }
    int largest = 0;
    for (size_t pair = 0; pair < samples.size() / 4; ++pair) {
        const unsigned* q = &samples[4 * pair];
        for (int k = 0; k < 2; ++k) {
            int bgr[3];
            // Luma is normalised so black is 0 and white 1, chroma to about ±0.5. Samples outside
            // the nominal ranges fall outside these, and RoundClamp limits the result.
            StandardRgb(s, (q[1 + 2 * k] - black) / lumaSpan, (q[0] - centre) / chromaSpan,
                        (q[2] - centre) / chromaSpan, bgr);
            for (int c = 0; c < 3; ++c) {
                // The output bytes are in B, G, R order, matching bgr.
                largest = std::max(largest, std::abs(out[6 * pair + 3 * k + c] - bgr[c]));
            }
        }
    }
    return largest;
}

int LargestRgbToYuvDifference(MxTransform& t, const Standard& s) {
    // 29 values per component, so 29^3 = 24389 pairs.
    const int step = 9;
    Bytes in;
    for (int r = 0; r <= 255; r += step) {
        for (int g = 0; g <= 255; g += step) {
            for (int b = 0; b <= 255; b += step) {
                // The pair's second pixel: the same colour's components turned.
                in.insert(in.end(), {static_cast<uint8_t>(b), static_cast<uint8_t>(g),
                                     static_cast<uint8_t>(r), static_cast<uint8_t>(r),
                                     static_cast<uint8_t>(b), static_cast<uint8_t>(g)});
            }
        }
    }
    // 24389 = 29 * 841, so 29 pairs per line fill 841 lines exactly.
    const int pairsPerLine = 29;
    const int lines = static_cast<int>(in.size() / 6 / pairsPerLine);
    Bytes out(in.size() / 6 * 4);
    MxPlaneDescr dst = PlaneOver(out, 0, lines);
    dst.Colorimetry = s.colorimetry;
    t.Rgb8ToUyvy8(PlaneOver(in, 6 * pairsPerLine, lines), dst);
    // which 0 gives Y, 1 Cb and 2 Cr, read from bytes in B, G, R order.
    auto yuv = [&](const uint8_t* bgr, int which) {
        const double r = bgr[2] / 255.0, g = bgr[1] / 255.0, b = bgr[0] / 255.0;
        const double y = s.kr * r + (1 - s.kr - s.kb) * g + s.kb * b;
        if (which == 0) return RoundClamp(219 * y + 16);
        if (which == 1) return RoundClamp(224 * (b - y) / (2 * (1 - s.kb)) + 128);
        return RoundClamp(224 * (r - y) / (2 * (1 - s.kr)) + 128);
    };
    int largest = 0;
    for (size_t pair = 0; pair < in.size() / 6; ++pair) {
        const uint8_t* px = &in[6 * pair];
        const uint8_t* o = &out[4 * pair];
        // Expected order Cb, Y0, Cr, Y1, with both chroma values taken from the pair's first pixel
        // alone.
        const int expected[4] = {yuv(px, 1), yuv(px, 0), yuv(px, 2), yuv(px + 3, 0)};
        for (int k = 0; k < 4; ++k) largest = std::max(largest, std::abs(o[k] - expected[k]));
    }
    return largest;
}

// The largest differences measured, as bounds: the library's rounded
// coefficients, and the BT.709 chroma rows that peak at 0.51142.
TEST(TransformColor, EveryVariantStaysNearTheStandardsArithmetic) {
    struct Bound {
        int yuvToRgb8, yuvToRgb10, rgbToYuv;
    };
    // BT.601, BT.709, BT.2020.
    const Bound bounds[] = {{1, 1, 1}, {1, 1, 3}, {1, 1, 1}};
    for (const TransformVariant& variant : TransformVariants()) {
        // Variants the processor cannot run are skipped.
        if (!variant.supported) continue;
        for (int i = 0; i < 3; ++i) {
            const Standard& s = kStandards[i];
            const int yuvToRgb8 = LargestYuvToRgbDifference(*variant.transform, s, false);
            const int yuvToRgb10 = LargestYuvToRgbDifference(*variant.transform, s, true);
            const int rgbToYuv = LargestRgbToYuvDifference(*variant.transform, s);
            // Prints every measurement, whether or not it passes its bound.
            std::printf("%-8s %-7s largest difference: 8-bit YUV to RGB %d, 10-bit YUV to RGB %d, "
                        "RGB to YUV %d\n",
                        variant.name, s.name, yuvToRgb8, yuvToRgb10, rgbToYuv);
            EXPECT_LE(yuvToRgb8, bounds[i].yuvToRgb8) << variant.name << " " << s.name;
            EXPECT_LE(yuvToRgb10, bounds[i].yuvToRgb10) << variant.name << " " << s.name;
            EXPECT_LE(rgbToYuv, bounds[i].rgbToYuv) << variant.name << " " << s.name;
        }
    }
}

}  // namespace
}  // namespace zntest
