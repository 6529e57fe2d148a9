#pragma once
// std::from_chars for doubles, also where a C++ library has none: the same text gives the
// same double in every build of the program. Like from_chars it takes no leading '+' or
// blanks, and a value beyond the doubles (overflow, or a nonzero value that would round to
// zero) is result_out_of_range with the value left alone.

#include <charconv>

namespace trelvo::files {

std::from_chars_result real_from_chars(const char* first, const char* last, double& value);

}  // namespace trelvo::files
