#pragma once
// Which names the file commands take. A picture file ends in ".tb" and a model digit, a
// recording file in ".op" and a model digit; the stem is compared exactly, letter case
// included, because the name is all that tells the two kinds apart.

#include <optional>
#include <string_view>

namespace trelvo::files {

enum class FilArt { billede, optagelse };

// ".tb" for a picture, ".op" for a recording.
std::string_view stamme(FilArt art);

// Saving: the name ends in the stem and the digit of the model in force.
bool navn_til_gem(std::string_view navn, FilArt art, int model);

// Loading: the name ends in the stem and 1, 2 or 3; the model itself is read from the file.
bool navn_til_hent(std::string_view navn, FilArt art);

// The kind of file a name given from outside (the command line, a drop) is, if any.
std::optional<FilArt> art_af_navn(std::string_view navn);

}  // namespace trelvo::files
