/*
 * Tests two formatters: integer_text prints plain decimal digits, and real_text prints a double as
 * a sign or blank, fifteen significant digits and a signed four-digit exponent, with exact halfway
 * cases rounded away from zero. The table of known values pins the edge cases. The random test
 * compares real_text with exact_real_text, which builds the exact decimal expansion from the
 * double's bits through exact_digits and rounds it as text.
 */
#include "files/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace trelvo::files {
namespace {

TEST(IntegerText, DigitsWithMinusAndNothingElse)
{
    EXPECT_EQ(integer_text(0), "0");
    EXPECT_EQ(integer_text(24), "24");
    EXPECT_EQ(integer_text(-1), "-1");
    EXPECT_EQ(integer_text(16777215), "16777215");
    // The most negative int32, whose magnitude has no int32 counterpart.
    EXPECT_EQ(integer_text(std::numeric_limits<std::int32_t>::min()), "-2147483648");
}

TEST(RealText, KnownValues)
{
    // Each text is one sign column, one digit, a point, fourteen digits, 'E', an exponent sign and
    // four exponent digits; zero of either sign prints with a blank.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, " 0.00000000000000E+0000"},
        {-0.0, " 0.00000000000000E+0000"},
        {24, " 2.40000000000000E+0001"},
        {12, " 1.20000000000000E+0001"},
        {-90, "-9.00000000000000E+0001"},
        {0.5, " 5.00000000000000E-0001"},
        {-0.25, "-2.50000000000000E-0001"},
        {100, " 1.00000000000000E+0002"},
        {16.970562748477143, " 1.69705627484771E+0001"},
        {10.392304845413264, " 1.03923048454133E+0001"},
        {0.00001, " 1.00000000000000E-0005"},
        // Carry into a new leading digit.
        {9.999999999999998, " 1.00000000000000E+0001"},
        {-99999999999999.99, "-1.00000000000000E+0014"},
        // Exact halfway cases go away from zero, not to the even neighbour.
        {1000000000000005.0, " 1.00000000000001E+0015"},
        {123456789012344.5, " 1.23456789012345E+0014"},
        {-123456789012344.5, "-1.23456789012345E+0014"},
        // Seventeen rounded digits end in "50" here, but the exact expansion decides:
        // 6.774114841043954982... stays down, 9.003993785362465018... goes up.
        {67.74114841043955, " 6.77411484104395E+0001"},
        {90.03993785362465, " 9.00399378536247E+0001"},
        // The ends of the double range.
        {std::numeric_limits<double>::denorm_min(), " 4.94065645841247E-0324"},
        {std::numeric_limits<double>::max(), " 1.79769313486232E+0308"},
        {-std::numeric_limits<double>::min(), "-2.22507385850720E-0308"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(real_text(c.value), c.text) << "value " << c.value;
    }
}

std::uint64_t bits_of(double v)
{
    std::uint64_t b = 0;
    // memcpy reads the IEEE-754 bits without breaking the aliasing rules.
    std::memcpy(&b, &v, sizeof b);
    return b;
}

double from_bits(std::uint64_t b)
{
    double v = 0;
    std::memcpy(&v, &b, sizeof v);
    return v;
}

// All decimal digits of |v| and the exponent of the first: a double is m * 2^e, which is
// m * 5^-e / 10^-e when e < 0, so whole-number arithmetic in base 10^9 gives them exactly.
std::string exact_digits(double v, int& exponent)
{
    const std::uint64_t b = bits_of(v);
    // A biased field of 0 is subnormal, meaning m times 2^-1074 with no hidden bit; otherwise the
    // hidden bit is added and e = biased - 1075, so the value is m times 2^e with m a whole
    // number.
    const int biased = static_cast<int>((b >> 52) & 0x7FF);
    std::uint64_t m = b & ((std::uint64_t{1} << 52) - 1);
    int e = -1074;
    if (biased != 0) {
        m |= std::uint64_t{1} << 52;
        e = biased - 1075;
    }
    // m is below 2^54, so three base-10^9 limbs, least significant first, always hold it.
    std::vector<std::uint64_t> limbs{m % 1'000'000'000, m / 1'000'000'000 % 1'000'000'000,
                                     m / 1'000'000'000'000'000'000};
    // A limb below 10^9 times f of at most 5^13 (about 1.22e9) stays under 1.3e18, so carry never
    // overflows 64 bits.
    auto times = [&limbs](std::uint64_t f) {
        std::uint64_t carry = 0;
        for (auto& l : limbs) {
            carry += l * f;
            l = carry % 1'000'000'000;
            carry /= 1'000'000'000;
        }
        while (carry != 0) {
            limbs.push_back(carry % 1'000'000'000);
            carry /= 1'000'000'000;
        }
    };
    // Multiplies by 5^|e| when e < 0, or by 2^e when e > 0, at most thirteen factors at a time so
    // f stays within the bound that times needs.
    for (int k = std::abs(e); k > 0; k -= 13) {
        const int n = std::min(k, 13);
        std::uint64_t f = 1;
        for (int i = 0; i < n; ++i) f *= e < 0 ? 5 : 2;
        times(f);
    }
    while (limbs.size() > 1 && limbs.back() == 0) limbs.pop_back();
    std::string digits = std::to_string(limbs.back());
    for (auto l = limbs.rbegin() + 1; l != limbs.rend(); ++l) {
        const std::string part = std::to_string(*l);
        digits += std::string(9 - part.size(), '0') + part;
    }
    // The leading digit sits at size-1 in the whole number, and dividing by 10^-e moves it down.
    // For 0.5 = 2^52 * 2^-53, the product 2^52 * 5^53 is 5 followed by 52 zeros, so the exponent
    // is 53 - 1 - 53 = -1.
    exponent = static_cast<int>(digits.size()) - 1 + std::min(e, 0);
    // Padding guarantees that all[15] exists for the rounding digit.
    digits.resize(std::max<std::size_t>(digits.size(), 17), '0');
    return digits;
}

// Rounds the exact decimal expansion as text, digit by digit: slow, but plainly right.
std::string exact_real_text(double v)
{
    if (v == 0) {
        return " 0.00000000000000E+0000";
    }
    int exponent = 0;
    const std::string all = exact_digits(v, exponent);
    std::string digits = all.substr(0, 15);
    // The sixteenth digit decides, so an exact 5 followed by zeros rounds up, which is away from
    // zero because only the magnitude is rounded.
    if (all[15] >= '5') {
        int i = 14;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
            digits[static_cast<std::size_t>(i--)] = '0';
        }
        // All fifteen digits were 9, so 9.99… becomes 1.00… with the exponent one higher.
        if (i < 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        } else {
            ++digits[static_cast<std::size_t>(i)];
        }
    }
    std::string e = std::to_string(std::abs(exponent));
    // A finite double's exponent lies between -324 and 308, so four digits always suffice.
    e.insert(0, 4 - e.size(), '0');
    std::string t(1, std::signbit(v) ? '-' : ' ');
    t += digits[0];
    t += '.';
    t.append(digits, 1);
    t += 'E';
    t += exponent < 0 ? '-' : '+';
    t += e;
    return t;
}

TEST(RealText, AgreesWithExactDecimalRounding)
{
    // The fixed seed makes any failure repeat exactly.
    std::mt19937_64 rng(20261216);
    std::uniform_real_distribution<double> small(-1000.0, 1000.0);
    for (int i = 0; i < 100000; ++i) {
        double v = 0;
        switch (i % 4) {
        case 0:
            // Random bits reach every exponent and also NaN and infinity, which the check at the
            // end of the switch skips.
            v = from_bits(rng());
            break;
        case 1:
            v = small(rng);
            break;
        case 2:
            // Across both ends of the range rounded straight from the bits.
            v = std::pow(10.0, std::uniform_real_distribution<double>(-9, 17)(rng));
            break;
        default:
            // Points a lattice step produces: whole spacings times sines and cosines.
            v = static_cast<double>(rng() % 200) * 12.0 *
                std::cos(static_cast<double>(rng() % 12) * 30.0 / 180.0 * 3.1415927);
            break;
        }
        if (!std::isfinite(v)) {
            continue;
        }
        const std::string t = real_text(v);
        ASSERT_EQ(t.size(), kRealTextLength);
        // The bits are printed so that a failing value can be rebuilt with from_bits.
        ASSERT_EQ(t, exact_real_text(v)) << bits_of(v);
    }
}

}  // namespace
}  // namespace trelvo::files
