// The random-frame matrix for the down-scaling operations: an output group
// Cb, Y0, Cr, Y1 from a block of k pixel pairs on k source lines.
#include "tests/media/transform/transform_harness.h"

namespace zntest {
namespace {

using Znapi::Qlx1_0::MxTransform;

// Byte length of `samples` samples in the encoding, as BytesSpanned counts them; both planes' line
// sizes come from it.
int64_t BytesOf(Encoding encoding, int64_t samples) { return BytesSpanned(encoding, samples); }

// Destination Width w (any count: the last group is whole), source Width the
// samples of the blocks, which a source pitch of -1 is computed from.
template <int kFactor>
CaseShape ScaleShape(Encoding encoding, int w, int lines) {
    // Groups of four output samples, rounded up so that a partial last group is whole: w = 6 gives
    // 2 groups.
    const int groups = (w + 3) / 4;
    // Each group takes k pixel pairs, 4 * k samples, from each of k lines: with k = 2 and 2
    // groups, a source line holds 16 samples.
    const int64_t srcSamples = 4 * kFactor * groups;
    // The source keeps kFactor lines per destination line, with its fifth field passed through
    // Decoy. The destination holds 4 * groups samples a line but keeps Width w.
    return CaseShape{{PlaneShape{encoding, srcSamples, BytesOf(encoding, srcSamples),
                                 static_cast<int>(srcSamples), Decoy(lines), kFactor * lines}},
                     {PlaneShape{encoding, 4 * groups, BytesOf(encoding, 4 * groups), w, lines,
                                 lines}}};
}

template <int kFactor>
void ScaleModel(const ModelFrame& s, const ModelFrame& d) {
    const int groups = (d[0].width + 3) / 4;
    for (int i = 0; i < d[0].lines; ++i) {
        for (int j = 0; j < groups; ++j) {
            const int first = 4 * kFactor * j;
            const int last = kFactor * i + kFactor - 1;
            // 32-bit sums, since sixteen 16-bit samples of 65535 overflow 16 bits.
            uint32_t luma[2] = {0, 0};
            for (int r = 0; r < kFactor; ++r) {
                for (int n = 1; n < 4 * kFactor; n += 2) {
                    // Odd positions are luma. The first k of a line's 2k luma positions feed Y0
                    // and the rest feed Y1, so each sum has k * k samples: for k = 2, positions 1
                    // and 3 go to Y0, and 5 and 7 go to Y1.
                    luma[n < 2 * kFactor ? 0 : 1] += s[0].Get(kFactor * i + r, first + n);
                }
            }
            d[0].Put(i, 4 * j, s[0].Get(last, first));
            // Integer division truncates the mean: 225 / 4 gives 56.
            d[0].Put(i, 4 * j + 1, luma[0] / (kFactor * kFactor));
            d[0].Put(i, 4 * j + 2, s[0].Get(last, first + 2));
            d[0].Put(i, 4 * j + 3, luma[1] / (kFactor * kFactor));
        }
    }
}

const std::vector<OperationSpec> kSpecs = {
    {"Scale2Uyvy8", 1, [](int w, int l) { return ScaleShape<2>(Encoding::Bytes, w, l); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Scale2Uyvy8(s[0], d[0]); },
     ScaleModel<2>},
    {"Scale4Uyvy8", 1, [](int w, int l) { return ScaleShape<4>(Encoding::Bytes, w, l); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Scale4Uyvy8(s[0], d[0]); },
     ScaleModel<4>},
    {"Scale2Uyvy10", 1, [](int w, int l) { return ScaleShape<2>(Encoding::Packed10, w, l); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Scale2Uyvy10(s[0], d[0]); },
     ScaleModel<2>},
    {"Scale4Uyvy10", 1, [](int w, int l) { return ScaleShape<4>(Encoding::Packed10, w, l); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Scale4Uyvy10(s[0], d[0]); },
     ScaleModel<4>},
    {"Scale2Uyvy16", 1, [](int w, int l) { return ScaleShape<2>(Encoding::Words, w, l); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Scale2Uyvy16(s[0], d[0]); },
     ScaleModel<2>},
    {"Scale4Uyvy16", 1, [](int w, int l) { return ScaleShape<4>(Encoding::Words, w, l); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Scale4Uyvy16(s[0], d[0]); },
     ScaleModel<4>},
};

INSTANTIATE_TEST_SUITE_P(Scale, TransformMatrix, testing::ValuesIn(MatrixParams(kSpecs)),
                         MatrixParamName);

}  // namespace
}  // namespace zntest
