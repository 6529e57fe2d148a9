#include "files/number_text.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace trelvo::files {

namespace {

__extension__ using uint128 = unsigned __int128;

constexpr std::uint64_t kTen15 = 1'000'000'000'000'000;

// The magnitude's 15 leading significant digits as an integer, and its decimal exponent.
struct Mantissa {
    std::uint64_t digits;  // 10^14 .. 10^15 - 1
    int exponent;
};

// Reads "d.ddd...de+XX" as written by to_chars in scientific form.
std::uint64_t parse_digits(const char* first, const char* last, int& exponent)
{
    std::uint64_t n = 0;
    const char* p = first;
    for (; p != last && *p != 'e'; ++p) {
        if (*p != '.') {
            n = n * 10 + static_cast<std::uint64_t>(*p - '0');
        }
    }
    ++p;  // 'e'
    const bool negative = *p == '-';
    ++p;
    int e = 0;
    std::from_chars(p, last, e);
    exponent = negative ? -e : e;
    return n;
}

// Rounding to 15 digits with halves away from zero only needs to know whether the exact
// 16th significant digit is 5 or more.
//
// For the values drawings are made of (1e-7 up to 2^53) that digit comes straight from the
// bits: the value is m / 2^k, and m * 10^s fits in 128 bits, so the first 16 digits
// floor(m * 10^s / 2^k) are exact.
bool round_to_15_exactly(double magnitude, Mantissa& out)
{
    static constexpr auto kPow10 = [] {
        std::array<uint128, 23> p{};
        p[0] = 1;
        for (std::size_t i = 1; i < p.size(); ++i) {
            p[i] = p[i - 1] * 10;
        }
        return p;
    }();
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>(bits >> 52);
    if (biased == 0) {
        return false;  // subnormal: far below anything drawn
    }
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int k = 1075 - biased;  // magnitude = m / 2^k
    if (k < 0 || k > 127) {
        return false;
    }
    // floor(log10(2^e)) for the binary exponent e; the true decimal exponent is this or one more.
    const int e2 = biased - 1023;
    const int e10 = (e2 * 78913) >> 18;
    int s = 15 - e10;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (s < 0 || s >= static_cast<int>(kPow10.size())) {
            return false;
        }
        const auto n16 = static_cast<std::uint64_t>((m * kPow10[static_cast<std::size_t>(s)]) >> k);
        if (n16 >= kTen15 * 10) {
            --s;
            continue;
        }
        if (n16 < kTen15) {
            ++s;
            continue;
        }
        out = {n16 / 10 + (n16 % 10 >= 5 ? 1 : 0), 15 - s};
        return true;
    }
    return false;
}

// Elsewhere seventeen correctly rounded digits settle it unless digits 16 and 17 read "50",
// which the exact value may reach from either side; only then do we pay for the full
// expansion (a double has at most 767 significant digits).
Mantissa round_to_15(double magnitude)
{
    Mantissa quick{};
    if (round_to_15_exactly(magnitude, quick)) {
        if (quick.digits == kTen15) {
            quick = {kTen15 / 10, quick.exponent + 1};
        }
        return quick;
    }

    std::array<char, 32> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude,
                                 std::chars_format::scientific, 16);
    int exponent = 0;
    const std::uint64_t n17 = parse_digits(buf.data(), r.ptr, exponent);
    std::uint64_t n15 = n17 / 100;
    const std::uint64_t tail = n17 % 100;
    bool up = tail > 50;
    if (tail == 50) {
        std::array<char, 800> exact{};
        std::to_chars(exact.data(), exact.data() + exact.size(), magnitude,
                      std::chars_format::scientific, 770);
        // exact[0] is the first digit, exact[1] the point, exact[k] the k-th digit for k >= 2.
        up = exact[16] >= '5';
    }
    if (up) {
        ++n15;
    }
    if (n15 == kTen15) {
        n15 /= 10;
        ++exponent;
    }
    return {n15, exponent};
}

void write_digits(char* last, std::uint64_t value, int count)
{
    for (int i = 0; i < count; ++i) {
        *--last = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

}  // namespace

void append_integer_text(std::string& out, std::int64_t value)
{
    std::array<char, 24> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    out.append(buf.data(), r.ptr);
}

std::string integer_text(std::int64_t value)
{
    std::string s;
    append_integer_text(s, value);
    return s;
}

void append_real_text(std::string& out, double value)
{
    std::array<char, kRealTextLength> t{};
    if (!std::isfinite(value)) {
        t.fill(' ');
        const char* word = std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
        std::memcpy(t.data() + 1, word, std::strlen(word));
        out.append(t.data(), t.size());
        return;
    }
    if (value == 0.0) {
        out.append(" 0.00000000000000E+0000");
        return;
    }
    const Mantissa m = round_to_15(std::fabs(value));
    t[0] = std::signbit(value) ? '-' : ' ';
    t[1] = static_cast<char>('0' + m.digits / (kTen15 / 10));
    t[2] = '.';
    write_digits(t.data() + 17, m.digits, 14);
    t[17] = 'E';
    t[18] = m.exponent < 0 ? '-' : '+';
    write_digits(t.data() + 23, static_cast<std::uint64_t>(std::abs(m.exponent)), 4);
    out.append(t.data(), t.size());
}

std::string real_text(double value)
{
    std::string s;
    append_real_text(s, value);
    return s;
}

}  // namespace trelvo::files
