// The random-frame matrix for the packing, bit-depth, copy, swap and V210
// operations. Each model restates the conversion sample by sample.
#include "tests/media/transform/transform_harness.h"

namespace zntest {
namespace {

using Znapi::Qlx1_0::MxTransform;

// Ten bits per sample, rounded up to whole bytes: 3 samples are 30 bits, so (30 + 7) / 8 = 4
// bytes.
int64_t Packed10Bytes(int64_t samples) { return (10 * samples + 7) / 8; }
// Three samples per four-byte word, with a partial word rounded up: 7 samples give (7 + 2) / 3 = 3
// words, so 12 bytes.
int64_t V210Bytes(int64_t samples) { return (samples + 2) / 3 * 4; }

// The byte copies: line sizes as the formats define them.
CaseShape CopyShape(int64_t lineBytes, int width, int lines) {
    // Source and destination share the same byte encoding and the same line size. As a result,
    // each byte of a line counts as one sample of the copy.
    return {{Source(Encoding::Bytes, lineBytes, lineBytes, width, lines)},
            {Destination(Encoding::Bytes, lineBytes, lineBytes, width, lines)}};
}

// Each plane is judged over its own samplesPerLine. A plane with its own width, such as the chroma
// plane of the 4:2:0 copy, is therefore checked over its full line and not over the luma plane's.
void CopyModel(const ModelFrame& src, const ModelFrame& dst) {
    for (size_t p = 0; p < dst.size(); ++p) {
        EachSample(dst[p], dst[p].samplesPerLine,
                   [&](int i, int64_t j) { return src[p].Get(i, j); });
    }
}

// j ^ 1 exchanges the two samples of each pair, so destination sample 5 comes from source sample 4
// and sample 4 from sample 5.
void SwapPairsModel(const ModelFrame& src, const ModelFrame& dst) {
    EachSample(dst[0], dst[0].samplesPerLine,
               [&](int i, int64_t j) { return src[0].Get(i, j ^ 1); });
}

// Each entry pairs a name with a shape builder, taking the width and line count, and with the call
// on the transform. It also carries a model that restates the expected destination from the source
// planes.
const std::vector<OperationSpec> kSpecs = {
    {"Yuv422P16ToUyvy10", 2,
     [](int w, int lines) {
         // For w = 10 there are 2 groups, 5 pixels and 3 chroma words. The luma line spans 10
         // bytes with 4 words counted, and each chroma line spans 6 bytes with 2 words counted.
         // The output counts 8 samples within 13 bytes.
         const int groups = w / 4;
         const int pixels = w / 2;
         const int chroma = (pixels + 1) / 2;
         return CaseShape{
             {Unread(Encoding::Words, 2 * groups, 2 * pixels, w, lines),
              Unread(Encoding::Words, groups, 2 * chroma, w, lines),
              Unread(Encoding::Words, groups, 2 * chroma, w, lines)},
             {PlaneShape{Encoding::Packed10, 4 * groups, Packed10Bytes(w), w, lines, lines}}};
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Yuv422P16ToUyvy10(s, d[0]); },
     [](const ModelFrame& s, const ModelFrame& d) {
         // Only whole groups of four are expected. Each group is Cb, luma, Cr, luma, with the low
         // ten bits of each word kept. For j = 6, g = 1 and j % 4 = 2, so the sample is
         // s[2].Get(i, 1).
         EachSample(d[0], d[0].width / 4 * 4, [&](int i, int64_t j) {
             const int64_t g = j / 4;
             const unsigned sample[] = {s[1].Get(i, g), s[0].Get(i, 2 * g), s[2].Get(i, g),
                                        s[0].Get(i, 2 * g + 1)};
             return sample[j % 4] & 0x3FF;
         });
     }},
    {"Yuv422P2_16ToUyvy10", 2,
     [](int w, int lines) {
         // Luma and interleaved chroma each give one word per pixel, so an odd w drops its last
         // half pixel.
         const int pixels = w / 2;
         return CaseShape{{Unread(Encoding::Words, pixels, 2 * pixels, w, lines),
                           Unread(Encoding::Words, pixels, 2 * pixels, w, lines)},
                          {PlaneShape{Encoding::Packed10, 2 * pixels, Packed10Bytes(2 * pixels), w,
                                      lines, lines}}};
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Yuv422P2_16ToUyvy10(s, d[0]); },
     [](const ModelFrame& s, const ModelFrame& d) {
         // Even output samples come from the chroma plane and odd ones from luma: j = 5 reads
         // s[0].Get(i, 2). A line can end inside a byte, so the model passes LineEnd::ClearsBits
         // for the bits after the last sample.
         const int64_t samples = d[0].width / 2 * 2;
         EachSample(
             d[0], samples,
             [&](int i, int64_t j) { return s[j % 2 == 0 ? 1 : 0].Get(i, j / 2) & 0x3FF; },
             LineEnd::ClearsBits);
     }},
    {"Uyvy10ToYuyv8", 2,
     [](int w, int lines) {
         // Packed source, one byte per destination sample.
         return CaseShape{{Source(Encoding::Packed10, w, Packed10Bytes(w), w, lines)},
                          {Destination(Encoding::Bytes, w, w, w, lines)}};
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy10ToYuyv8(s[0], d[0]); },
     [](const ModelFrame& s, const ModelFrame& d) {
         // Pairs are swapped and the top eight of ten bits are kept: 0x3FF becomes 0xFF.
         EachSample(d[0], s[0].width, [&](int i, int64_t j) { return s[0].Get(i, j ^ 1) >> 2; });
     }},
    {"Uyvy10ToYuyv16", 2,
     [](int w, int lines) {
         return CaseShape{{Source(Encoding::Packed10, w, Packed10Bytes(w), w, lines)},
                          {Destination(Encoding::Words, w, 2 * w, w, lines)}};
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy10ToYuyv16(s[0], d[0]); },
     [](const ModelFrame& s, const ModelFrame& d) {
         // Pairs are swapped, and each ten-bit sample is written whole into a word.
         EachSample(d[0], s[0].width, [&](int i, int64_t j) { return s[0].Get(i, j ^ 1); });
     }},
    {"Uyvy16ToY8", 1,
     [](int lumaSamples, int lines) {
         // The parameter counts luma samples. Each source line holds two words per luma sample, 4
         // bytes each.
         return CaseShape{
             {Unread(Encoding::Words, 2 * lumaSamples, 4 * lumaSamples, lumaSamples, lines)},
             {PlaneShape{Encoding::Bytes, lumaSamples, lumaSamples, lumaSamples, lines, lines}}};
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy16ToY8(s[0], d[0]); },
     [](const ModelFrame& s, const ModelFrame& d) {
         // Luma is taken from the odd words: destination sample j reads word 2j + 1. Its low ten
         // bits are narrowed to eight.
         EachSample(d[0], d[0].width,
                    [&](int i, int64_t j) { return (s[0].Get(i, 2 * j + 1) & 0x3FF) >> 2; });
     }},
    {"Uyvy16ToUyvy8", 1,
     [](int w, int lines) {
         return CaseShape{{Source(Encoding::Words, w, 2 * w, w, lines)},
                          {Destination(Encoding::Bytes, w, w, w, lines)}};
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy16ToUyvy8(s[0], d[0]); },
     [](const ModelFrame& s, const ModelFrame& d) {
         // The mask comes before the shift, so bits above the tenth never reach the byte: 0xFFFF
         // becomes 0x3FF, then 0xFF.
         EachSample(d[0], s[0].width,
                    [&](int i, int64_t j) { return (s[0].Get(i, j) & 0x3FF) >> 2; });
     }},
    {"Uyvy16ToUyvy10", 1,
     [](int w, int lines) {
         return CaseShape{{Source(Encoding::Words, w, 2 * w, w, lines)},
                          {Destination(Encoding::Packed10, w, Packed10Bytes(w), w, lines)}};
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy16ToUyvy10(s[0], d[0]); },
     [](const ModelFrame& s, const ModelFrame& d) {
         // Only the low ten bits of each word are packed, and the bits after the line's last
         // sample are expected cleared.
         EachSample(
             d[0], s[0].width, [&](int i, int64_t j) { return s[0].Get(i, j) & 0x3FF; },
             LineEnd::ClearsBits);
     }},
    {"Uyvy10ToUyvy8", 1,
     [](int w, int lines) {
         return CaseShape{{Source(Encoding::Packed10, w, Packed10Bytes(w), w, lines)},
                          {Destination(Encoding::Bytes, w, w, w, lines)}};
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy10ToUyvy8(s[0], d[0]); },
     [](const ModelFrame& s, const ModelFrame& d) {
         // The top eight of ten bits: sample 512 gives 128.
         EachSample(d[0], s[0].width, [&](int i, int64_t j) { return s[0].Get(i, j) >> 2; });
     }},
    {"Uyvy10ToUyvy16", 1,
     [](int w, int lines) {
         return CaseShape{{Source(Encoding::Packed10, w, Packed10Bytes(w), w, lines)},
                          {Destination(Encoding::Words, w, 2 * w, w, lines)}};
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy10ToUyvy16(s[0], d[0]); },
     [](const ModelFrame& s, const ModelFrame& d) {
         // Samples keep their values, widened from ten bits to a word each.
         EachSample(d[0], s[0].width, [&](int i, int64_t j) { return s[0].Get(i, j); });
     }},
    {"Uyvy10LsbToMsb", 1,
     [](int w, int lines) {
         return CaseShape{{Source(Encoding::Packed10, w, Packed10Bytes(w), w, lines)},
                          {Destination(Encoding::Packed10Msb, w, Packed10Bytes(w), w, lines)}};
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy10LsbToMsb(s[0], d[0]); },
     [](const ModelFrame& s, const ModelFrame& d) {
         // Sample values are unchanged; only the bit order within the packed stream differs
         // between the two encodings.
         EachSample(
             d[0], s[0].width, [&](int i, int64_t j) { return s[0].Get(i, j); },
             LineEnd::ClearsBits);
     }},
    {"CopyFrameUyvy8", 2, [](int w, int lines) { return CopyShape(w / 2 * 2, w, lines); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.CopyFrameUyvy8(s[0], d[0]); },
     CopyModel},
    {"CopyFrameUyvy10", 2,
     [](int w, int lines) { return CopyShape(Packed10Bytes(w / 2 * 2), w, lines); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.CopyFrameUyvy10(s[0], d[0]); },
     CopyModel},
    {"CopyFrameUyvy16", 2, [](int w, int lines) { return CopyShape(w / 2 * 4, w, lines); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.CopyFrameUyvy16(s[0], d[0]); },
     CopyModel},
    {"CopyFrameYuv420P2_8", 1,
     [](int w, int lines) {
         // The chroma plane is given its own width and line count, so that
         // taking either from the luma plane shows.
         const int chromaWidth = w + 2;
         // Rounds up, so 5 luma lines give 3 chroma lines.
         const int chromaLines = (lines + 1) / 2;
         return CaseShape{
             {Source(Encoding::Bytes, w, w, w, lines),
              Source(Encoding::Bytes, chromaWidth, chromaWidth, chromaWidth, chromaLines)},
             {Destination(Encoding::Bytes, w, w, w, lines),
              Destination(Encoding::Bytes, chromaWidth, chromaWidth, chromaWidth, chromaLines)}};
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.CopyFrameYuv420P2_8(s, d); },
     CopyModel},
    {"CopyFrameRgb8", 3, [](int w, int lines) { return CopyShape(w / 3 * 3, w, lines); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.CopyFrameRgb8(s[0], d[0]); },
     CopyModel},
    {"CopyFrameV210", 2, [](int w, int lines) { return CopyShape(V210Bytes(w / 2 * 2), w, lines); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.CopyFrameV210(s[0], d[0]); },
     CopyModel},
    {"Uyvy8ToYuyv8", 2,
     [](int w, int lines) {
         return CaseShape{{Source(Encoding::Bytes, w, w, w, lines)},
                          {Destination(Encoding::Bytes, w, w, w, lines)}};
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy8ToYuyv8(s[0], d[0]); },
     SwapPairsModel},
    {"Uyvy10ToYuyv10", 2,
     [](int w, int lines) {
         // Only whole groups of four are counted, while the line still spans every byte: w = 10
         // counts 8 samples within 13 bytes. The pair left over after the last group is thus not
         // expected to be written.
         const int samples = w / 4 * 4;
         return CaseShape{{Source(Encoding::Packed10, samples, Packed10Bytes(w), w, lines)},
                          {Destination(Encoding::Packed10, samples, Packed10Bytes(w), w, lines)}};
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy10ToYuyv10(s[0], d[0]); },
     SwapPairsModel},
    {"Uyvy16ToYuyv16", 2,
     [](int w, int lines) {
         return CaseShape{{Source(Encoding::Words, w, 2 * w, w, lines)},
                          {Destination(Encoding::Words, w, 2 * w, w, lines)}};
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy16ToYuyv16(s[0], d[0]); },
     SwapPairsModel},
    {"Uyvy10ToV210", 1,
     [](int w, int lines) {
         // CopyModel compares sample values, not bytes, so it holds across the two encodings.
         return CaseShape{{Source(Encoding::Packed10, w, Packed10Bytes(w), w, lines)},
                          {Destination(Encoding::V210, w, V210Bytes(w), w, lines)}};
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Uyvy10ToV210(s[0], d[0]); },
     CopyModel},
    {"V210ToUyvy10", 1,
     [](int w, int lines) {
         // The reverse direction, checked by the same sample-by-sample copy model.
         return CaseShape{{Source(Encoding::V210, w, V210Bytes(w), w, lines)},
                          {Destination(Encoding::Packed10, w, Packed10Bytes(w), w, lines)}};
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.V210ToUyvy10(s[0], d[0]); },
     CopyModel},
};

// Every entry of kSpecs becomes parameters of the TransformMatrix suite, each named by
// MatrixParamName.
INSTANTIATE_TEST_SUITE_P(PackingCopiesV210, TransformMatrix,
                         testing::ValuesIn(MatrixParams(kSpecs)), MatrixParamName);

}  // namespace
}  // namespace zntest
