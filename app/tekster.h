#pragma once
// The interface texts: the 40-line file, the built-in Danish texts, and putting them
// into the window's captions.

#include <string>
#include <string_view>

#include "app/port.h"
#include "turtle/state.h"

namespace trelvo {

// The built-in Danish texts (Windows-1252 bytes) into entries 8, 9, 10 and 24 to 37.
void standard_text(State& s);

// Fills all 40 entries from the bytes of an interface-text file.
void laes_tekster(State& s, std::string_view fil);

// Reads the file at path into the table and puts it into the captions; without a
// readable file, the built-in texts and no caption changes. True when the file was read.
bool hent_text(State& s, Port& port, const std::string& sti);

// Entries into the window's captions, in the order the window expects them.
void opbyg_text(const State& s, Port& port);

// An entry as UTF-8 for the toolkit.
std::string tekst(const State& s, int index);
// Any program text (bytes as in tekster) as UTF-8.
std::string som_utf8(const State& s, const std::string& bytes);
// Bytes that are not text of the table (a file name) as UTF-8: each byte that is no part of
// a well-formed sequence becomes U+FFFD.
std::string som_gyldig_utf8(std::string_view bytes);

}  // namespace trelvo
