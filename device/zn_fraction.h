// ZnFraction: an exact rational number, such as a frequency or a rate that is
// not a whole number, held reduced.
#pragma once

#include <cstdint>

namespace Znapi {

class ZnFraction {
public:
    // Stores numerator / denominator reduced, the sign on the numerator.
    // A zero denominator gives 1/0 (0/0 for a zero numerator). Where the
    // reduced form would need the magnitude 2^63 as a positive numerator or
    // as a denominator, that term is held as 2^63 - 1 (INT64_MAX) and the pair
    // is reduced again: INT64_MIN / -1 becomes INT64_MAX / 1, INT64_MIN / -3
    // becomes INT64_MAX / 3. The value is then near the true one, but not
    // always the nearest fraction whose terms fit (3074457345618258603 / 1
    // lies nearer to 2^63 / 3 than INT64_MAX / 3 does).
    ZnFraction(int64_t numerator, int64_t denominator);
    virtual ~ZnFraction() = default;

    int64_t Numerator() const { return numerator_; }
    int64_t Denominator() const { return denominator_; }

private:
    int64_t numerator_;
    int64_t denominator_;
};

}  // namespace Znapi
