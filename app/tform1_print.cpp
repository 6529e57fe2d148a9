// Taking the picture out of the program: printing it with the pupil's name, copying it to
// the clipboard, and the help.

#include <filesystem>
#include <system_error>

#include "app/print_page.h"
#include "app/tekster.h"
#include "app/tform1.h"
#include "render/rebuild_cache.h"
#include "turtle/moves.h"

namespace trelvo {

namespace {

constexpr int kNavneOverskrift = 34;
constexpr int kSprog = 31;

bool engelsk(const State& s) { return s.tekster[kSprog] == "engelsk"; }

}  // namespace

void TForm1::genopbyg_bitmap(const Liste& liste, bool med_markoer)
{
    // The whole bitmap, not only the drawing area's part of it: the page and the clipboard
    // take every pixel of it, and none may be left over from an older picture.
    bitmap_.pen.mode = raster::PenMode::pmCopy;
    genopbygning_.rebuild(s_, liste, bitmap_, bitmap_.width(), bitmap_.height(), med_markoer);
}

void TForm1::Udskrivbillede1Click()
{
    // The item is disabled while recording, so the picture list is the active one and the
    // rebuild leaves the turtle where it is.
    if (s_.optager) return;
    const auto maal = port_.udskriftsdialog();
    if (!maal) return;
    genopbyg_bitmap(s_.billede, false);
    udskrift_maal_ = *maal;
    farveprint(bitmap_);
}

void TForm1::farveprint(const raster::Canvas& canvas)
{
    // A box closed without a name still prints, without one, as it always has.
    const auto svar = port_.spoerg_navn_til_udskrift(tekst(s_, kNavneOverskrift));
    const std::string navn = svar ? svar->navn : std::string{};
    if (svar && svar->svulmepapir) {
        svulmeprint(navn);
        return;
    }
    const int skala = print_scale(udskrift_maal_.printable_width, udskrift_maal_.screen_width);
    const PrintPage side = lay_out_page(canvas, skala, skaerm_.height(), navn);
    if (!port_.udskriv_side(side)) {
        port_.meddel(engelsk(s_) ? "The picture could not be printed."
                                 : "Billedet kunne ikke udskrives.");
        return;
    }
    sig(efter(s_, Besked::Udskrevet));
}

std::optional<PrintPage> TForm1::udskrift_uden_navn(const PrintTarget& maal)
{
    if (s_.optager || !aktiveret_) return std::nullopt;
    genopbyg_bitmap(s_.billede, false);
    return lay_out_page(bitmap_, print_scale(maal.printable_width, maal.screen_width), skaerm_.height(), {});
}

void TForm1::svulmeprint(const std::string& navn)
{
    // Swell paper is drawn from the list, not from pixels: every line becomes a stroke wide
    // enough to rise, every fill a texture. The picture's points around the centre, as in a file.
    ClassPicture billede;
    billede.name = navn;
    billede.model = s_.model;
    billede.afstand = s_.afstand;
    billede.liste = s_.billede;
    for (handling& h : billede.liste) {
        h.x1 -= s_.midt_x, h.x2 -= s_.midt_x;
        h.y1 -= s_.midt_y, h.y2 -= s_.midt_y;
    }
    billede.steps = count_steps(billede.liste);
    SheetOptions valg;
    valg.per_page = 1;
    valg.swell = true;
    valg.engelsk = engelsk(s_);
    if (!port_.udskriv_ark({billede}, valg)) {
        port_.meddel(engelsk(s_) ? "The picture could not be printed." : "Billedet kunne ikke udskrives.");
        return;
    }
    sig(efter(s_, Besked::Udskrevet));
}

void TForm1::Kopierbilledetilklippebord1Click()
{
    // While recording this is the recording, drawn from the centre, with the red cursor.
    genopbyg_bitmap(aktiv_liste(s_), true);
    port_.til_klippebord(bitmap_);
}

void TForm1::Vejledning1Click()
{
    // A teacher's own guide in the start folder takes the place of the built-in one.
    const auto egen = std::filesystem::path(s_.start_mappe) / "trelvo.html";
    std::error_code fejl;
    const bool findes = std::filesystem::is_regular_file(egen, fejl) && !fejl;
    port_.vis_vejledning(findes ? egen.string() : std::string{}, engelsk(s_));
}

}  // namespace trelvo
