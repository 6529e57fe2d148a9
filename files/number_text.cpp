#include "files/number_text.h"

#include <array>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <cstring>
#include <optional>
#include <vector>

namespace trelvo::files {

namespace {

// std::bit_cast is not in every C++ library this program is built with.
std::uint64_t bits_of(double v)
{
    static_assert(sizeof(double) == sizeof(std::uint64_t));
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

__extension__ using uint128 = unsigned __int128;

constexpr std::uint64_t kTen15 = 1'000'000'000'000'000;

// The magnitude's 15 leading significant digits as an integer, and its decimal exponent.
struct Mantissa {
    std::uint64_t digits;  // 10^14 .. 10^15 - 1
    int exponent;
};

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
    const std::uint64_t bits = bits_of(magnitude);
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

// Elsewhere the same floor(magnitude * 10^s) in big integers: a double is m * 2^e with
// e from -1074 to 971, so every step below is exact. Rare values only, so plainness wins.
class BigNumber {
public:
    explicit BigNumber(std::uint64_t v) : limbs_{static_cast<std::uint32_t>(v), static_cast<std::uint32_t>(v >> 32)} {}

    void times(std::uint32_t f)
    {
        std::uint64_t carry = 0;
        for (auto& l : limbs_) {
            carry += std::uint64_t{l} * f;
            l = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    }
    // Rounds down, so dividing in steps rounds down as dividing at once would.
    void divide(std::uint32_t d)
    {
        std::uint64_t rest = 0;
        for (auto l = limbs_.rbegin(); l != limbs_.rend(); ++l) {
            rest = (rest << 32) | *l;
            *l = static_cast<std::uint32_t>(rest / d);
            rest %= d;
        }
    }
    void shift_left(int n)
    {
        limbs_.insert(limbs_.begin(), static_cast<std::size_t>(n / 32), 0);
        for (int i = 0; i < n % 32; ++i) times(2);
    }
    void shift_right(int n)
    {
        limbs_.erase(limbs_.begin(), limbs_.begin() + std::min<std::ptrdiff_t>(n / 32, std::ssize(limbs_)));
        for (int i = 0; i < n % 32; ++i) divide(2);
    }
    // Nothing when the value needs more than 64 bits.
    std::optional<std::uint64_t> small() const
    {
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            if (i >= 2) {
                if (limbs_[i] != 0) return std::nullopt;
            } else {
                v |= std::uint64_t{limbs_[i]} << (32 * i);
            }
        }
        return v;
    }

private:
    std::vector<std::uint32_t> limbs_;  // least significant first
};

// floor(m * 2^e * 10^s), or nothing when that needs more than 64 bits.
std::optional<std::uint64_t> scaled_digits(std::uint64_t m, int e, int s)
{
    BigNumber n(m);
    if (e > 0) n.shift_left(e);
    for (int i = 0; i < s; ++i) n.times(10);
    if (e < 0) n.shift_right(-e);
    for (int i = 0; i < -s; ++i) n.divide(10);
    return n.small();
}

Mantissa round_to_15(double magnitude)
{
    Mantissa quick{};
    if (round_to_15_exactly(magnitude, quick)) {
        if (quick.digits == kTen15) {
            quick = {kTen15 / 10, quick.exponent + 1};
        }
        return quick;
    }

    const std::uint64_t bits = bits_of(magnitude);
    const int biased = static_cast<int>(bits >> 52);
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    int e = -1074;
    if (biased != 0) {
        m |= std::uint64_t{1} << 52;
        e = biased - 1075;
    }
    int length = 0;  // significant bits of m
    while ((m >> length) != 0) ++length;
    // As above: the decimal exponent is this estimate or one more.
    const int e10 = ((length - 1 + e) * 78913) >> 18;
    int s = 15 - e10;
    std::uint64_t n16 = 0;
    for (;;) {
        const auto n = scaled_digits(m, e, s);
        if (!n || *n >= kTen15 * 10) {
            --s;
        } else if (*n < kTen15) {
            ++s;
        } else {
            n16 = *n;
            break;
        }
    }
    Mantissa out{n16 / 10 + (n16 % 10 >= 5 ? 1 : 0), 15 - s};
    if (out.digits == kTen15) {
        out = {kTen15 / 10, out.exponent + 1};
    }
    return out;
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
