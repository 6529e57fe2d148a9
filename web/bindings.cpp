// The module's exports: the page calls TForm1's handlers through these, strictly one at a
// time, with ccall(..., {async: true}), since a handler may wait for a dialog of the page.

#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "app/beskrivelse.h"
#include "app/egne_tekster.h"
#include "app/farvetabel.h"
#include "app/file_reasons.h"
#include "app/kept_restore.h"
#include "app/load_work.h"
#include "app/quiet_port.h"
#include "app/tekster.h"
#include "app/tform1.h"
#include "files/drawing_file.h"
#include "files/file_name.h"
#include "turtle/keys.h"
#include "web/web_port.h"

using trelvo::Control;
using trelvo::TForm1;

namespace {

trelvo::web::WebPort port;
TForm1 form(port);
// Until the first activation there is no centre to draw from: a press or a key then is
// ignored, never kept for later (as on the desktop).
bool activated = false;

std::int32_t dirty[4];
std::int32_t fill_pointer[2];
std::string description;
std::string colour_name;
std::string file_message;
std::string control_text;
std::int32_t turtle[2];
std::vector<std::int32_t> print_view;
std::vector<std::uint8_t> rgba;

// The controls that show a picture or nothing in place of a caption: their hint (the tooltip)
// and the name a screen reader reads, in the interface's language, as the desktop gives them.
struct ControlWords {
    const char* control;
    std::optional<trelvo::EgenTekst> hint;
    std::optional<trelvo::EgenTekst> name;
};

constexpr ControlWords kControlWords[] = {
    {"SpeedButton1", trelvo::EgenTekst::Frem, trelvo::EgenTekst::Frem},
    {"SpeedButton2", trelvo::EgenTekst::Bak, trelvo::EgenTekst::Bak},
    {"SpeedButton3", trelvo::EgenTekst::DrejVenstre, trelvo::EgenTekst::DrejVenstre},
    {"SpeedButton4", trelvo::EgenTekst::DrejHoejre, trelvo::EgenTekst::DrejHoejre},
    {"SpeedButton7", trelvo::EgenTekst::StartOptagelse, trelvo::EgenTekst::StartOptagelse},
    {"SpeedButton8", trelvo::EgenTekst::AfslutOptagelse, trelvo::EgenTekst::AfslutOptagelse},
    {"SpeedButton5", trelvo::EgenTekst::AfspilOptagelse, trelvo::EgenTekst::AfspilOptagelse},
    {"Button1", trelvo::EgenTekst::Fortryd, std::nullopt},
    {"Button2", trelvo::EgenTekst::SletTegningen, std::nullopt},
    {"ColorGrid1", trelvo::EgenTekst::VaelgStregfarve, trelvo::EgenTekst::Stregfarve},
    {"ColorGrid2", trelvo::EgenTekst::VaelgFyldfarve, trelvo::EgenTekst::Fyldfarve},
    {"RadioGroup3", std::nullopt, trelvo::EgenTekst::Finhed},
    {"RadioGroup2", std::nullopt, trelvo::EgenTekst::Stregbredde},
    {"RadioGroup1", std::nullopt, trelvo::EgenTekst::KravlEllerFlyv},
    {"PaintBox1", std::nullopt, trelvo::EgenTekst::Tegneflade},
    {"Hjlp1", std::nullopt, trelvo::EgenTekst::Hjaelp},
    {"Vejledning1", std::nullopt, trelvo::EgenTekst::Vejledning},
};

void raise_grid_change(Control grid)
{
    if (!activated) return;
    if (grid == Control::ColorGrid1) form.ColorGrid1Change();
    else form.ColorGrid2Change();
}

// Direct calls only, no table of member pointers: Asyncify follows direct calls from these
// exports down to the port's questions. With run false it only tells whether n is a handler.
bool run_handler(const char* n, bool run)
{
    bool known = false;
    const auto is = [n, run, &known](const char* name) {
        if (std::strcmp(n, name) != 0) return false;
        // A known name that must not run yet matches nothing further down.
        if (!run) known = true;
        return run;
    };
    if (is("SpeedButton1Click")) form.SpeedButton1Click();
    else if (is("SpeedButton2Click")) form.SpeedButton2Click();
    else if (is("SpeedButton3Click")) form.SpeedButton3Click();
    else if (is("SpeedButton4Click")) form.SpeedButton4Click();
    else if (is("SpeedButton5Click")) form.SpeedButton5Click();
    else if (is("SpeedButton6Click")) form.SpeedButton6Click();
    else if (is("SpeedButton7Click")) form.SpeedButton7Click();
    else if (is("SpeedButton8Click")) form.SpeedButton8Click();
    else if (is("RadioGroup1Click")) form.RadioGroup1Click();
    else if (is("RadioGroup2Click")) form.RadioGroup2Click();
    else if (is("RadioGroup3Click")) form.RadioGroup3Click();
    else if (is("Button1Click")) form.Button1Click();
    else if (is("Button2Click")) form.Button2Click();
    else if (is("ColorGrid1Change")) form.ColorGrid1Change();
    else if (is("ColorGrid2Change")) form.ColorGrid2Change();
    else if (is("PaintBox1Paint")) form.PaintBox1Paint();
    else if (is("PaintBox1Enter")) form.PaintBox1Enter();
    else if (is("PaintBox1Escape")) form.PaintBox1Escape();
    else if (is("Afslut1Click")) form.Afslut1Click();
    else if (is("Kvadratgitter90grader1Click")) form.Kvadratgitter90grader1Click();
    else if (is("Kvadratgitter45grader1Click")) form.Kvadratgitter45grader1Click();
    else if (is("Isometriskgitter1Click")) form.Isometriskgitter1Click();
    else if (is("Udskrivbillede1Click")) form.Udskrivbillede1Click();
    else if (is("Kopierbilledetilklippebord1Click")) form.Kopierbilledetilklippebord1Click();
    else if (is("Beskrivbilledet1Click")) form.Beskrivbilledet1Click();
    else if (is("Vejledning1Click")) form.Vejledning1Click();
    else if (is("Gembillede1Click")) form.Gembillede1Click();
    else if (is("Gemoptagelse1Click")) form.Gemoptagelse1Click();
    else if (is("Hentbillede1Click")) form.Hentbillede1Click();
    else if (is("Gem1Click")) form.Gem1Click();
    else if (is("Gentag1Click")) form.Gentag1Click();
    else if (is("Seetegningenblivetil1Click")) form.Seetegningenblivetil1Click();
    else if (is("Replay_back")) form.Replay_back();
    else if (is("Replay_forward")) form.Replay_forward();
    else if (is("Replay_play")) form.Replay_play();
    else if (is("Replay_continue")) form.Replay_continue();
    else if (is("Replay_close")) form.Replay_close();
    else if (is("Replay_tick")) form.Replay_tick();
    else return known;
    return true;
}

}  // namespace

namespace trelvo::web {
TForm1& the_form() { return form; }
}  // namespace trelvo::web

extern "C" {

EMSCRIPTEN_KEEPALIVE void trelvo_create()
{
    port.set_grid_change(raise_grid_change);
    form.FormCreate();
}

// The first activation fixes the centre and the bitmap at the drawing area's size; the
// lattice is painted at once, as the desktop paints its first frame.
EMSCRIPTEN_KEEPALIVE void trelvo_activate(int width, int height)
{
    if (activated) return;
    activated = true;
    form.FormActivate(width, height);
    form.PaintBox1Paint();
}

// A pause after drawing: the picture rebuilt through the cache, which takes its checkpoints
// now, so that an undo after a long session drawn live replays only what was drawn since
// the last pause. Costs a comparison when nothing changed.
EMSCRIPTEN_KEEPALIVE void trelvo_catch_up()
{
    if (activated) form.PaintBox1Paint();
}

EMSCRIPTEN_KEEPALIVE void trelvo_resize(int width, int height)
{
    form.skaerm_stoerrelse(width, height);
    if (activated) form.PaintBox1Paint();
}

// 1 when the key was the turtle's.
EMSCRIPTEN_KEEPALIVE int trelvo_key(int vk)
{
    if (!activated) return 0;
    return form.AppMessage(trelvo::WM_KEYDOWN, static_cast<unsigned>(vk)) ? 1 : 0;
}

// An arrow while the drawing area has the keyboard: the fill pointer's when it is shown,
// else the turtle's, as the desktop routes it. 1 when either took the key.
EMSCRIPTEN_KEEPALIVE int trelvo_area_key(int vk)
{
    if (!activated) return 0;
    const auto key = static_cast<unsigned>(vk);
    return form.PaintBox1Pil(key) || form.AppMessage(trelvo::WM_KEYDOWN, key) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void trelvo_mouse_up(int button, int x, int y)
{
    if (!activated) return;
    const auto b = button == 0 ? trelvo::MouseButton::Left
                   : button == 1 ? trelvo::MouseButton::Right
                                 : trelvo::MouseButton::Middle;
    form.PaintBox1MouseUp(b, x, y);
}

// 0 for a name that is no handler. Before the activation a handler does not run (1 all the same).
EMSCRIPTEN_KEEPALIVE int trelvo_handler(const char* name)
{
    return run_handler(name, activated) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void trelvo_load_file(const char* path)
{
    if (activated) form.hent_fil(path);
}

// A picture opened from the class's pictures: loaded by the same steps, then shown in the
// replay from its first step, as a teacher opens it to see how it was made.
EMSCRIPTEN_KEEPALIVE void trelvo_load_to_watch(const char* path)
{
    if (activated && form.hent_fil(path) && !form.state().billede.empty()) form.aabn_replay(true);
}

// What a dropped file's name makes it: 1 a picture, 2 a recording, 0 neither (the page then
// ignores the drop, as the desktop's window refuses it).
EMSCRIPTEN_KEEPALIVE int trelvo_file_kind(const char* name)
{
    const auto art = trelvo::files::art_af_navn(name);
    if (!art) return 0;
    return *art == trelvo::files::FilArt::billede ? 1 : 2;
}

// Puts back a drawing the page kept: the picture file and the recording file it wrote into
// the file system, each read once (as streams: the largest picture's bytes and its list would
// not fit in memory twice), then both put in place by the desktop's rule for a kept drawing.
// The pupil has already said yes to the page's question. 0, and nothing changed, when either
// file cannot be used; 2, and nothing changed, when the pupil stopped the reading.
EMSCRIPTEN_KEEPALIVE int trelvo_restore(const char* picture, const char* recording)
{
    if (!activated) return 0;
    trelvo::LoadWork work(port);
    work.reading();
    std::string reason;
    std::optional<trelvo::files::IndlaestFil> billede = trelvo::read_kept(picture, form.state(), reason, &work);
    if (!billede) return reason.empty() ? 2 : 0;
    std::optional<trelvo::files::IndlaestFil> optagelse = trelvo::read_kept(recording, form.state(), reason, &work);
    if (!optagelse) return reason.empty() ? 2 : 0;
    work.rebuilding();
    trelvo::restore_kept(form, port, &*billede, &*optagelse, &work);
    return 1;
}

// Whether the texts file in the start folder makes the interface English, by the rules the
// activation reads it with (its size limit, its lines). The page asks before the activation,
// so that its own words follow the core's choice.
EMSCRIPTEN_KEEPALIVE int trelvo_texts_english()
{
    trelvo::State s;
    trelvo::QuietPort quiet;
    trelvo::hent_text(s, quiet, "trv_menu.txt");
    return trelvo::engelsk(s) ? 1 : 0;
}

// The largest file a list can come from: a larger one is refused before it is read.
EMSCRIPTEN_KEEPALIVE double trelvo_file_limit() { return static_cast<double>(trelvo::files::stoerste_fil()); }

// The core's message for a file the page refused before the core saw it, in the interface's
// language: reason 1 too large, 2 the browser could not read it. The name is the one the
// pupil picked. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* trelvo_file_message(const char* name, int reason)
{
    const trelvo::State& s = form.state();
    const bool english = trelvo::engelsk(s);
    file_message = reason == 1
        ? trelvo::fil_besked(s, name, trelvo::files::FilGrund::for_stor)
        : trelvo::fil_besked(s, name, trelvo::files::FilGrund::andet, 0,
                             english ? "the browser could not read the file" : "browseren kunne ikke l\xC3\xA6se filen");
    return file_message.c_str();
}

// The replay band: the slider's new position, the speed chosen (0 to 4), and its keys (37
// left, 39 right, 36 Home, 35 End, 32 Space, 27 Escape; 1 when the key was the band's).
EMSCRIPTEN_KEEPALIVE void trelvo_replay_slider(int position)
{
    if (activated) form.Replay_slider(position);
}
EMSCRIPTEN_KEEPALIVE void trelvo_replay_speed(int index)
{
    if (activated) form.Replay_speed(index);
}
EMSCRIPTEN_KEEPALIVE int trelvo_replay_key(int vk)
{
    return activated && form.Replay_key(static_cast<unsigned>(vk)) ? 1 : 0;
}
// Opens the picture in the replay at step 0, playing when play is not 0.
EMSCRIPTEN_KEEPALIVE void trelvo_replay_open(int play)
{
    if (activated) form.aabn_replay(play != 0);
}

EMSCRIPTEN_KEEPALIVE int trelvo_recording() { return form.state().optager ? 1 : 0; }

// The lattice in use: 1 square (90 degrees), 2 square (45 degrees), 3 isometric.
EMSCRIPTEN_KEEPALIVE int trelvo_model() { return form.state().model; }

// The drawing area in words, in the interface's language, as the desktop tells a screen
// reader; UTF-8, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* trelvo_description()
{
    description = activated ? form.beskrivelse() : std::string{};
    return description.c_str();
}

// The name of a colour grid's cell in the interface's language, the words the desktop's
// grids give a screen reader; "" for no cell. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* trelvo_colour_name(int cell)
{
    const auto colour = trelvo::farve_for_celle(cell);
    colour_name = colour ? trelvo::farvenavn(*colour, trelvo::engelsk(form.state())) : std::string{};
    return colour_name.c_str();
}

// Where the keyboard's fill pointer is, in canvas pixels: x, y; x is -1 while it is not shown.
// The page draws it over the canvas, never into the core's pixels.
EMSCRIPTEN_KEEPALIVE const std::int32_t* trelvo_fill_pointer()
{
    const auto at = form.fyldmarkoer();
    fill_pointer[0] = at ? at->x : -1;
    fill_pointer[1] = at ? at->y : -1;
    return fill_pointer;
}

// A control's hint (what = 0) or the name a screen reader reads for it (what = 1), in the
// interface's language; "" where it has none. Meant after the activation, which reads the
// language. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* trelvo_control_text(const char* control, int what)
{
    control_text.clear();
    for (const ControlWords& c : kControlWords) {
        if (std::strcmp(c.control, control) != 0) continue;
        const auto& t = what == 0 ? c.hint : c.name;
        if (t) control_text = trelvo::egen_tekst(*t, trelvo::engelsk(form.state()));
    }
    return control_text.c_str();
}

// Where the turtle stands, in canvas pixels: x, y. The page scrolls it into view.
EMSCRIPTEN_KEEPALIVE const std::int32_t* trelvo_turtle()
{
    const auto& s = form.state();
    turtle[0] = static_cast<std::int32_t>(s.pos_x);
    turtle[1] = static_cast<std::int32_t>(s.pos_y);
    return turtle;
}

// The page the print command would print now, without a name, for a print the browser
// starts from its own menu: scale, name_x, name_y, the count of rectangles, then five int32
// per rectangle (x, y, width, height, colour 0x00BBGGRR). Null while recording or before the
// activation. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const std::int32_t* trelvo_print_view(int printable_width, int screen_width)
{
    if (!activated) return nullptr;
    const auto side = form.udskrift_uden_navn({printable_width, screen_width});
    if (!side) return nullptr;
    print_view.assign({side->scale, side->name_x, side->name_y, static_cast<std::int32_t>(side->rects.size())});
    for (const trelvo::PrintRect& r : side->rects) {
        print_view.insert(print_view.end(), {r.x, r.y, r.width, r.height, static_cast<std::int32_t>(r.colour)});
    }
    return print_view.data();
}

EMSCRIPTEN_KEEPALIVE int trelvo_screen_width() { return form.skaerm().width(); }
EMSCRIPTEN_KEEPALIVE int trelvo_screen_height() { return form.skaerm().height(); }

EMSCRIPTEN_KEEPALIVE const std::int32_t* trelvo_take_dirty()
{
    const raster::Rect r = form.skaerm().take_changed();
    dirty[0] = r.x;
    dirty[1] = r.y;
    dirty[2] = r.width;
    dirty[3] = r.height;
    return dirty;
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* trelvo_rgba(int x, int y, int width, int height)
{
    const raster::Canvas& s = form.skaerm();
    // Clipped to the screen; what lies outside stays white.
    rgba.assign(static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)) * 4, 255);
    // The columns inside the screen, found once: the loop below runs for every pixel shown,
    // at first in WebAssembly's unoptimised code.
    const int first = std::max(0, -x);
    const int last = std::min(width, s.width() - x);
    for (int row = 0; row < height; ++row) {
        const int sy = y + row;
        if (sy < 0 || sy >= s.height() || first >= last) continue;
        const raster::Colour* from = s.row(sy);
        std::uint8_t* to = rgba.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width) * 4;
        for (int col = first; col < last; ++col) {
            // 0x00BBGGRR words: as bytes R, G, B, then the unused byte becomes opaque alpha.
            const std::uint32_t word = from[x + col] | 0xFF000000u;
            std::memcpy(to + col * 4, &word, 4);
        }
    }
    return rgba.data();
}

}  // extern "C"
