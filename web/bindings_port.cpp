/*
 * Connects the core's port calls to the page's JavaScript object Module.trelvoPort. Each WebPort
 * method turns its arguments into UTF-8 pointers or heap words and calls a matching EM_JS
 * function, which returns at once, or an EM_ASYNC_JS function, which suspends the core until the
 * page's promise settles. Controls cross over by the names control_name gives them. Texts the page
 * returns are read back through taken, so each allocation is freed once, and a null pointer means
 * the pupil cancelled.
 */
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "app/egne_tekster.h"
#include "app/tform1.h"
#include "web/sheet_json.h"
#include "web/web_port.h"

namespace trelvo::web {
TForm1& the_form();  // the page's one window, in bindings.cpp
}  // namespace trelvo::web

// Texts go out as UTF-8 pointers and come back as strings the page allocates with _malloc
// (0 for none), which we free.
//
// Every wait has a way out: a page whose answer fails (a box the browser closed, a file it
// could not read) answers as a cancel. A rejected promise would leave the core suspended for
// good, and with it every key and button.

EM_JS(int, js_valgt, (const char* control), {
    return Module.trelvoPort.valgt(UTF8ToString(control));
});
EM_JS(void, js_vaelg, (const char* control, int index), {
    Module.trelvoPort.vaelg(UTF8ToString(control), index);
});
EM_JS(void, js_saet_tekst, (const char* control, const char* text), {
    Module.trelvoPort.saetTekst(UTF8ToString(control), UTF8ToString(text));
});
EM_JS(void, js_saet_punkt, (const char* control, int item, const char* text), {
    Module.trelvoPort.saetPunkt(UTF8ToString(control), item, UTF8ToString(text));
});
EM_JS(void, js_aktiver, (const char* control, int on), {
    Module.trelvoPort.aktiver(UTF8ToString(control), on !== 0);
});
EM_JS(void, js_vis_skaerm, (), { Module.trelvoPort.visSkaerm(); });
EM_JS(void, js_luk, (), { Module.trelvoPort.luk(); });
// The page may leave out visReplay, sig, tilKlippebord and visVejledning; each of these calls then
// does nothing.
EM_JS(void, js_vis_replay, (int open, int position, int steps, int playing, int speed, const char* count,
                            const char* play, int interval), {
    const port = Module.trelvoPort;
    if (!port.visReplay) return;
    port.visReplay({open: open !== 0, position, steps, playing: playing !== 0, speed,
                    count: UTF8ToString(count), play: UTF8ToString(play), interval});
});
EM_JS(void, js_sig, (const char* text), {
    const port = Module.trelvoPort;
    if (port.sig) port.sig(UTF8ToString(text));
});
// HEAPU8.slice copies the width * height * 4 bytes out of the module's memory, so the caller's
// vector may go away as soon as this returns.
EM_JS(void, js_til_klippebord, (const std::uint8_t* rgba, int width, int height), {
    const port = Module.trelvoPort;
    if (!port.tilKlippebord) return;
    port.tilKlippebord(HEAPU8.slice(rgba, rgba + width * height * 4), width, height);
});
EM_JS(void, js_vis_vejledning, (const char* own_file, int english), {
    const port = Module.trelvoPort;
    if (port.visVejledning) port.visVejledning(UTF8ToString(own_file), english !== 0);
});

EM_ASYNC_JS(int, js_sporg, (const char* text), {
    try {
        // Only a literal true counts as yes; a truthy string or number from the page is taken as
        // no.
        return (await Module.trelvoPort.sporg(UTF8ToString(text))) === true ? 1 : 0;
    } catch (e) {
        console.error(e);
        return 0;
    }
});
EM_ASYNC_JS(void, js_meddel, (const char* text), {
    try {
        await Module.trelvoPort.meddel(UTF8ToString(text));
    } catch (e) {
        console.error(e);
    }
});
EM_ASYNC_JS(char*, js_spoerg_navn, (const char* caption), {
    const port = Module.trelvoPort;
    let name = null;
    try {
        // Without spoergNavn on the page, name stays null and the result is 0, the same as a
        // cancel.
        if (port.spoergNavn) name = await port.spoergNavn(UTF8ToString(caption));
    } catch (e) {
        console.error(e);
    }
    if (typeof name !== 'string') return 0;
    const size = lengthBytesUTF8(name) + 1;
    const p = _malloc(size);
    stringToUTF8(name, p, size);
    return p;
});
// The name box with its choice of swell paper: "1" or "0" before the name; 0 when cancelled.
EM_ASYNC_JS(char*, js_spoerg_navn_papir, (const char* caption, const char* swell_text), {
    const port = Module.trelvoPort;
    let answer = null;
    if (port.spoergNavnPapir) answer = await port.spoergNavnPapir(UTF8ToString(caption), UTF8ToString(swell_text));
    else if (port.spoergNavn) {
        // Without a paper box the plain name box is asked, and swell paper is then taken as not
        // chosen.
        const name = await port.spoergNavn(UTF8ToString(caption));
        answer = typeof name === 'string' ? { name: name, swell: false } : null;
    }
    if (!answer || typeof answer.name !== 'string') return 0;
    const text = (answer.swell ? '1' : '0') + answer.name;
    const size = lengthBytesUTF8(text) + 1;
    const p = _malloc(size);
    stringToUTF8(text, p, size);
    return p;
});
// Sheets laid out by the core, as JSON (web/sheet_json.h), through the browser's print.
EM_ASYNC_JS(int, js_udskriv_ark, (const char* pages), {
    const port = Module.trelvoPort;
    if (!port.udskrivArk) return 0;
    return (await port.udskrivArk(UTF8ToString(pages))) === true ? 1 : 0;
});
// Writes the printable width and the screen width into out; 0 when cancelled.
EM_ASYNC_JS(int, js_udskriftsdialog, (int* out), {
    const port = Module.trelvoPort;
    let t = null;
    try {
        // The page's answer must carry printableWidth and screenWidth; out is a byte address, so
        // out >> 2 is its index into HEAP32, and the second word follows it.
        if (port.udskriftsdialog) t = await port.udskriftsdialog();
    } catch (e) {
        console.error(e);
    }
    if (!t) return 0;
    HEAP32[out >> 2] = t.printableWidth;
    HEAP32[(out >> 2) + 1] = t.screenWidth;
    return 1;
});
// rects: five int32 per rectangle, x, y, width, height, colour 0x00BBGGRR.
EM_ASYNC_JS(int, js_udskriv_side, (int scale, const std::int32_t* rects, int count, int name_x,
                                   int name_y, const char* name), {
    const port = Module.trelvoPort;
    if (!port.udskrivSide) return 0;
    const page = {
        scale: scale,
        rects: HEAP32.slice(rects >> 2, (rects >> 2) + count * 5),
        nameX: name_x,
        nameY: name_y,
        name: UTF8ToString(name),
    };
    try {
        return (await port.udskrivSide(page)) === true ? 1 : 0;
    } catch (e) {
        console.error(e);
        return 0;
    }
});
// save picks gemSom, otherwise aabn; a missing one returns 0 as a cancel.
EM_ASYNC_JS(char*, js_fil_valg, (int save, const char* title, const char* filter, int filter_index,
                                 const char* file_name, const char* default_extension), {
    const port = Module.trelvoPort;
    const ask = save ? port.gemSom : port.aabn;
    if (!ask) return 0;
    let path = null;
    try {
        // call keeps this bound to the port object, as a method taken off it would otherwise lose
        // it.
        path = await ask.call(port, {
            titel: UTF8ToString(title),
            filter: UTF8ToString(filter),
            filterIndeks: filter_index,
            filnavn: UTF8ToString(file_name),
            standardEndelse: UTF8ToString(default_extension),
        });
    } catch (e) {
        console.error(e);
    }
    if (typeof path !== 'string') return 0;
    const size = lengthBytesUTF8(path) + 1;
    const p = _malloc(size);
    stringToUTF8(path, p, size);
    return p;
});

// Long work pauses here: the page shows how far it has come and gets the next frame
// painted before the work goes on. 0 when the pupil has asked to stop it.
EM_ASYNC_JS(int, js_arbejder, (double fraction, int stoppable), {
    const port = Module.trelvoPort;
    try {
        // Any answer but false lets the work go on, so a page whose hook returns nothing never
        // stops it.
        if (port.arbejder) return (await port.arbejder(fraction, stoppable !== 0)) === false ? 0 : 1;
        // With no hook the core still yields once to the event loop, so the page gets a frame
        // painted, but the work cannot be stopped.
        await new Promise((resolve) => setTimeout(resolve, 0));
    } catch (e) {
        console.error(e);
    }
    return 1;
});

namespace trelvo::web {

namespace {

// Copies a page-allocated text and frees it with std::free, matching the page's _malloc; null
// becomes nullopt, which callers read as cancelled.
std::optional<std::string> taken(char* p)
{
    if (p == nullptr) return std::nullopt;
    std::string s(p);
    std::free(p);
    return s;
}

}  // namespace

// The element name the page looks a control up by; a value outside the enum gets the empty string.
const char* control_name(Control c)
{
    switch (c) {
    case Control::Form1: return "Form1";
    case Control::RadioGroup1: return "RadioGroup1";
    case Control::RadioGroup2: return "RadioGroup2";
    case Control::RadioGroup3: return "RadioGroup3";
    case Control::ColorGrid1: return "ColorGrid1";
    case Control::ColorGrid2: return "ColorGrid2";
    case Control::Label1: return "Label1";
    case Control::Label2: return "Label2";
    case Control::Label3: return "Label3";
    case Control::SpeedButton1: return "SpeedButton1";
    case Control::SpeedButton2: return "SpeedButton2";
    case Control::SpeedButton3: return "SpeedButton3";
    case Control::SpeedButton4: return "SpeedButton4";
    case Control::SpeedButton5: return "SpeedButton5";
    case Control::SpeedButton6: return "SpeedButton6";
    case Control::SpeedButton7: return "SpeedButton7";
    case Control::SpeedButton8: return "SpeedButton8";
    case Control::Button1: return "Button1";
    case Control::Button2: return "Button2";
    case Control::Filer1: return "Filer1";
    case Control::Gem1: return "Gem1";
    case Control::Gemoptagelse1: return "Gemoptagelse1";
    case Control::Hentbillede1: return "Hentbillede1";
    case Control::Gembillede1: return "Gembillede1";
    case Control::Udskrivbillede1: return "Udskrivbillede1";
    case Control::Afslut1: return "Afslut1";
    case Control::Rediger1: return "Rediger1";
    case Control::Kopierbilledetilklippebord1: return "Kopierbilledetilklippebord1";
    case Control::Model1: return "Model1";
    case Control::Kvadratgitter90grader1: return "Kvadratgitter90grader1";
    case Control::Kvadratgitter45grader1: return "Kvadratgitter45grader1";
    case Control::Isometriskgitter1: return "Isometriskgitter1";
    case Control::Hjlp1: return "Hjlp1";
    case Control::Vejledning1: return "Vejledning1";
    case Control::Gentag1: return "Gentag1";
    case Control::Seetegningenblivetil1: return "Seetegningenblivetil1";
    case Control::Replay: return "Replay";
    // The replay window's parts use a hyphen where the enum uses an underscore, so their names are
    // not the enum names.
    case Control::Replay_slider: return "Replay-slider";
    case Control::Replay_back: return "Replay-back";
    case Control::Replay_forward: return "Replay-forward";
    case Control::Replay_play: return "Replay-play";
    case Control::Replay_speed: return "Replay-speed";
    case Control::Replay_continue: return "Replay-continue";
    case Control::Replay_close: return "Replay-close";
    case Control::Replay_count: return "Replay-count";
    }
    return "";
}

bool WebPort::sporg(const std::string& tekst) { return js_sporg(tekst.c_str()) != 0; }

void WebPort::meddel(const std::string& tekst) { js_meddel(tekst.c_str()); }

void WebPort::vis_replay(const ReplayView& v)
{
    // The page's timer interval in milliseconds is 1000 divided by the steps per second for the
    // speed; for example a speed entry of 4 gives 250 ms. speed must index inside kReplaySpeeds
    // and its entry must not be zero.
    js_vis_replay(v.open, static_cast<int>(v.position), static_cast<int>(v.steps), v.playing, v.speed,
                  v.count.c_str(), v.play.c_str(), 1000 / kReplaySpeeds[static_cast<std::size_t>(v.speed)]);
}

// A false result means the pupil asked to stop; the caller is expected to end the work then.
bool WebPort::arbejder(double andel, bool kan_afbrydes) { return js_arbejder(andel, kan_afbrydes ? 1 : 0) != 0; }

void WebPort::sig(const std::string& tekst) { js_sig(tekst.c_str()); }

int WebPort::valgt(Control c) const { return js_valgt(control_name(c)); }

void WebPort::vaelg(Control c, int index)
{
    const bool grid = c == Control::ColorGrid1 || c == Control::ColorGrid2;
    // The grid's selection is read before it changes, so the change callback is raised only for a
    // real move: with cell 3 selected, choosing 3 again, or an index outside 0..15, raises
    // nothing.
    const int before = grid ? js_valgt(control_name(c)) : -1;
    js_vaelg(control_name(c), index);
    // As a grid of 16 cells does: only a new cell is a change.
    if (grid && index >= 0 && index < 16 && index != before && raise_grid_change_) raise_grid_change_(c);
}

void WebPort::saet_tekst(Control c, const std::string& tekst) { js_saet_tekst(control_name(c), tekst.c_str()); }

// The item index is passed through unchecked; the page decides what an index outside the group
// does.
void WebPort::saet_punkt(Control radiogruppe, int punkt, const std::string& tekst)
{
    js_saet_punkt(control_name(radiogruppe), punkt, tekst.c_str());
}

void WebPort::aktiver(Control c, bool til) { js_aktiver(control_name(c), til ? 1 : 0); }

void WebPort::vis_skaerm() { js_vis_skaerm(); }

void WebPort::luk() { js_luk(); }

std::optional<PrintTarget> WebPort::udskriftsdialog()
{
    // Both words start at zero, but they are read only when the page answered.
    int out[2] = {0, 0};
    if (js_udskriftsdialog(out) == 0) return std::nullopt;
    return PrintTarget{out[0], out[1]};
}

std::optional<std::string> WebPort::spoerg_navn(const std::string& overskrift)
{
    return taken(js_spoerg_navn(overskrift.c_str()));
}

bool WebPort::udskriv_side(const PrintPage& side)
{
    // Flattened five words per rectangle, in the order x, y, width, height, colour, which is how
    // js_udskriv_side slices them back out.
    std::vector<std::int32_t> rects;
    rects.reserve(side.rects.size() * 5);
    for (const PrintRect& r : side.rects) {
        rects.insert(rects.end(), {r.x, r.y, r.width, r.height, static_cast<std::int32_t>(r.colour)});
    }
    // The count passed is the number of rectangles, not of words; the page multiplies it by five.
    return js_udskriv_side(side.scale, rects.data(), static_cast<int>(side.rects.size()), side.name_x,
                           side.name_y, side.name.c_str()) != 0;
}

std::optional<Port::NavnOgPapir> WebPort::spoerg_navn_til_udskrift(const std::string& overskrift)
{
    // The swell paper choice is labelled in the interface's language, taken from the window's
    // state at the moment of asking.
    const auto answer = taken(js_spoerg_navn_papir(
        overskrift.c_str(), gallery_text(GalleryText::swell, engelsk(the_form().state())).c_str()));
    // The page always puts one flag character first, so an empty answer cannot come from the box
    // and is treated as a cancel.
    if (!answer || answer->empty()) return std::nullopt;
    // For example "1Anna" gives the name Anna on swell paper, and "0" alone gives an empty name on
    // plain paper.
    return NavnOgPapir{answer->substr(1), answer->front() == '1'};
}

bool WebPort::udskriv_ark(const std::vector<ClassPicture>& billeder, const SheetOptions& valg)
{
    // The JSON string is a temporary that lives until the end of this statement, so its pointer
    // stays valid for the whole wait.
    return js_udskriv_ark(sheets_json(billeder, valg).c_str()) != 0;
}

void WebPort::til_klippebord(const raster::Canvas& billede)
{
    // 0x00BBGGRR words lie in memory as R, G, B, unused; the page wants opaque RGBA.
    std::vector<std::uint8_t> rgba(billede.pixels().size() * 4);
    for (std::size_t i = 0; i < billede.pixels().size(); ++i) {
        const raster::Colour c = billede.pixels()[i];
        // Taking the low byte gives red, for example 0x00336699 gives R 0x99, G 0x66, B 0x33, with
        // alpha always set to 255.
        rgba[i * 4] = static_cast<std::uint8_t>(c);
        rgba[i * 4 + 1] = static_cast<std::uint8_t>(c >> 8);
        rgba[i * 4 + 2] = static_cast<std::uint8_t>(c >> 16);
        rgba[i * 4 + 3] = 255;
    }
    js_til_klippebord(rgba.data(), billede.width(), billede.height());
}

void WebPort::vis_vejledning(const std::string& egen_fil, bool engelsk)
{
    js_vis_vejledning(egen_fil.c_str(), engelsk ? 1 : 0);
}

std::optional<std::string> WebPort::gem_som(const FilValg& v)
{
    // The first argument 1 asks the page's save box, gemSom; aabn below passes 0 for the open box,
    // with the same fields.
    return taken(js_fil_valg(1, v.titel.c_str(), v.filter.c_str(), v.filter_indeks, v.filnavn.c_str(),
                             v.standard_endelse.c_str()));
}

std::optional<std::string> WebPort::aabn(const FilValg& v)
{
    return taken(js_fil_valg(0, v.titel.c_str(), v.filter.c_str(), v.filter_indeks, v.filnavn.c_str(),
                             v.standard_endelse.c_str()));
}

}  // namespace trelvo::web
