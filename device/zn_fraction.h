// ZnFraction: an exact rational number, such as a frequency or a rate that is
// not a whole number, held reduced.
#pragma once

#include <cstdint>

namespace Znapi {

class ZnFraction {
public:
    // Stores numerator / denominator reduced, the sign on the numerator.
    // A zero denominator gives 1/0 (0/0 for a zero numerator). A value whose
    // reduced form does not fit, where the magnitude 2^63 would have to be a
    // positive numerator or a denominator, is held as the nearest fraction
    // whose terms fit (INT64_MIN / -1 becomes INT64_MAX / 1).
    ZnFraction(int64_t numerator, int64_t denominator);
    virtual ~ZnFraction() = default;

    int64_t Numerator() const { return numerator_; }
    int64_t Denominator() const { return denominator_; }

private:
    int64_t numerator_;
    int64_t denominator_;
};

}  // namespace Znapi
