#pragma once
// The exact text of the numbers in a drawing file. The same bytes come out under every locale:
// nothing here goes near printf or the streams.

#include <cstddef>
#include <cstdint>
#include <string>

namespace trelvo::files {

// " 2.40000000000000E+0001": sign or space, 15 significant digits, a four-digit exponent.
inline constexpr std::size_t kRealTextLength = 23;

// Decimal digits, "-" before a negative value, no plus sign, no padding.
void append_integer_text(std::string& out, std::int64_t value);
std::string integer_text(std::int64_t value);

// Always kRealTextLength characters for a finite value: the magnitude rounded to 15
// significant digits with halves away from zero, decided on the double's exact decimal
// expansion. Zero of either sign is " 0.00000000000000E+0000".
// Lists hold finite values only; should a NaN or an infinity ever reach here, it is written
// as a word padded to the same width, which the reader refuses, rather than as some number
// that would load as a silently different drawing.
void append_real_text(std::string& out, double value);
std::string real_text(double value);

}  // namespace trelvo::files
