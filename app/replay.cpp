/*
 * Gives the replay band its words in Danish or English: fixed labels from a table indexed by
 * ReplayText, the step counter, and speed names built from kReplaySpeeds.
 */
#include "app/replay.h"

namespace trelvo {

namespace {

struct Par {
    const char* dansk;
    const char* engelsk;
};

// In the order of ReplayText.
constexpr std::array<Par, 12> kTekster{{
    {"Gentag", "Redo"},
    {"Se tegningen blive til", "Watch it being drawn"},
    {"Se tegningen blive til", "Watch it being drawn"},
    {"trin", "step"},
    {"et trin tilbage", "step back"},
    {"et trin frem", "step forward"},
    {"Afspil", "Play"},
    {"Pause", "Pause"},
    {"hastighed", "speed"},
    {"Fortsæt herfra", "Continue from here"},
    {"Luk", "Close"},
    {"tæller", "counter"},
}};

// ReplayText::Count is the last enumerator, so the table needs one entry more than its value; a
// new text without its row stops the build.
static_assert(kTekster.size() == static_cast<std::size_t>(ReplayText::Count) + 1);

}  // namespace

std::string replay_text(ReplayText t, bool engelsk)
{
    const Par& p = kTekster[static_cast<std::size_t>(t)];
    return engelsk ? p.engelsk : p.dansk;
}

std::string replay_count(std::size_t position, std::size_t steps, bool engelsk)
{
    return std::string(engelsk ? "step " : "trin ") + std::to_string(position) + (engelsk ? " of " : " af ") +
           std::to_string(steps);
}

std::string replay_speed_name(int index, bool engelsk)
{
    // An index outside kReplaySpeeds yields an empty name; index 0 gives "1 step a second" and
    // index 2 "4 steps a second".
    if (index < 0 || index >= static_cast<int>(kReplaySpeeds.size())) return {};
    const int n = kReplaySpeeds[static_cast<std::size_t>(index)];
    if (engelsk) return std::to_string(n) + (n == 1 ? " step a second" : " steps a second");
    return std::to_string(n) + " trin i sekundet";
}

}  // namespace trelvo
