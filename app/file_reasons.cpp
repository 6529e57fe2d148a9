/*
 * Turns a refused file into a two-line message: text 35 as the heading, then the shown name and a
 * reason in Danish or English. grund_af maps the drawing-file reader's errors to a FilGrund,
 * grund_tekst words a FilGrund, and fil_besked joins the parts. The error_code overload routes
 * system errors through the same path.
 */
#include "app/file_reasons.h"

#include "app/egne_tekster.h"
#include "app/tekster.h"
#include "files/number_text.h"

namespace trelvo {

namespace {

// The index of the interface text that heads every file message.
constexpr int kFilType = 35;

}  // namespace

std::string grund_tekst(files::FilGrund grund, int linje, const std::string& system_ord, bool engelsk)
{
    using G = files::FilGrund;
    // A fixed phrase for each listed reason. andet, and any value the cases do not name, falls
    // through to the system's own words after the switch.
    switch (grund) {
    case G::ingen_mappe: return engelsk ? "no such folder" : "mappen findes ikke";
    case G::findes_ikke: return engelsk ? "no such file" : "filen findes ikke";
    case G::ikke_tilladt: return engelsk ? "not allowed" : "det er ikke tilladt";
    case G::disken_fuld: return engelsk ? "disk full" : "disken er fuld";
    case G::ikke_trelvo_fil:
        // Only this reason uses linje, so the other reasons ignore it, including the default 0.
        return (engelsk ? "not a Trelvo file (line " : "ikke en Trelvo-fil (linje ") +
               files::integer_text(linje) + ")";
    case G::for_stor: return engelsk ? "too large" : "for stor";
    case G::en_mappe: return engelsk ? "a folder" : "en mappe";
    case G::ikke_almindelig_fil: return engelsk ? "not a regular file" : "ikke en almindelig fil";
    case G::navn_er_filter:
        return engelsk ? "a name with * or ? is a filter, not a file"
                       : "et navn med * eller ? er et filter, ikke en fil";
    case G::andet: break;
    }
    return (engelsk ? "the system says: " : "systemet svarer: ") + system_ord;
}

files::FilGrund grund_af(const files::FilFejl& fejl)
{
    // too_large becomes for_stor and read_failed becomes andet. Every other reader error means the
    // content was not a Trelvo file.
    switch (fejl.art) {
    case files::FilFejlArt::too_large: return files::FilGrund::for_stor;
    case files::FilFejlArt::read_failed: return files::FilGrund::andet;
    default: return files::FilGrund::ikke_trelvo_fil;
    }
}

std::string vist_navn(const std::string& navn) { return som_gyldig_utf8(navn); }

std::string fil_besked(const State& s, const std::string& navn, files::FilGrund grund, int linje,
                       const std::string& system_ord)
{
    // The reason's language comes from the texts file, so the heading and the reason always agree.
    return tekst(s, kFilType) + "\n" + vist_navn(navn) + ": " +
           grund_tekst(grund, linje, system_ord, engelsk(s));
}

std::string fil_besked(const State& s, const std::string& navn, std::error_code fejl, bool hentning)
{
    // Uses the files-level overload: hentning tells it whether the error came from loading. The
    // error_code's message becomes the words shown for andet.
    return fil_besked(s, navn, files::grund_af(fejl, hentning), 0, fejl.message());
}

}  // namespace trelvo
