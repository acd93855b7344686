// The random-frame matrix for the colour conversions. The models restate the
// single-precision steps of each rule; color_golden_test.cpp holds known
// results and the comparison with the standards' own arithmetic.
#include <cmath>

#include "media/transform/split_reciprocal.h"
#include "tests/media/transform/transform_harness.h"

namespace zntest {
namespace {

using Znapi::Qlx1_0::MxPlaneDescr;
using Znapi::Qlx1_0::MxTransform;

// Rows R, G, B over Y, Cb, Cr; and rows Y, Cb, Cr over R, G, B: BT.601
// (colorimetry 1), BT.709 (2), BT.2020 (any other).
const float kYuvToRgb[3][3][3] = {
    {{1, 0, 1.403f}, {1, -0.344f, -0.714f}, {1, 1.773f, 0}},
    {{1, 0, 1.5701f}, {1, -0.187f, -0.4664f}, {1, 1.8556f, 0}},
    {{1, 0, 1.4746f}, {1, -0.1645f, -0.5714f}, {1, 1.8814f, 0}},
};
const float kRgbToYuv[3][3][3] = {
    {{0.299f, 0.587f, 0.114f}, {-0.169f, -0.331f, 0.5f}, {0.5f, -0.419f, -0.081f}},
    {{0.2126f, 0.7152f, 0.0722f},
     {-0.11719f, -0.39423f, 0.51142f},
     {0.51142f, -0.46452f, -0.04689f}},
    {{0.2627f, 0.678f, 0.0593f}, {-0.13963f, -0.36037f, 0.5f}, {0.5f, -0.45979f, -0.04021f}},
};

int MatrixIndex(int colorimetry) { return colorimetry == 1 ? 0 : colorimetry == 2 ? 1 : 2; }

int Clamp255(long v) { return v < 0 ? 0 : v > 255 ? 255 : static_cast<int>(v); }

// The line of the source that destination line i comes from.
int SourceLine(const ModelFrame& s, const ModelFrame& d, int i) {
    return s[0].descr.Orientation == d[0].descr.Orientation ? i : d[0].lines - 1 - i;
}

struct Studio {
    float black, lumaSpan, centre, chromaSpan;
};
constexpr Studio k8Bit = {16, 219, 128, 224};
constexpr Studio k10Bit = {64, 876, 512, 896};

// The portable rule: divisions to normalise, v * 255 + 0.5 truncated.
int PortableComponent(float y, float cb, float cr, const float row[3]) {
    const float v = row[1] == 0 ? y + row[2] * cr : row[2] == 0 ? y + row[1] * cb
                                                               : y + row[1] * cb + row[2] * cr;
    float scaled = v * 255.0f;
    scaled = scaled + 0.5f;
    return Clamp255(static_cast<long>(scaled));
}

// The SSSE3 blocks' rule: the reciprocal of 219 and the coefficients over
// 224, the sum times 255 rounded to nearest, ties to even.
int BlockComponent(float yOffset, float cbOffset, float crOffset, const float row[3]) {
    const float y = yOffset * (1.0f / 219.0f);
    const float v = row[1] == 0   ? y + crOffset * (row[2] / 224.0f)
                    : row[2] == 0 ? y + cbOffset * (row[1] / 224.0f)
                                  : y + cbOffset * (row[1] / 224.0f) + crOffset * (row[2] / 224.0f);
    return Clamp255(std::lrint(v * 255.0f));
}

// YUV to B, G, R (, A) per pixel; pixels below `blockPixels` follow the
// blocks' rule.
void YuvToRgbModel(const ModelFrame& s, const ModelFrame& d, const Studio& range, int bytesPerPixel,
                   int blockPixels) {
    const auto& m = kYuvToRgb[MatrixIndex(d[0].descr.Colorimetry)];
    const int pairs = s[0].width / 4;
    for (int i = 0; i < d[0].lines; ++i) {
        const int line = SourceLine(s, d, i);
        for (int p = 0; p < pairs; ++p) {
            const float cbOffset = static_cast<float>(s[0].Get(line, 4 * p)) - range.centre;
            const float crOffset = static_cast<float>(s[0].Get(line, 4 * p + 2)) - range.centre;
            for (int k = 0; k < 2; ++k) {
                const float yOffset = static_cast<float>(s[0].Get(line, 4 * p + 1 + 2 * k)) - range.black;
                const int pixel = 2 * p + k;
                for (int c = 0; c < 3; ++c) {
                    const float* row = m[2 - c];  // B, G, R in memory
                    const int value =
                        pixel < blockPixels
                            ? BlockComponent(yOffset, cbOffset, crOffset, row)
                            : PortableComponent(yOffset / range.lumaSpan, cbOffset / range.chromaSpan,
                                                crOffset / range.chromaSpan, row);
                    d[0].Put(i, bytesPerPixel * pixel + c, static_cast<unsigned>(value));
                }
                if (bytesPerPixel == 4) d[0].Put(i, 4 * pixel + 3, 255);
            }
        }
    }
}

template <int kBytesPerPixel>
void Uyvy8Model(const ModelFrame& s, const ModelFrame& d) {
    YuvToRgbModel(s, d, k8Bit, kBytesPerPixel, 0);
}

// Blocks of eight pixels from the line's start while 24 samples remain.
template <int kBytesPerPixel>
void Uyvy8BlocksModel(const ModelFrame& s, const ModelFrame& d) {
    const int samples = s[0].width / 4 * 4;
    int blockPixels = 0;
    while (samples - 2 * blockPixels >= 24) blockPixels += 8;
    YuvToRgbModel(s, d, k8Bit, kBytesPerPixel, blockPixels);
}

template <int kBytesPerPixel>
void Uyvy10Model(const ModelFrame& s, const ModelFrame& d) {
    YuvToRgbModel(s, d, k10Bit, kBytesPerPixel, 0);
}

int StoredYuv(const float row[3], const float rgb[3], float scale, float offset) {
    float v = row[0] * rgb[0] + row[1] * rgb[1] + row[2] * rgb[2];
    v = v * scale;
    v = v + offset;
    return Clamp255(static_cast<long>(v));
}

void RgbToYuvModel(const ModelFrame& s, const ModelFrame& d) {
    const auto& m = kRgbToYuv[MatrixIndex(d[0].descr.Colorimetry)];
    const int pairs = s[0].width / 6;
    for (int i = 0; i < d[0].lines; ++i) {
        const int line = SourceLine(s, d, i);
        for (int p = 0; p < pairs; ++p) {
            float rgb[2][3];
            for (int k = 0; k < 2; ++k) {
                for (int c = 0; c < 3; ++c) {
                    rgb[k][c] = static_cast<float>(s[0].Get(line, 6 * p + 3 * k + 2 - c)) / 255.0f;
                }
            }
            d[0].Put(i, 4 * p, StoredYuv(m[1], rgb[0], 224.0f, 128.5f));
            d[0].Put(i, 4 * p + 1, StoredYuv(m[0], rgb[0], 219.0f, 16.5f));
            d[0].Put(i, 4 * p + 2, StoredYuv(m[2], rgb[0], 224.0f, 128.5f));
            d[0].Put(i, 4 * p + 3, StoredYuv(m[0], rgb[1], 219.0f, 16.5f));
        }
    }
}

// The source gives Width, the destination NumLines and Colorimetry.
CaseShape FromYuv(Encoding encoding, int w, int lines, int bytesPerPixel) {
    const int64_t srcBytes = encoding == Encoding::Bytes ? w : w / 4 * 5;
    const int64_t dstBytes = w / 2 * bytesPerPixel;
    return CaseShape{{Source(encoding, w, srcBytes, w, lines)},
                     {Destination(Encoding::Bytes, dstBytes, dstBytes, w, lines)}};
}

const std::vector<OperationSpec> kSpecs = {
    {"Uyvy8ToRgb8", 4, [](int w, int lines) { return FromYuv(Encoding::Bytes, w, lines, 3); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy8ToRgb8(s[0], d[0]); },
     Uyvy8Model<3>, Uyvy8BlocksModel<3>},
    {"Uyvy8ToRgba8", 4, [](int w, int lines) { return FromYuv(Encoding::Bytes, w, lines, 4); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy8ToRgba8(s[0], d[0]); },
     Uyvy8Model<4>, Uyvy8BlocksModel<4>},
    {"Uyvy10ToRgb8", 4, [](int w, int lines) { return FromYuv(Encoding::Packed10, w, lines, 3); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy10ToRgb8(s[0], d[0]); },
     Uyvy10Model<3>},
    {"Uyvy10ToRgba8", 4, [](int w, int lines) { return FromYuv(Encoding::Packed10, w, lines, 4); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy10ToRgba8(s[0], d[0]); },
     Uyvy10Model<4>},
    {"Rgb8ToUyvy8", 6,
     [](int w, int lines) {
         return CaseShape{{Source(Encoding::Bytes, w, w, w, lines)},
                          {Destination(Encoding::Bytes, w / 6 * 4, w / 6 * 4, w, lines)}};
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Rgb8ToUyvy8(s[0], d[0]); },
     RgbToYuvModel},
};

INSTANTIATE_TEST_SUITE_P(Color, TransformMatrix, testing::ValuesIn(MatrixParams(kSpecs)),
                         MatrixParamName);

// The products and sum that stand for each normalising division give its
// float for every value the division can meet.
TEST(TransformColor, SplitReciprocalsGiveTheQuotientOfEverySampleValue) {
    using Znapi::Qlx1_0::SplitReciprocal;
    struct Case {
        SplitReciprocal reciprocal;
        float divisor;
        int lowest, highest;  // sample value less its offset
    };
    const Case cases[] = {
        {Znapi::Qlx1_0::kLumaSpan8, 219.0f, -16, 239},
        {Znapi::Qlx1_0::kChromaSpan8, 224.0f, -128, 127},
        {Znapi::Qlx1_0::kLumaSpan10, 876.0f, -64, 959},
        {Znapi::Qlx1_0::kChromaSpan10, 896.0f, -512, 511},
        {Znapi::Qlx1_0::kRgbFull, 255.0f, 0, 255},
    };
    for (const Case& c : cases) {
        for (int x = c.lowest; x <= c.highest; ++x) {
            const float value = static_cast<float>(x);
            const float high = value * c.reciprocal.high;
            const float low = value * c.reciprocal.low;
            ASSERT_EQ(high + low, value / c.divisor) << x << " / " << c.divisor;
        }
    }
}

// One line whose pairs give every sample value in every role (Cb, Y0, Cr,
// Y1, or B, G, R of both pixels): role k of pair j holds the j-th value of
// a permutation of its own.
std::vector<unsigned> EveryValueInEveryRole(int roles, unsigned values) {
    const unsigned odd[] = {1, 97, 31, 61, 129, 45};
    std::vector<unsigned> samples;
    for (unsigned j = 0; j < values; ++j) {
        for (int k = 0; k < roles; ++k) samples.push_back((j * odd[k] + 13 * k) % values);
    }
    return samples;
}

// The vector code divides by multiplying with a split reciprocal, which must
// give the division's floats for every sample value, not just for the
// values random frames happen to hold.
TEST(TransformColor, EverySampleValueInEveryRoleFollowsTheRule) {
    for (const OperationSpec& spec : kSpecs) {
        SCOPED_TRACE(spec.name);
        const int roles = spec.widthUnit;
        const CaseShape probe = spec.shape(roles, 1);
        const Encoding encoding = probe.src[0].encoding;
        const unsigned values = encoding == Encoding::Packed10 ? 1024 : 256;
        const int width = static_cast<int>(values) * roles;
        const CaseShape shape = spec.shape(width, 1);
        const std::vector<unsigned> samples = EveryValueInEveryRole(roles, values);
        std::vector<uint8_t> in = encoding == Encoding::Packed10
                                      ? Packed10(samples)
                                      : std::vector<uint8_t>(samples.begin(), samples.end());
        for (int colorimetry = 1; colorimetry <= 3; ++colorimetry) {
            SCOPED_TRACE(testing::Message() << "colorimetry " << colorimetry);
            for (size_t v = 0; v < TransformVariants().size(); ++v) {
                const TransformVariant& variant = TransformVariants()[v];
                if (!variant.supported) continue;
                SCOPED_TRACE(variant.name);
                const auto model = v == 0 || spec.variantModel == nullptr ? spec.model
                                                                          : spec.variantModel;
                std::vector<uint8_t> expected(static_cast<size_t>(shape.dst[0].lineBytes));
                std::vector<uint8_t> actual(expected.size());
                MxPlaneDescr src = PlaneOver(in, width);
                MxPlaneDescr dst = PlaneOver(expected, 0);
                dst.Colorimetry = colorimetry;
                model({ModelPlane{src, encoding, shape.src[0].samplesPerLine, width, 1}},
                      {ModelPlane{dst, Encoding::Bytes, shape.dst[0].samplesPerLine, width, 1}});
                dst.Data = actual.data();
                spec.run(*variant.transform, {src}, {dst});
                EXPECT_EQ(actual, expected);
            }
        }
    }
}

}  // namespace
}  // namespace zntest
