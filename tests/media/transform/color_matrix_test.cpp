// The random-frame matrix for the colour conversions. The models restate the
// single-precision steps of each rule; color_golden_test.cpp holds known
// results and the comparison with the standards' own arithmetic.
#include <cmath>

#include "tests/media/transform/transform_harness.h"

namespace zntest {
namespace {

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

}  // namespace
}  // namespace zntest
