#pragma once
// Why a file command refused a file, in words a teacher understands, in the language of the
// interface texts: "Fil type !" and, on a second line, the file's name and the reason.

#include <string>
#include <system_error>

#include "files/drawing_file.h"
#include "files/file_reason.h"
#include "turtle/state.h"

namespace trelvo {

// The reason alone; linje names the line for a file that is no Trelvo file, system_ord are
// the system's words for a reason that has no kind of its own.
std::string grund_tekst(files::FilGrund grund, int linje, const std::string& system_ord, bool engelsk);

// The reason for a file the drawing-file reader refused.
files::FilGrund grund_af(const files::FilFejl& fejl);

// Text 35, then "name: reason" on a line of its own. The name is shown as UTF-8 whatever
// bytes it has.
std::string fil_besked(const State& s, const std::string& navn, files::FilGrund grund,
                       int linje = 0, const std::string& system_ord = {});
std::string fil_besked(const State& s, const std::string& navn, std::error_code fejl, bool hentning);

// A file name's bytes as UTF-8 for showing: invalid bytes become U+FFFD.
std::string vist_navn(const std::string& navn);

}  // namespace trelvo
