#pragma once
// Numbers as the interface writes them for people: thousands apart, with the mark of the
// interface's language ("1.234" in Danish, "1,234" in English), so a teacher reads a step
// count or a line number the same way in the window, on paper and in the page.

#include <cstdint>
#include <string>

namespace trelvo {

// "1.234" / "1,234"; numbers under 1000 as they are.
std::string grouped_number(std::uint64_t n, bool engelsk);

// The text with each free-standing number grouped. A number joined to a letter or following
// a point or a comma (a file's ending, a decimal, a number already grouped) stays as it is.
std::string with_grouped_numbers(const std::string& text, bool engelsk);

}  // namespace trelvo
