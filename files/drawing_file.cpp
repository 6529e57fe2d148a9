#include "files/drawing_file.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "files/number_text.h"
#include "files/value_reader.h"

namespace trelvo::files {

namespace {

// A record as written is never shorter than this: four one-digit integer lines and six real
// lines, each with its CR LF. Dividing a file's size by it bounds its number of actions.
constexpr std::size_t kMindsteHandling = 4 * 3 + 6 * (kRealTextLength + 2);

// And never longer than this: kind, colour, width and pen flag at their widest.
constexpr std::size_t kStoersteHandling = 3 + 11 + 11 + 1 + 4 * 2 + 6 * (kRealTextLength + 2);

// Actions read between two pauses of a long reading: about a millisecond's work.
constexpr std::size_t kHandlingerPrPause = 4096;

// Actions written per piece by the stream writer: about 700 kB of text.
constexpr std::size_t kHandlingerPrStykke = 4096;

void skriv_linje(std::string& out, std::int64_t v)
{
    append_integer_text(out, v);
    out.append("\r\n");
}

void skriv_linje(std::string& out, double v)
{
    append_real_text(out, v);
    out.append("\r\n");
}

void skriv_hoved(std::string& out, std::int32_t model, std::int32_t afstand)
{
    skriv_linje(out, std::int64_t{model});
    skriv_linje(out, std::int64_t{afstand});
}

void skriv_handlinger(std::string& out, std::int32_t midt_x, std::int32_t midt_y,
                      const handling* first, const handling* last)
{
    for (const handling* h = first; h != last; ++h) {
        skriv_linje(out, std::int64_t{h->art});
        // The colour 0x00BBGGRR as a signed 32-bit number, as it has always been stored.
        skriv_linje(out, std::int64_t{static_cast<std::int32_t>(h->farve)});
        skriv_linje(out, std::int64_t{h->bredde});
        skriv_linje(out, std::int64_t{h->streg ? 1 : 0});
        skriv_linje(out, h->x1 - midt_x);
        skriv_linje(out, h->y1 - midt_y);
        skriv_linje(out, h->x2 - midt_x);
        skriv_linje(out, h->y2 - midt_y);
        skriv_linje(out, h->retning_foer);
        skriv_linje(out, h->retning_efter);
    }
}

FilFejl fejl_for(ReadStatus status, int linje, FilFejlArt ved_slut)
{
    switch (status) {
    case ReadStatus::ok:
    case ReadStatus::malformed:
        break;
    case ReadStatus::end_of_file:
        return {linje, ved_slut};
    case ReadStatus::out_of_range:
        return {linje, FilFejlArt::out_of_range};
    case ReadStatus::read_failed:
        return {linje, FilFejlArt::read_failed};
    case ReadStatus::cut_off:
        return {linje, FilFejlArt::cut_off};
    }
    return {linje, FilFejlArt::malformed};
}

Hentet hent(ValueReader& r, std::int32_t midt_x, std::int32_t midt_y, std::size_t reserver,
             LongWork* arbejde = nullptr, std::uint64_t stoerrelse = 0)
{
    const Read<std::int32_t> model = r.read_integer_line();
    if (!model.ok()) {
        return fejl_for(model.status, model.line, FilFejlArt::missing_header);
    }
    if (model.value < 1 || model.value > 3) {
        return FilFejl{model.line, FilFejlArt::bad_model};
    }
    const Read<std::int32_t> afstand = r.read_integer_line();
    if (!afstand.ok()) {
        return fejl_for(afstand.status, afstand.line, FilFejlArt::missing_header);
    }
    if (afstand.value != 12 && afstand.value != 24) {
        return FilFejl{afstand.line, FilFejlArt::bad_afstand};
    }

    IndlaestFil fil{model.value, afstand.value, {}};
    fil.liste.reserve(std::min(reserver, kStoersteAntal));
    for (;;) {
        // Blank lines and white space after the last action end the file rather than
        // beginning an action of nothing.
        r.skip_blanks();
        if (r.at_end()) {
            if (r.failed()) {
                return FilFejl{r.line(), FilFejlArt::read_failed};
            }
            return fil;
        }
        const int start = r.line();
        if (fil.liste.size() == kStoersteAntal) {
            return FilFejl{start, FilFejlArt::too_large};
        }
        if (arbejde && fil.liste.size() % kHandlingerPrPause == 0 && !fil.liste.empty() &&
            !arbejde->go_on(r.consumed(), stoerrelse)) {
            return FilFejl{start, FilFejlArt::cancelled};
        }

        std::int32_t heltal[4];
        for (std::int32_t& v : heltal) {
            const Read<std::int32_t> x = r.read_integer_line();
            if (!x.ok()) {
                return fejl_for(x.status, x.status == ReadStatus::end_of_file ? start : x.line,
                                FilFejlArt::cut_off);
            }
            v = x.value;
        }
        double reel[6];
        for (double& v : reel) {
            const Read<double> x = r.read_real_line();
            if (!x.ok()) {
                if (x.status == ReadStatus::out_of_range) {
                    return FilFejl{x.line, FilFejlArt::not_finite};
                }
                return fejl_for(x.status, x.status == ReadStatus::end_of_file ? start : x.line,
                                FilFejlArt::cut_off);
            }
            v = x.value;
        }

        // The kind is 8 bits wide; a kind outside the known ones is kept and draws nothing.
        const auto art = static_cast<std::uint8_t>(heltal[0] & 0xFF);
        const auto farve = static_cast<raster::Colour>(static_cast<std::uint32_t>(heltal[1]));
        opdat(fil.liste, art, farve, heltal[3] == 1, midt_x + reel[0], midt_y + reel[1],
              midt_x + reel[2], midt_y + reel[3], reel[4], reel[5], heltal[2]);
    }
}

// For a stream that can tell its length, enough room for every action of a file we wrote,
// so that the list is not copied while it grows. Other streams grow as they go.
std::size_t anslaa_handlinger(std::istream& in)
{
    const auto start = in.tellg();
    if (start == std::istream::pos_type(-1) || !in.seekg(0, std::ios::end)) {
        in.clear();
        return 0;
    }
    const auto slut = in.tellg();
    in.seekg(start);
    if (slut == std::istream::pos_type(-1) || !in) {
        in.clear();
        in.seekg(start);
        return 0;
    }
    return static_cast<std::size_t>(slut - start) / kMindsteHandling;
}

}  // namespace

void gem_liste(std::string& out, std::int32_t model, std::int32_t afstand, std::int32_t midt_x,
               std::int32_t midt_y, const Liste& liste)
{
    // Room for the longest text up front: growing by doubling would hold the old and the
    // new copy of a long file at once.
    out.reserve(out.size() + 2 * 13 + liste.size() * kStoersteHandling);
    skriv_hoved(out, model, afstand);
    skriv_handlinger(out, midt_x, midt_y, liste.data(), liste.data() + liste.size());
}

std::string gem_liste(const State& s, const Liste& liste)
{
    std::string out;
    gem_liste(out, s.model, s.afstand, s.midt_x, s.midt_y, liste);
    return out;
}

bool gem_liste(std::ostream& out, std::int32_t model, std::int32_t afstand, std::int32_t midt_x,
               std::int32_t midt_y, const Liste& liste)
{
    std::string stykke;
    skriv_hoved(stykke, model, afstand);
    const handling* h = liste.data();
    const handling* const slut = h + liste.size();
    do {
        const handling* til = h + std::min<std::size_t>(kHandlingerPrStykke,
                                                        static_cast<std::size_t>(slut - h));
        skriv_handlinger(stykke, midt_x, midt_y, h, til);
        out.write(stykke.data(), static_cast<std::streamsize>(stykke.size()));
        stykke.clear();
        h = til;
    } while (h != slut && out);
    return static_cast<bool>(out);
}

std::uint64_t stoerste_fil()
{
    return 2 * 13 + std::uint64_t{kStoersteAntal} * kStoersteHandling;
}

Hentet hent_liste(std::string_view fil, std::int32_t midt_x, std::int32_t midt_y)
{
    ValueReader r(fil);
    try {
        return hent(r, midt_x, midt_y, fil.size() / kMindsteHandling);
    } catch (const std::bad_alloc&) {
        return FilFejl{r.line(), FilFejlArt::too_large};
    }
}

Hentet hent_liste(std::istream& fil, std::int32_t midt_x, std::int32_t midt_y, std::size_t stykke)
{
    const std::size_t reserver = anslaa_handlinger(fil);
    ValueReader r(fil, stykke);
    try {
        return hent(r, midt_x, midt_y, reserver);
    } catch (const std::bad_alloc&) {
        return FilFejl{r.line(), FilFejlArt::too_large};
    }
}

Hentet hent_liste(std::istream& fil, std::int32_t midt_x, std::int32_t midt_y, LongWork& arbejde,
                  std::uint64_t stoerrelse)
{
    const std::size_t reserver = std::max<std::size_t>(anslaa_handlinger(fil),
                                                       static_cast<std::size_t>(stoerrelse / kMindsteHandling));
    ValueReader r(fil);
    try {
        return hent(r, midt_x, midt_y, reserver, &arbejde, stoerrelse);
    } catch (const std::bad_alloc&) {
        return FilFejl{r.line(), FilFejlArt::too_large};
    }
}

std::string FilFejl::beskrivelse() const
{
    std::string s = "line " + integer_text(linje) + ": ";
    switch (art) {
    case FilFejlArt::malformed:
        return s + "not a number of the expected form";
    case FilFejlArt::out_of_range:
        return s + "an integer outside the 32-bit range";
    case FilFejlArt::not_finite:
        return s + "a number too large for a double";
    case FilFejlArt::bad_model:
        return s + "the lattice model must be 1, 2 or 3";
    case FilFejlArt::bad_afstand:
        return s + "the lattice spacing must be 12 or 24";
    case FilFejlArt::missing_header:
        return s + "the file ends before its model and spacing";
    case FilFejlArt::cut_off:
        return s + "the action that begins here ends before its tenth value";
    case FilFejlArt::read_failed:
        return s + "the file could not be read";
    case FilFejlArt::too_large:
        return s + "more actions than a list may have";
    case FilFejlArt::cancelled:
        return s + "the reading was stopped";
    }
    return s;
}

}  // namespace trelvo::files
