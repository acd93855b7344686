/*
 * Checks ZnFraction's reduction in three ways: against a table of fixed cases, against a random
 * sample compared by cross-multiplication, and through the two fraction constants. The table fixes
 * the sign rule (positive denominator, sign on the numerator), the cases with zero terms and the
 * 64-bit extremes. It also shows that 2^63 as a positive term is held as 2^63-1. The random test
 * prints its seed so a failing run can be repeated, and it compares 128-bit products built by
 * WideProduct, which has its own exactness test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <numeric>
#include <random>
#include <string>
#include <type_traits>
#include <utility>

#include "device/fraction_constants.h"
#include "device/zn_fraction.h"

using Znapi::ZnFraction;

// The build fails unless ZnFraction has a virtual destructor.
static_assert(std::has_virtual_destructor<ZnFraction>::value, "fractions are polymorphic");

namespace {

constexpr int64_t kMin = INT64_MIN;
constexpr int64_t kMax = INT64_MAX;

struct FractionCase {
    int64_t numerator;
    int64_t denominator;
    int64_t reducedNumerator;
    int64_t reducedDenominator;
};

// Makes gtest print a failing case as n/d.
void PrintTo(const FractionCase& c, std::ostream* os) {
    *os << c.numerator << "/" << c.denominator;
}

// Each row gives the input numerator and denominator, then the expected reduced pair:
// 4600000000/96 shares the factor 32 and gives 143750000/3, and kMin/-7 is 2^63/7, held as kMax/7,
// which 7 divides, so the pair ends as kMax/7 over 1.
const FractionCase kFractionCases[] = {
    // The sign moves to the numerator.
    {6, -4, -3, 2},
    {-6, 4, -3, 2},
    {-6, -4, 3, 2},
    {10, 15, 2, 3},
    {7, -1, -7, 1},
    {4600000000, 96, 143750000, 3},
    {45000000, 1, 45000000, 1},
    // Zero terms.
    {0, 5, 0, 1},
    {0, -5, 0, 1},
    {5, 0, 1, 0},
    {-5, 0, 1, 0},
    {0, 0, 0, 0},
    // The extremes of the range.
    {kMax, kMax, 1, 1},
    {kMax, -1, -kMax, 1},
    {kMin, 1, kMin, 1},
    {kMin, 2, kMin / 2, 1},
    {2, kMin, -1, -(kMin / 2)},
    {kMin, kMin, 1, 1},
    {kMin, kMax, kMin, kMax},
    {kMin, 0, 1, 0},
    {0, kMin, 0, 1},
    // 2^63 cannot be a positive numerator or a denominator: such a term is
    // held as 2^63 - 1 and the pair reduced again (not the nearest fraction
    // that fits: 2^63 / 3 is held as kMax / 3, though kMax / 3 + 1 lies nearer).
    {kMin, -1, kMax, 1},
    {kMin, -3, kMax, 3},
    {kMin, -7, kMax / 7, 1},
    {1, kMin, -1, kMax},
    {-1, kMin, 1, kMax},
    {kMax, kMin, -1, 1},
};

class FractionReduction : public testing::TestWithParam<FractionCase> {};

}  // namespace

TEST_P(FractionReduction, GivesTheReducedForm) {
    const FractionCase& c = GetParam();
    const ZnFraction fraction(c.numerator, c.denominator);
    EXPECT_EQ(fraction.Numerator(), c.reducedNumerator);
    EXPECT_EQ(fraction.Denominator(), c.reducedDenominator);
}

// Names each instance CaseN after its table index.
INSTANTIATE_TEST_SUITE_P(Cases, FractionReduction, testing::ValuesIn(kFractionCases),
                         [](const testing::TestParamInfo<FractionCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

namespace {

// Negates in unsigned arithmetic, so kMin gives 2^63 without signed overflow.
uint64_t Magnitude(int64_t v) { return v < 0 ? 0 - static_cast<uint64_t>(v) : v; }

// The full 128-bit product of two 64-bit values, as (high, low).
std::pair<uint64_t, uint64_t> WideProduct(uint64_t a, uint64_t b) {
    // Splits both values into 32-bit halves; each partial product and each middle sum fits in 64
    // bits, e.g. (2^32-1)^2 + (2^32-1) < 2^64, and the carries are folded into the high word.
    const uint64_t aLow = a & 0xFFFFFFFF, aHigh = a >> 32;
    const uint64_t bLow = b & 0xFFFFFFFF, bHigh = b >> 32;
    const uint64_t lowLow = aLow * bLow;
    const uint64_t middle1 = aHigh * bLow + (lowLow >> 32);
    const uint64_t middle2 = aLow * bHigh + (middle1 & 0xFFFFFFFF);
    const uint64_t high = aHigh * bHigh + (middle1 >> 32) + (middle2 >> 32);
    return {high, (middle2 << 32) | (lowLow & 0xFFFFFFFF)};
}

int64_t RandomTerm(std::mt19937_64& random) {
    // Picks one of four shapes; remainders 2 and 3 both reach default, so about half the terms are
    // full 64-bit values.
    switch (random() % 4) {
        case 0:
            return static_cast<int64_t>(random() % 2001) - 1000;
        case 1: {  // a product of small factors, so that pairs share divisors
            int64_t term = 1;
            // At most 11 factors from 2 to 31; the loop stops once term reaches kMax/64, so no
            // multiplication by at most 31 can overflow.
            for (int i = random() % 12; i > 0 && term < kMax / 64; --i) term *= 2 + random() % 30;
            return random() % 2 ? term : -term;
        }
        default: {
            const int64_t term = static_cast<int64_t>(random());
            // Mapping kMin to kMax keeps -2^63 out of the sample, since its reduction does not
            // keep the value exactly.
            return term == kMin ? kMax : term;  // 2^63 has cases of its own
        }
    }
}

}  // namespace

// Any pair without the most negative value reduces exactly: the same value,
// coprime terms, a positive denominator.
TEST(FractionReduction, SampledPairsKeepTheirValue) {
    // A fresh seed each run, printed and traced so a failure can be replayed with it.
    const uint64_t seed = std::random_device()();
    std::mt19937_64 random(seed);
    std::printf("fraction sample seed %llu\n", static_cast<unsigned long long>(seed));
    SCOPED_TRACE("seed " + std::to_string(seed));
    for (int i = 0; i < 20000; ++i) {
        const int64_t n = RandomTerm(random);
        const int64_t d = RandomTerm(random);
        const ZnFraction f(n, d);
        // For a zero denominator only the zero denominator is checked, not the numerator.
        if (d == 0) {
            EXPECT_EQ(f.Denominator(), 0) << n << "/" << d;
            continue;
        }
        ASSERT_GT(f.Denominator(), 0) << n << "/" << d;
        ASSERT_EQ(std::gcd(Magnitude(f.Numerator()), Magnitude(f.Denominator())), 1u)
            << n << "/" << d;
        // The result is negative exactly when the input is a nonzero numerator over a denominator
        // of the other sign.
        ASSERT_EQ(f.Numerator() < 0, n != 0 && (n < 0) != (d < 0)) << n << "/" << d;
        // With signs already checked, equal magnitude cross-products mean equal values; the
        // 128-bit products cannot overflow.
        ASSERT_EQ(WideProduct(Magnitude(f.Numerator()), Magnitude(d)),
                  WideProduct(Magnitude(n), Magnitude(f.Denominator())))
            << n << "/" << d;
    }
}

TEST(FractionReduction, WideProductIsExact) {
    // (2^64-1)^2 = 2^128 - 2^65 + 1, which is high 2^64-2 and low 1.
    EXPECT_EQ(WideProduct(~uint64_t{0}, ~uint64_t{0}),
              std::make_pair(~uint64_t{0} - 1, uint64_t{1}));
    EXPECT_EQ(WideProduct(uint64_t{1} << 63, 2), std::make_pair(uint64_t{1}, uint64_t{0}));
    EXPECT_EQ(WideProduct(0x123456789, 0x987654321),
              std::make_pair(uint64_t{0xA}, uint64_t{0xD77D742CCE1833A9}));
}

TEST(FractionConstants, HoldTheirReducedValues) {
    EXPECT_EQ(Znapi::kFraction45000000.Numerator(), 45000000);
    EXPECT_EQ(Znapi::kFraction45000000.Denominator(), 1);
    EXPECT_EQ(Znapi::kFraction4600000000Over96.Numerator(), 143750000);
    EXPECT_EQ(Znapi::kFraction4600000000Over96.Denominator(), 3);
    // The name table for fractions is expected to hold nothing.
    EXPECT_TRUE(Znapi::kFractionNames.empty());
}
