#pragma once
// The words of the kept copy, in Danish and in English, beside the program's other own texts.
// UTF-8.

#include <ctime>
#include <string>

namespace trelvo {

// When a copy was kept, in local time: "17. december 2026 kl. 14.05" or
// "17 December 2026 at 14:05".
std::string kept_time_text(std::time_t when, bool engelsk);

// The one question at a start after an unclean end.
std::string kept_question(std::time_t when, bool engelsk);

// A copy that cannot be read, and why (in the same language).
std::string kept_unreadable(std::time_t when, const std::string& reason, bool engelsk);

}  // namespace trelvo
