#include "files/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace trelvo::files {
namespace {

TEST(IntegerText, DigitsWithMinusAndNothingElse)
{
    EXPECT_EQ(integer_text(0), "0");
    EXPECT_EQ(integer_text(24), "24");
    EXPECT_EQ(integer_text(-1), "-1");
    EXPECT_EQ(integer_text(16777215), "16777215");
    EXPECT_EQ(integer_text(std::numeric_limits<std::int32_t>::min()), "-2147483648");
}

TEST(RealText, KnownValues)
{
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

// Rounds the exact decimal expansion as text, digit by digit: slow, but plainly right.
std::string exact_real_text(double v)
{
    if (v == 0) {
        return " 0.00000000000000E+0000";
    }
    char buf[800];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 770);
    const std::string s(buf, r.ptr);
    std::string digits = s.substr(2, 14);
    digits.insert(digits.begin(), s[0]);
    int exponent = std::stoi(s.substr(s.find('e') + 1));
    if (s[16] >= '5') {
        int i = 14;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
            digits[static_cast<std::size_t>(i--)] = '0';
        }
        if (i < 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        } else {
            ++digits[static_cast<std::size_t>(i)];
        }
    }
    std::string e = std::to_string(std::abs(exponent));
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
    std::mt19937_64 rng(20261216);
    std::uniform_real_distribution<double> small(-1000.0, 1000.0);
    for (int i = 0; i < 100000; ++i) {
        double v = 0;
        switch (i % 4) {
        case 0:
            v = std::bit_cast<double>(rng());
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
        ASSERT_EQ(t, exact_real_text(v)) << std::bit_cast<std::uint64_t>(v);
    }
}

}  // namespace
}  // namespace trelvo::files
