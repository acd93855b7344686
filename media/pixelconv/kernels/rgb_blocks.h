// The RGB conversions of the vector levels over the lane template
// (media/blocks/lanes.h). The 4:2:2-to-RGB block serves SSSE3 and AVX2; the
// RGB-to-4:2:2 block serves SSSE3 only and compiles for it alone, as it
// needs the 32-bit shift that the AVX2 lane set lacks. Each level converts
// every pixel of a line with its own fixed-point formula, the last pixels
// too (through the zero-padded copies of media/blocks/line_units.h), so a
// pixel's result never depends on its place in the line.
//
// Included by the vector files only.
#pragma once

#include "media/pixelconv/kernels/planar422_kernels.h"
#include "media/pixelconv/kernels/rgb_kernels.h"
#include "media/pixelconv/kernels/vector_kernel.h"

namespace Znapi {
namespace PixelConversions {
namespace {

// Byte shuffles between eight pixels' components in three registers of
// eight lanes, interleaved B, G, R (lane j of register r is component
// (8r + j) % 3 of pixel (8r + j) / 3), and one register per component.
struct LaneBytes {
    alignas(16) int8_t bytes[16];
};

// Component c's lanes of interleaved register r, gathered at their pixels.
constexpr LaneBytes GatherComponent(int r, int c) {
    LaneBytes order{};
    for (int pixel = 0; pixel < 8; ++pixel) {
        const int position = 3 * pixel + c;
        const bool here = position / 8 == r;
        order.bytes[2 * pixel] = static_cast<int8_t>(here ? 2 * (position % 8) : -1);
        order.bytes[2 * pixel + 1] = static_cast<int8_t>(here ? 2 * (position % 8) + 1 : -1);
    }
    return order;
}

// The lanes of interleaved register r that component c fills, from its pixels.
constexpr LaneBytes ScatterComponent(int r, int c) {
    LaneBytes order{};
    for (int lane = 0; lane < 8; ++lane) {
        const int position = 8 * r + lane;
        const bool here = position % 3 == c;
        order.bytes[2 * lane] = static_cast<int8_t>(here ? 2 * (position / 3) : -1);
        order.bytes[2 * lane + 1] = static_cast<int8_t>(here ? 2 * (position / 3) + 1 : -1);
    }
    return order;
}

constexpr int kBlue = 0;
constexpr int kGreen = 1;
constexpr int kRed = 2;

constexpr LaneBytes kGather[3][3] = {
    {GatherComponent(0, 0), GatherComponent(0, 1), GatherComponent(0, 2)},
    {GatherComponent(1, 0), GatherComponent(1, 1), GatherComponent(1, 2)},
    {GatherComponent(2, 0), GatherComponent(2, 1), GatherComponent(2, 2)}};
constexpr LaneBytes kScatter[3][3] = {
    {ScatterComponent(0, 0), ScatterComponent(0, 1), ScatterComponent(0, 2)},
    {ScatterComponent(1, 0), ScatterComponent(1, 1), ScatterComponent(1, 2)},
    {ScatterComponent(2, 0), ScatterComponent(2, 1), ScatterComponent(2, 2)}};

// The chroma of a pixel pair (lanes 0, 2, 4, 6 of a group's lanes Cb Cr Cb
// Cr ...) repeated for both its pixels.
constexpr LaneBytes kCbOfPixels = {{0, 1, 0, 1, 4, 5, 4, 5, 8, 9, 8, 9, 12, 13, 12, 13}};
constexpr LaneBytes kCrOfPixels = {{2, 3, 2, 3, 6, 7, 6, 7, 10, 11, 10, 11, 14, 15, 14, 15}};
// The even lanes of a register.
alignas(16) constexpr int16_t kEvenLanes[8] = {-1, 0, -1, 0, -1, 0, -1, 0};

template <class V>
ZN_LANES_INLINE typename V::Reg Clamp10(typename V::Reg v) {
    return V::Max(V::Min(v, V::Set(1023)), V::Zero());
}

template <class V>
ZN_LANES_INLINE typename V::Reg Component(const typename V::Reg (&interleaved)[3], int c) {
    return V::Or(V::Or(V::Shuffle(interleaved[0], V::Table(kGather[0][c].bytes)),
                       V::Shuffle(interleaved[1], V::Table(kGather[1][c].bytes))),
                 V::Shuffle(interleaved[2], V::Table(kGather[2][c].bytes)));
}

template <class V>
ZN_LANES_INLINE typename V::Reg Interleaved(const typename V::Reg (&components)[3], int r) {
    return V::Or(V::Or(V::Shuffle(components[kBlue], V::Table(kScatter[r][kBlue].bytes)),
                       V::Shuffle(components[kGreen], V::Table(kScatter[r][kGreen].bytes))),
                 V::Shuffle(components[kRed], V::Table(kScatter[r][kRed].bytes)));
}

// RGB to 4:2:2, per pixel: t(v, f) = (32 v f) >> 16, the high half of the
// signed product of the code shifted left by 5 and the coefficient; a row's
// three terms plus 259 (luma) or 2051 (chroma), shifted right by 2, all in
// 16-bit two's complement, then clamped.
template <class V>
struct RgbToYcbcrRows {
    typename V::Reg f[9];
    explicit RgbToYcbcrRows(const int16_t* fixed) {
        for (int i = 0; i < 9; ++i) f[i] = V::Set(fixed[i]);
    }
    ZN_LANES_INLINE typename V::Reg Row(int row, typename V::Reg r, typename V::Reg g, typename V::Reg b,
                                        int16_t offset) const {
        const auto sum = V::Add(V::Add(V::MulHi(r, f[3 * row]), V::MulHi(g, f[3 * row + 1])),
                                V::Add(V::MulHi(b, f[3 * row + 2]), V::Set(offset)));
        return Clamp10<V>(V::ShiftRightSigned(sum, 2));
    }
};

// A unit is a pixel pair (six symbols); a block half takes four (30 bytes,
// loads of 16 at 0, 10 and 20: one pair more) and gives four groups Cb Y0
// Cr Y1 (20 bytes), chroma from the pair's first pixel.
template <class V>
ZN_LANES_INLINE void RgbToUyvy10Line(const PixelConversionJob* job) {
    constexpr int kHalfPairs = 4;
    const LineBits<1, 1> bits = {{60}, {40}};
    const LineSet<1, 1> lines = {{job->in[0].lines[0]}, {job->out[0].lines[0]}};
    const RgbToYcbcrRows<V> rows(job->rgbToYcbcrFixed);
    auto blocks = [&](LineSet<1, 1> at, int units) {
        return WholeBlocks<V::kHalves * kHalfPairs>(bits, at, units, 1, [&](const LineSet<1, 1>& block, auto stores) {
            const typename V::Reg interleaved[3] = {UnpackEight10<V>(block.in[0], 30),
                                                    UnpackEight10<V>(block.in[0] + 10, 30),
                                                    UnpackEight10<V>(block.in[0] + 20, 30)};
            const auto b = V::ShiftLeft(Component<V>(interleaved, kBlue), 5);
            const auto g = V::ShiftLeft(Component<V>(interleaved, kGreen), 5);
            const auto r = V::ShiftLeft(Component<V>(interleaved, kRed), 5);
            const auto luma = rows.Row(0, r, g, b, 259);
            const auto cb = rows.Row(1, r, g, b, 2051);
            const auto cr = rows.Row(2, r, g, b, 2051);
            // Cb and Cr of the even pixels, alternating.
            const auto chroma = V::Or(V::And(cb, V::Table(kEvenLanes)), V::ShiftLeft32(cr, 16));
            WriteChunks10<V>(block.out[0], 20, {V::UnpackLo16(chroma, luma), V::UnpackHi16(chroma, luma)}, stores);
        });
    };
    ConvertUnits<V::kHalves * kHalfPairs>(bits, lines, job->in[0].numSymbols > 0 ? job->in[0].numSymbols / 6 : 0,
                                          blocks);
}

// 4:2:2 to RGB, per pixel, the baseline's formula: yt = (16 Y W0) >> 16
// unsigned, c(x, w) = (16 x w) >> 16 signed; R = (W2 + yt + c(Cr, W1)) >> 1,
// G = (W5 + c(Cr, W4) + yt + c(Cb, W3)) >> 1, B = (W7 + yt + c(Cb, W6)) >> 1
// in 16-bit two's complement, then clamped.
template <class V>
struct YcbcrToRgbWeights {
    typename V::Reg w[8];
    explicit YcbcrToRgbWeights(const int16_t* fixed) {
        for (int i = 0; i < 8; ++i) w[i] = V::Set(fixed[i]);
    }
};

// A unit is a group Cb Y0 Cr Y1; a block half takes four (20 bytes, loads
// of 16 at 0 and 10: two groups more) and gives eight pixels (30 bytes).
template <class V>
ZN_LANES_INLINE void Uyvy10ToRgbLine(const PixelConversionJob* job) {
    constexpr int kHalfGroups = 4;
    const LineBits<1, 1> bits = {{40}, {60}};
    const LineSet<1, 1> lines = {{job->in[0].lines[0]}, {job->out[0].lines[0]}};
    const YcbcrToRgbWeights<V> weights(job->ycbcrToRgbFixed);
    auto blocks = [&](LineSet<1, 1> at, int units) {
        return WholeBlocks<V::kHalves * kHalfGroups>(bits, at, units, 2, [&](const LineSet<1, 1>& block, auto stores) {
            const auto* w = weights.w;
            typename V::Reg chroma, luma;
            UnpackSixteenEvenOdd<V>(block.in[0], 20, chroma, luma);
            const auto cb = V::ShiftLeft(V::Shuffle(chroma, V::Table(kCbOfPixels.bytes)), 4);
            const auto cr = V::ShiftLeft(V::Shuffle(chroma, V::Table(kCrOfPixels.bytes)), 4);
            const auto y = V::MulHiUnsigned(V::ShiftLeft(luma, 4), w[0]);
            typename V::Reg rgb[3];
            rgb[kRed] = V::Add(V::Add(w[2], y), V::MulHi(cr, w[1]));
            rgb[kGreen] = V::Add(V::Add(V::Add(w[5], V::MulHi(cr, w[4])), y), V::MulHi(cb, w[3]));
            rgb[kBlue] = V::Add(V::Add(w[7], y), V::MulHi(cb, w[6]));
            for (auto& component : rgb) component = Clamp10<V>(V::ShiftRightSigned(component, 1));
            WriteChunks10<V>(block.out[0], 30, {Interleaved<V>(rgb, 0), Interleaved<V>(rgb, 1), Interleaved<V>(rgb, 2)},
                             stores);
        });
    };
    ConvertUnits<V::kHalves * kHalfGroups>(bits, lines, WholeGroups(job->in[0].numSymbols), blocks);
}

}  // namespace
}  // namespace PixelConversions
}  // namespace Znapi
