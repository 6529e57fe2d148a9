/*
 * Turns a picture file into a rendered canvas, or into an ExportError whose message gives the
 * reason as one command-line line in Danish or English. render_picture_file checks the name, opens
 * the file with a size cap, and reads the list. It can cut the list to a number of undo steps,
 * then rebuilds it on a fresh drawing area. parse_export_size reads the WxH argument that sets
 * that area's size.
 */
#include "app/picture_export.h"

#include <charconv>
#include <system_error>

#include "app/file_reasons.h"
#include "files/bounded_read.h"
#include "files/file_name.h"
#include "files/number_text.h"
#include "render/rebuild_cache.h"
#include "turtle/state.h"
#include "turtle/undo.h"

namespace trelvo {

namespace {

// A side must be digits that from_chars consumes entirely, within 1..kLargestExportSide; "",
// "12a", "0" and "-5" all give nothing.
std::optional<int> side(std::string_view text)
{
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (v < 1 || v > kLargestExportSide) return std::nullopt;
    return v;
}

// One phrase per kind of reader failure; the empty string after the switch is reached only for a
// value outside the listed kinds.
std::string reason(files::FilFejlArt art, Language language)
{
    const bool da = language == Language::danish;
    using A = files::FilFejlArt;
    switch (art) {
    case A::malformed: return da ? "ikke et tal af den ventede form" : "not a number of the expected form";
    case A::out_of_range: return da ? "et heltal uden for 32 bit" : "an integer outside 32 bits";
    case A::not_finite: return da ? "et tal for stort til en double" : "a number too large for a double";
    case A::too_large: return da ? "flere handlinger end en liste kan have" : "more actions than a list may have";
    case A::bad_model: return da ? "gittermodellen skal være 1, 2 eller 3" : "the lattice model must be 1, 2 or 3";
    case A::bad_afstand: return da ? "gitterafstanden skal være 12 eller 24" : "the lattice spacing must be 12 or 24";
    case A::missing_header:
        return da ? "filen slutter før model og afstand" : "the file ends before its model and spacing";
    case A::cut_off:
        return da ? "handlingen der begynder her, slutter før sin tiende værdi"
                  : "the action that begins here ends before its tenth value";
    case A::read_failed: return da ? "filen kunne ikke læses" : "the file could not be read";
    case A::cancelled: return da ? "læsningen blev afbrudt" : "the reading was stopped";
    }
    return {};
}

}  // namespace

std::optional<ExportSize> parse_export_size(std::string_view text)
{
    // The first x or X splits the text: "1813x993" gives 1813 by 993, while "10x20x30" fails
    // because "20x30" is not a whole number.
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    const auto w = side(text.substr(0, x));
    const auto h = side(text.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return ExportSize{*w, *h};
}

std::string ExportError::message(const std::string& path, Language language) const
{
    const bool da = language == Language::danish;
    std::string m = "trelvo: ";
    switch (kind) {
    case Kind::not_a_picture_name:
        m += da ? path + " er ikke en billedfil (.tb1, .tb2 eller .tb3)"
                : path + " is not a picture file (.tb1, .tb2 or .tb3)";
        break;
    case Kind::cannot_open:
        m += (da ? "kan ikke åbne " : "cannot open ") + path + ": " +
             grund_tekst(files::grund_af(open_error, true), 0, open_error.message(), !da);
        break;
    case Kind::unusable:
        m += path + (da ? " kan ikke bruges: linje " : " cannot be used: line ") +
             files::integer_text(fejl.linje) + ": " + reason(fejl.art, language);
        break;
    case Kind::too_few_steps:
        m += path + (da ? " har kun " : " has only ") + std::to_string(trin) + (da ? " trin" : " steps");
        break;
    }
    return m;
}

RenderedPicture render_picture_file(const std::string& path, ExportSize size, std::optional<std::size_t> trin)
{
    using Kind = ExportError::Kind;
    // The window's own rule for loading a picture.
    if (!files::navn_til_hent(path, files::FilArt::billede))
        return ExportError{Kind::not_a_picture_name, {}, {}, 0};

    // A folder, a pipe or a device named like a picture would never end or never read, and
    // a file larger than any list is refused unread, as the window refuses them.
    files::LaestFil in;
    // The cap comes from stoerste_fil; the open error's code is kept so message can explain it.
    if (const std::error_code e = in.aabn(path, files::stoerste_fil()))
        return ExportError{Kind::cannot_open, {}, e, 0};

    State s;
    raster::Canvas bitmap;
    // hent_liste below reads s.midt_x and s.midt_y, so aktiver must size the state before the list
    // is read.
    aktiver(s, bitmap, size.width, size.height);

    files::Hentet hentet = files::hent_liste(in.stroem(), s.midt_x, s.midt_y);
    // The reader's failure keeps its line and kind, which message prints as "line N: reason".
    if (!hentet.ok()) return ExportError{Kind::unusable, hentet.fejl(), {}, 0};

    files::IndlaestFil fil = std::move(hentet).fil();
    s.model = fil.model;
    s.afstand = fil.afstand;
    s.billede = std::move(fil.liste);
    if (trin) {
        const std::vector<std::size_t> ender = trin_ender(s.billede);
        // ender is indexed by step count, so a valid trin lies below ender.size() and the file
        // holds ender.size() - 1 steps; with 4 entries, trin 4 is refused as "only 3 steps", while
        // trin 2 keeps the first ender[2] actions.
        if (*trin >= ender.size()) return ExportError{Kind::too_few_steps, {}, {}, ender.size() - 1};
        s.billede.resize(ender[*trin]);
    }
    rebuild_plain(s, s.billede, bitmap, bitmap.width(), bitmap.height(), false);
    return bitmap;
}

}  // namespace trelvo
