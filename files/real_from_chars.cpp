/*
 * Parses a double with fast_float and reports overflow and underflow as result_out_of_range, as
 * std::from_chars does. On any error, value is left as it was.
 */
#include "files/real_from_chars.h"

#include <cmath>
#include <system_error>

#include "fast_float/fast_float.h"

namespace trelvo::files {

namespace {

bool nonzero_digit_before_exponent(const char* first, const char* last)
{
    for (const char* p = first; p != last && *p != 'e' && *p != 'E'; ++p) {
        if (*p >= '1' && *p <= '9') return true;
    }
    return false;
}

bool starts_with_number(const char* first, const char* last)
{
    // An optional minus, then a digit or a point. Text such as "inf" gets its infinity from its
    // spelling, not from overflow, so it is not reported as out of range.
    if (first != last && *first == '-') ++first;
    return first != last && ((*first >= '0' && *first <= '9') || *first == '.');
}

}  // namespace

std::from_chars_result real_from_chars(const char* first, const char* last, double& value)
{
    double v = 0;
    const auto r = fast_float::from_chars(first, last, v);
    if (r.ec != std::errc{}) return {r.ptr, r.ec};
    // fast_float saturates to infinity or zero where from_chars reports the range.
    if (starts_with_number(first, last) &&
        (std::isinf(v) || (v == 0 && nonzero_digit_before_exponent(first, r.ptr)))) {
        return {r.ptr, std::errc::result_out_of_range};
    }
    value = v;
    return {r.ptr, std::errc{}};
}

}  // namespace trelvo::files
