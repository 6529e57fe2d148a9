#include "app/tform1.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/tekster.h"
#include "render/redraw.h"

namespace trelvo {

namespace {

// A widget not yet laid out may report a negative size; the canvases take none.
int ikke_negativ(int v) { return std::max(v, 0); }

}  // namespace

TForm1::TForm1(Port& port) : port_(port) {}

void TForm1::FormCreate()
{
    bitmap_ = raster::Canvas{};
    std::error_code fejl;
    auto mappe = std::filesystem::current_path(fejl);
    // A working directory that has vanished leaves start_mappe empty; the help file is then
    // looked up by its bare name, which is the best that can be done.
    s_.start_mappe = fejl ? std::string{} : mappe.string();
}

void TForm1::FormActivate(int bredde, int hoejde)
{
    // Coming back from a dialog or another program activates the window again, but the
    // centre and the texts belong to the first activation only.
    if (aktiveret_) return;
    aktiveret_ = true;

    bredde = ikke_negativ(bredde);
    hoejde = ikke_negativ(hoejde);
    aktiver(s_, bitmap_, bredde, hoejde);
    // The layout shows another cell chosen; choosing the first one raises the grid's change
    // event, so the line colour and the grid agree from the start.
    port_.vaelg(Control::ColorGrid1, 0);
    skaerm_stoerrelse(bredde, hoejde);
    hent_text();
}

bool TForm1::uroert() const
{
    return s_.billede.empty() && s_.optagelse.empty() && !s_.optager && s_.pos_x == s_.midt_x &&
           s_.pos_y == s_.midt_y && s_.retning == -90.0;
}

void TForm1::skaerm_stoerrelse(int bredde, int hoejde)
{
    bredde = ikke_negativ(bredde);
    hoejde = ikke_negativ(hoejde);
    // A window manager may maximise the window only after the first activation gave up
    // waiting for it; the lattice would then stay centred in the small first area for the
    // whole lesson. While nothing has been drawn, the centre follows the area as it grows.
    if (aktiveret_ && uroert() && (bredde > s_.tegne_bredde || hoejde > s_.tegne_hoejde)) {
        const raster::Colour stregfarve = s_.stregfarve;
        aktiver(s_, bitmap_, bredde, hoejde);
        s_.stregfarve = stregfarve;
    }
    skaerm_.resize(bredde, hoejde);
    // Once something is drawn the centre stays, but the rebuild copies the bitmap to the
    // screen: a bitmap smaller than the area would leave the rest showing whatever the
    // screen held. The lattice reaches the new part too, so the pupil can go on drawing
    // there. Before the activation there is no bitmap yet: the activation sizes it.
    if (aktiveret_ && (skaerm_.width() > bitmap_.width() || skaerm_.height() > bitmap_.height())) {
        bitmap_.resize(std::max(skaerm_.width(), bitmap_.width()), std::max(skaerm_.height(), bitmap_.height()));
        // The lattice spreads evenly about the centre, which the area has left behind.
        s_.tegne_bredde = std::max(s_.tegne_bredde, 2 * std::max(s_.midt_x, bitmap_.width() - s_.midt_x));
        s_.tegne_hoejde = std::max(s_.tegne_hoejde, 2 * std::max(s_.midt_y, bitmap_.height() - s_.midt_y));
    }
    port_.vis_skaerm();
}

void TForm1::PaintBox1Paint()
{
    if (replay_.open) {
        replay_show();
        return;
    }
    // When nothing has changed since the last rebuild, the cache finds the bitmap and the
    // screen still holding the picture and draws nothing.
    genopbygning_.opfrisk(s_, aktiv_liste(s_), bitmap_, skaerm_);
    port_.vis_skaerm();
}

void TForm1::hent_text() { trelvo::hent_text(s_, port_, "trv_menu.txt"); }

void TForm1::opbyg_text() { trelvo::opbyg_text(s_, port_); }

void TForm1::meddel(const std::string& tekst) { port_.meddel(som_utf8(s_, tekst)); }

bool TForm1::sporg(int tekst_nr) { return port_.sporg(tekst(s_, tekst_nr)); }

}  // namespace trelvo
