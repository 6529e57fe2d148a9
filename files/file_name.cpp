/*
 * Matches file names against a stem and a model digit. Saving needs the digit of the given model,
 * and loading takes 1, 2 or 3. A name from outside is tried first as a picture, then as a
 * recording.
 */
#include "files/file_name.h"

namespace trelvo::files {

namespace {

// The three characters before the last one, and the last one.
bool ender_paa(std::string_view navn, std::string_view stem, char ciffer)
{
    // Shorter names cannot hold a stem and a digit, and size() - 4 would wrap around.
    if (navn.size() < 4) return false;
    // For "sky.tb2", the last four characters ".tb2" split into the stem ".tb" and the digit '2'.
    return navn.substr(navn.size() - 4, 3) == stem && navn.back() == ciffer;
}

}  // namespace

std::string_view stamme(FilArt art) { return art == FilArt::billede ? ".tb" : ".op"; }

bool navn_til_gem(std::string_view navn, FilArt art, int model)
{
    if (model < 1 || model > 3) return false;
    return ender_paa(navn, stamme(art), static_cast<char>('0' + model));
}

bool navn_til_hent(std::string_view navn, FilArt art)
{
    for (char ciffer : {'1', '2', '3'}) {
        if (ender_paa(navn, stamme(art), ciffer)) return true;
    }
    return false;
}

std::optional<FilArt> art_af_navn(std::string_view navn)
{
    for (FilArt art : {FilArt::billede, FilArt::optagelse}) {
        if (navn_til_hent(navn, art)) return art;
    }
    return std::nullopt;
}

}  // namespace trelvo::files
