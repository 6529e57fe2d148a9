/*
 * Formats the time a copy was kept and builds the two sentences shown about it, the question and
 * the unreadable message, in Danish or English. Both sentences put kept_time_text in the middle,
 * so its format sets how the time reads in each.
 */
#include "app/kept_copy_texts.h"

#include <array>

namespace trelvo {

namespace {

constexpr std::array<const char*, 12> kMaaneder{"januar", "februar", "marts",     "april",   "maj",      "juni",
                                                "juli",   "august",  "september", "oktober", "november", "december"};
constexpr std::array<const char*, 12> kMonths{"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};

// Pads to two digits and keeps only the last two, so 5 gives "05" and 123 gives "23"; this is used
// for the hour and the minute.
std::string two(int v)
{
    const char digits[] = {static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)};
    return std::string(digits, 2);
}

}  // namespace

std::string kept_time_text(std::time_t when, bool engelsk)
{
    std::tm t{};
    // When local time cannot be worked out, the text is empty and the sentences around it show no
    // time at all.
    if (!localtime_r(&when, &t)) return {};
    // The modulo keeps the index within the twelve month names.
    const auto month = static_cast<std::size_t>(t.tm_mon % 12);
    // tm_year counts from 1900, so 126 becomes 2026.
    const std::string day = std::to_string(t.tm_mday), year = std::to_string(t.tm_year + 1900);
    if (engelsk) return day + " " + kMonths[month] + " " + year + " at " + two(t.tm_hour) + ":" + two(t.tm_min);
    return day + ". " + kMaaneder[month] + " " + year + " kl. " + two(t.tm_hour) + "." + two(t.tm_min);
}

std::string kept_question(std::time_t when, bool engelsk)
{
    if (engelsk)
        return "Trelvo was not closed properly last time. Do you want the drawing back as it was on " +
               kept_time_text(when, true) + "?";
    return "Trelvo blev ikke lukket rigtigt sidste gang. Vil du have tegningen tilbage, som den var den " +
           kept_time_text(when, false) + "?";
}

std::string kept_unreadable(std::time_t when, const std::string& reason, bool engelsk)
{
    if (engelsk)
        return "The drawing kept on " + kept_time_text(when, true) +
               " could not be read and has been removed: " + reason;
    return "Tegningen, der blev gemt den " + kept_time_text(when, false) +
           ", kunne ikke læses og er slettet: " + reason;
}

}  // namespace trelvo
