// Division of a sample value by a small constant (the spans 219, 224, 876
// and 896 of studio-range YUV, and 255 of RGB) without a division
// instruction, with the division's own result.
//
// The reciprocal is split into `high`, its top twelve significant bits, and
// `low`, the rest rounded to single precision. For an integer x of at most
// eleven bits, x * high is exact, so x * high + x * low (two products and a
// sum, each rounded to single precision) is off from x / divisor by far less
// than the distance of x / divisor from the nearest rounding boundary: the sum
// rounds to the very float that the single-precision division gives. The
// tests compare the two for every sample value of every conversion.
//
// Data only: the vector files of each instruction set read these constants
// and do the arithmetic themselves.
#pragma once

namespace Znapi {
namespace Qlx1_0 {

struct SplitReciprocal {
    float high;  // 1 / divisor cut to twelve significant bits
    float low;   // 1 / divisor - high, rounded
};

constexpr SplitReciprocal SplitReciprocalOf(int divisor) {
    const double reciprocal = 1.0 / divisor;
    double scale = 1.0;
    while (reciprocal * scale < 2048.0) scale *= 2.0;  // twelve bits before the point
    const double high = static_cast<double>(static_cast<long long>(reciprocal * scale)) / scale;
    return SplitReciprocal{static_cast<float>(high), static_cast<float>(reciprocal - high)};
}

constexpr SplitReciprocal kLumaSpan8 = SplitReciprocalOf(219);
constexpr SplitReciprocal kChromaSpan8 = SplitReciprocalOf(224);
constexpr SplitReciprocal kLumaSpan10 = SplitReciprocalOf(876);
constexpr SplitReciprocal kChromaSpan10 = SplitReciprocalOf(896);
constexpr SplitReciprocal kRgbFull = SplitReciprocalOf(255);

}  // namespace Qlx1_0
}  // namespace Znapi
