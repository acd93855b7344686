// Reduction of ZnFraction, computed on magnitudes so that no pair of 64-bit
// values can divide by zero or overflow.
#include "device/zn_fraction.h"

namespace Znapi {
namespace {

constexpr uint64_t kMaxMagnitude = static_cast<uint64_t>(INT64_MAX);

uint64_t Magnitude(int64_t value) {
    // Two's complement negation in unsigned arithmetic holds 2^63 as well.
    return value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

uint64_t GreatestCommonDivisor(uint64_t a, uint64_t b) {
    while (b != 0) {
        const uint64_t rest = a % b;
        a = b;
        b = rest;
    }
    return a;  // 0 only when both are 0
}

void DivideByCommonDivisor(uint64_t& numerator, uint64_t& denominator) {
    const uint64_t divisor = GreatestCommonDivisor(numerator, denominator);
    if (divisor > 1) {
        numerator /= divisor;
        denominator /= divisor;
    }
}

int64_t WithSign(uint64_t magnitude, bool negative) {
    return negative ? static_cast<int64_t>(uint64_t{0} - magnitude)
                    : static_cast<int64_t>(magnitude);
}

}  // namespace

ZnFraction::ZnFraction(int64_t numerator, int64_t denominator) {
    if (denominator == 0) {
        numerator_ = numerator == 0 ? 0 : 1;
        denominator_ = 0;
        return;
    }
    const bool negative = (numerator < 0) != (denominator < 0);
    uint64_t top = Magnitude(numerator);
    uint64_t bottom = Magnitude(denominator);
    DivideByCommonDivisor(top, bottom);

    // Only the magnitude 2^63 can be left too large: as a denominator, or as
    // a numerator that must be positive. It is held as 2^63 - 1, which may
    // share a divisor with the other term, so the pair is reduced again.
    const uint64_t topLimit = negative ? kMaxMagnitude + 1 : kMaxMagnitude;
    if (top > topLimit || bottom > kMaxMagnitude) {
        if (top > topLimit) top = kMaxMagnitude;
        if (bottom > kMaxMagnitude) bottom = kMaxMagnitude;
        DivideByCommonDivisor(top, bottom);
    }
    numerator_ = WithSign(top, negative && top != 0);
    denominator_ = static_cast<int64_t>(bottom);
}

}  // namespace Znapi
