/*
 * Writes digit runs with a thousands mark chosen by language. grouped_digits inserts the mark,
 * grouped_number applies it to an integer, and with_grouped_numbers applies it only to runs that
 * stand apart from letters, points and commas.
 */
#include "app/grouped_number.h"

#include <string>
#include <cctype>

namespace trelvo {

namespace {

struct Par {
    char dansk;
    char engelsk;
};

constexpr Par kThousands{'.', ','};

bool is_digit(char c) { return c >= '0' && c <= '9'; }
// The cast keeps bytes above 127 from reaching isalpha as negative values.
bool is_letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

std::string grouped_digits(const std::string& digits, bool engelsk)
{
    std::string out;
    for (std::size_t k = 0; k < digits.size(); ++k) {
        // A mark goes before each digit that has a multiple of three digits after it. For
        // "1234567" (size 7), marks go before k=1 and k=4, giving "1.234.567".
        if (k > 0 && (digits.size() - k) % 3 == 0) out += engelsk ? kThousands.engelsk : kThousands.dansk;
        out += digits[k];
    }
    return out;
}

}  // namespace

std::string grouped_number(std::uint64_t n, bool engelsk) { return grouped_digits(std::to_string(n), engelsk); }

std::string with_grouped_numbers(const std::string& text, bool engelsk)
{
    std::string out;
    for (std::size_t k = 0; k < text.size();) {
        if (!is_digit(text[k])) {
            out += text[k++];
            continue;
        }
        std::size_t end = k;
        while (end < text.size() && is_digit(text[end])) ++end;
        // For example, "12345 trin" becomes "12.345 trin", while "model1" and the "5678" in
        // ".5678" stay unchanged.
        const bool joined = (k > 0 && (is_letter(text[k - 1]) || text[k - 1] == '.' || text[k - 1] == ',')) ||
                            (end < text.size() && is_letter(text[end]));
        const std::string digits = text.substr(k, end - k);
        out += joined ? digits : grouped_digits(digits, engelsk);
        k = end;
    }
    return out;
}

}  // namespace trelvo
