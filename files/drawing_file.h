#pragma once
// Picture and recording files: the model, the spacing, then ten lines per action, one value a
// line, points relative to the centre of the drawing area. Both kinds are built alike; only
// the file name tells them apart, and that is the file commands' business.
//
// Loading is parse, then commit: hent_liste reads a whole file into a new list and either
// hands it back or says which line is wrong. The caller changes nothing until it has a list.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "turtle/handling.h"
#include "turtle/long_work.h"
#include "turtle/state.h"

namespace trelvo::files {

// Appends the bytes of a drawing file for the list, with every line ending in CR LF.
void gem_liste(std::string& out, std::int32_t model, std::int32_t afstand, std::int32_t midt_x,
               std::int32_t midt_y, const Liste& liste);

// The same bytes, for the model, spacing and centre in force.
std::string gem_liste(const State& s, const Liste& liste);

// The same bytes written to a stream a piece at a time, so that a long list never has its
// whole file in memory. False when the stream reports an error.
bool gem_liste(std::ostream& out, std::int32_t model, std::int32_t afstand, std::int32_t midt_x,
               std::int32_t midt_y, const Liste& liste);

// What makes a file unusable.
enum class FilFejlArt {
    malformed,        // a value that is not a number of its form
    out_of_range,     // an integer outside 32 bits
    not_finite,       // a real too large for a double
    bad_model,        // a model other than 1, 2 or 3
    bad_afstand,      // a spacing other than 12 or 24
    missing_header,   // the file ends before its model or its spacing
    cut_off,          // the file ends inside an action, before its tenth value
    read_failed,      // the stream reported an error
    too_large,        // more actions than a list may have, or no memory for them
    cancelled,        // the user stopped the reading
};

struct FilFejl {
    int linje = 0;  // 1-based; for a cut-off action, the line on which the action begins
    FilFejlArt art = FilFejlArt::malformed;

    // "line 7: ..." in plain words, for a log or a developer.
    std::string beskrivelse() const;
};

struct IndlaestFil {
    std::int32_t model = 0;
    std::int32_t afstand = 0;
    Liste liste;  // absolute points around the centre given to hent_liste
};

class Hentet {
public:
    Hentet(IndlaestFil fil) : v_(std::move(fil)) {}
    Hentet(FilFejl fejl) : v_(fejl) {}

    bool ok() const { return v_.index() == 0; }
    const IndlaestFil& fil() const& { return std::get<0>(v_); }
    IndlaestFil&& fil() && { return std::get<0>(std::move(v_)); }
    const FilFejl& fejl() const { return std::get<1>(v_); }

private:
    std::variant<IndlaestFil, FilFejl> v_;
};

// The longest list a file may hold. Loading one takes a few seconds; a file that claims more
// is refused before it is read, and a list this long is refused for saving, so that every
// file the program writes loads back.
inline constexpr std::size_t kStoersteAntal = 4'000'000;

// The bytes of the longest file the program writes for a list of kStoersteAntal actions. A
// larger file cannot hold a list the program writes and is refused unread.
std::uint64_t stoerste_fil();

// Reads a whole file: the model and the spacing, then actions until the end of the file
// (blank lines and white space after the last action end it too). Points come back as the
// centre plus the value read. Every finite value the writer writes is taken, the largest
// double included (its 15-digit text lies just beyond it). Memory is reserved by what the
// bytes can hold, never more than kStoersteAntal actions; running out of memory is a
// refusal (too_large), not the end of the program.
Hentet hent_liste(std::string_view fil, std::int32_t midt_x, std::int32_t midt_y);
// The stream is read stykke bytes at a time, so only the list grows with the file.
Hentet hent_liste(std::istream& fil, std::int32_t midt_x, std::int32_t midt_y,
                  std::size_t stykke = std::size_t{1} << 16);
// The same, pausing now and then at arbejde with the bytes read of stoerrelse; when it
// answers false the reading stops, a refusal of its own (cancelled).
Hentet hent_liste(std::istream& fil, std::int32_t midt_x, std::int32_t midt_y, LongWork& arbejde,
                  std::uint64_t stoerrelse);

}  // namespace trelvo::files
