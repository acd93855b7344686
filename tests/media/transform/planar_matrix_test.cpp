// The random-frame matrix for the planar, 4:2:0 and luma-only conversions.
// Per pixel p of an interleaved line, sample 2p is its chroma sample (Cb for
// even p, Cr for odd p) and sample 2p + 1 its luma.
#include "tests/media/transform/transform_harness.h"

namespace zntest {
namespace {

using Znapi::Qlx1_0::MxTransform;

int64_t Packed10Bytes(int64_t samples) { return (10 * samples + 7) / 8; }

Encoding SampleEncoding(int bytesPerSample) {
    return bytesPerSample == 1 ? Encoding::Bytes : Encoding::Words;
}

// Interleaved source, its Width read; luma plane whose NumLines counts; then
// chroma planes of the given samples per line that the operation neither
// measures nor counts.
CaseShape ToPlanes(int bytesPerSample, int w, int lines, std::vector<int64_t> chromaSamples) {
    const Encoding e = SampleEncoding(bytesPerSample);
    const int pixels = w / 2;
    CaseShape shape{{Source(e, 2 * pixels, 2 * pixels * bytesPerSample, w, lines)},
                    {Destination(e, pixels, pixels * bytesPerSample, w, lines)}};
    for (int64_t samples : chromaSamples) {
        shape.dst.push_back(Unread(e, samples, samples * bytesPerSample, w, lines));
    }
    return shape;
}

// The reverse: planes read for their samples only, the interleaved
// destination giving Width and NumLines.
CaseShape FromPlanes(int bytesPerSample, int w, int lines, std::vector<int64_t> chromaSamples) {
    const Encoding e = SampleEncoding(bytesPerSample);
    const int pixels = w / 2;
    CaseShape shape{{Unread(e, pixels, pixels * bytesPerSample, w, lines)},
                    {PlaneShape{e, 2 * pixels, 2 * pixels * bytesPerSample, w, lines, lines}}};
    for (int64_t samples : chromaSamples) {
        shape.src.push_back(Unread(e, samples, samples * bytesPerSample, w, lines));
    }
    return shape;
}

// The three-plane source counts its lines by the luma plane and takes its
// width from the destination.
CaseShape FromThreePlanes(int bytesPerSample, int w, int lines) {
    const Encoding e = SampleEncoding(bytesPerSample);
    const int pixels = w / 2;
    const int chroma = (pixels + 1) / 2;
    return CaseShape{{Destination(e, pixels, pixels * bytesPerSample, w, lines),
                      Unread(e, chroma, chroma * bytesPerSample, w, lines),
                      Unread(e, chroma, chroma * bytesPerSample, w, lines)},
                     {Source(e, 2 * pixels, 2 * pixels * bytesPerSample, w, lines)}};
}

int PixelsOf(const ModelPlane& plane) { return plane.width / 2; }

void ToTwoPlanesModel(const ModelFrame& s, const ModelFrame& d) {
    EachSample(d[0], PixelsOf(d[0]), [&](int i, int64_t p) { return s[0].Get(i, 2 * p + 1); });
    EachSample(d[1], PixelsOf(d[1]), [&](int i, int64_t p) { return s[0].Get(i, 2 * p); });
}

void FromTwoPlanesModel(const ModelFrame& s, const ModelFrame& d) {
    EachSample(d[0], 2 * PixelsOf(d[0]),
               [&](int i, int64_t j) { return s[j % 2 == 0 ? 1 : 0].Get(i, j / 2); });
}

// A three-plane line of an odd pixel count has no Cr for its last pixel:
// that sample of plane 2 keeps its bytes.
void ToThreePlanesModel(const ModelFrame& s, const ModelFrame& d) {
    for (int i = 0; i < d[0].lines; ++i) {
        for (int p = 0; p < PixelsOf(d[0]); ++p) {
            d[0].Put(i, p, s[0].Get(i, 2 * p + 1));
            d[1 + p % 2].Put(i, p / 2, s[0].Get(i, 2 * p));
        }
    }
}

void FromThreePlanesModel(const ModelFrame& s, const ModelFrame& d) {
    EachSample(d[0], 2 * PixelsOf(d[0]), [&](int i, int64_t j) {
        const int64_t p = j / 2;
        return j % 2 == 1 ? s[0].Get(i, p) : s[1 + p % 2].Get(i, p / 2);
    });
}

template <int kLumaIndex>
void LumaModel(const ModelFrame& s, const ModelFrame& d) {
    EachSample(d[0], PixelsOf(d[0]),
               [&](int i, int64_t p) { return s[0].Get(i, 2 * p + kLumaIndex); });
}

// 4:2:0 from interleaved lines: a source pitch of -1 is the format's line
// size in whole bytes.
CaseShape ToYuv420(Encoding source, int w, int lines) {
    const int pixels = w / 2;
    const int64_t lineBytes = source == Encoding::Bytes ? 2 * pixels : Packed10Bytes(2 * pixels);
    PlaneShape src = Source(source, 2 * pixels, lineBytes, w, lines);
    src.wholeByteLines = true;
    return CaseShape{{src},
                     {Destination(Encoding::Bytes, pixels, pixels, w, lines),
                      Unread(Encoding::Bytes, pixels, pixels, w, lines / 2)}};
}

// Chroma from a line pair: `mean(upper, lower, p)` gives pixel p's.
template <typename Mean>
void ToYuv420Model(const ModelFrame& s, const ModelFrame& d, int lumaShift, Mean mean) {
    ModelPlane src = s[0];
    if (src.descr.Pitch == -1) {
        src.descr.Pitch = static_cast<int>(BytesSpanned(src.encoding, src.samplesPerLine));
    }
    EachSample(d[0], PixelsOf(d[0]),
               [&](int i, int64_t p) { return src.Get(i, 2 * p + 1) >> lumaShift; });
    EachSample(d[1], PixelsOf(d[1]), [&](int m, int64_t p) {
        return mean(src.Get(2 * m, 2 * p), src.Get(2 * m + 1, 2 * p), p);
    });
}

void Uyvy8ToYuv420Model(const ModelFrame& s, const ModelFrame& d) {
    ToYuv420Model(s, d, 0, [](unsigned a, unsigned b, int64_t) { return (a + b) / 2; });
}

// The SSSE3 blocks (16 pixels each, from the line's start, while 16 pixels
// remain) round the chroma average up.
void Uyvy8ToYuv420BlocksRoundUpModel(const ModelFrame& s, const ModelFrame& d) {
    const int64_t blockPixels = PixelsOf(d[0]) / 16 * 16;
    ToYuv420Model(s, d, 0, [&](unsigned a, unsigned b, int64_t p) {
        return p < blockPixels ? (a + b + 1) / 2 : (a + b) / 2;
    });
}

void Uyvy10ToYuv420Model(const ModelFrame& s, const ModelFrame& d) {
    ToYuv420Model(s, d, 2, [](unsigned a, unsigned b, int64_t) { return (a + b) / 8; });
}

// Output lines 2m and 2m + 1 take chroma line m; the last line of an odd
// count takes the line above it, and a single line has no chroma (0x80).
void FromYuv420Model(const ModelFrame& s, const ModelFrame& d) {
    const int lines = d[0].lines;
    EachSample(d[0], 2 * PixelsOf(d[0]), [&](int i, int64_t j) -> unsigned {
        if (j % 2 == 1) return s[0].Get(i, j / 2);
        if (lines == 1) return 0x80;
        const int chromaLine = lines % 2 == 1 && i == lines - 1 ? i / 2 - 1 : i / 2;
        return s[1].Get(chromaLine, j / 2);
    });
}

const std::vector<OperationSpec> kSpecs = {
    {"Uyvy8ToYuv422P2_8", 2,
     [](int w, int lines) { return ToPlanes(1, w, lines, {w / 2}); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy8ToYuv422P2_8(s[0], d); },
     ToTwoPlanesModel},
    {"Uyvy16ToYuv422P2_16", 2,
     [](int w, int lines) { return ToPlanes(2, w, lines, {w / 2}); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy16ToYuv422P2_16(s[0], d); },
     ToTwoPlanesModel},
    {"Uyvy8ToYuv420P2_8", 2, [](int w, int lines) { return ToYuv420(Encoding::Bytes, w, lines); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy8ToYuv420P2_8(s[0], d); },
     Uyvy8ToYuv420Model, Uyvy8ToYuv420BlocksRoundUpModel},
    {"Uyvy10ToYuv420P2_8", 2,
     [](int w, int lines) { return ToYuv420(Encoding::Packed10, w, lines); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy10ToYuv420P2_8(s[0], d); },
     Uyvy10ToYuv420Model},
    {"Yuv422P2_8ToUyvy8", 2,
     [](int w, int lines) { return FromPlanes(1, w, lines, {w / 2}); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Yuv422P2_8ToUyvy8(s, d[0]); },
     FromTwoPlanesModel},
    {"Yuv422P2_16ToUyvy16", 2,
     [](int w, int lines) { return FromPlanes(2, w, lines, {w / 2}); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Yuv422P2_16ToUyvy16(s, d[0]); },
     FromTwoPlanesModel},
    {"Yuv420P2_8ToUyvy8", 2,
     [](int w, int lines) {
         CaseShape shape = FromPlanes(1, w, lines, {w / 2});
         // One chroma line for each whole pair of lines.
         shape.src[1].lines = lines / 2;
         return shape;
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Yuv420P2_8ToUyvy8(s, d[0]); },
     FromYuv420Model},
    {"Uyvy8ToYuv422P8", 2,
     [](int w, int lines) {
         return ToPlanes(1, w, lines, {(w / 2 + 1) / 2, (w / 2 + 1) / 2});
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy8ToYuv422P8(s[0], d); },
     ToThreePlanesModel},
    {"Uyvy16ToYuv422P16", 2,
     [](int w, int lines) {
         return ToPlanes(2, w, lines, {(w / 2 + 1) / 2, (w / 2 + 1) / 2});
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy16ToYuv422P16(s[0], d); },
     ToThreePlanesModel},
    {"Uyvy8ToY8", 2, [](int w, int lines) { return ToPlanes(1, w, lines, {}); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy8ToY8(s[0], d[0]); },
     LumaModel<1>},
    {"Uyvy16ToY16", 2, [](int w, int lines) { return ToPlanes(2, w, lines, {}); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy16ToY16(s[0], d[0]); },
     LumaModel<1>},
    {"Yuyv8ToY8", 2, [](int w, int lines) { return ToPlanes(1, w, lines, {}); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Yuyv8ToY8(s[0], d[0]); },
     LumaModel<0>},
    {"Yuv422P8ToUyvy8", 2, [](int w, int lines) { return FromThreePlanes(1, w, lines); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Yuv422P8ToUyvy8(s, d[0]); },
     FromThreePlanesModel},
    {"Yuv422P16ToUyvy16", 2, [](int w, int lines) { return FromThreePlanes(2, w, lines); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Yuv422P16ToUyvy16(s, d[0]); },
     FromThreePlanesModel},
};

INSTANTIATE_TEST_SUITE_P(PlanarLuma, TransformMatrix, testing::ValuesIn(MatrixParams(kSpecs)),
                         MatrixParamName);

}  // namespace
}  // namespace zntest
