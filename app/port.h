#pragma once
// Everything the window's logic needs from a toolkit. gui/ implements it with real Qt
// widgets and dialogs; tests implement it with scripted answers.
// Every text crossing this boundary is UTF-8.

#include <optional>
#include <string>

#include <vector>

#include "app/contact_sheet.h"
#include "app/print_page.h"
#include "app/replay.h"

namespace trelvo {

// The window's controls and menu items, by their component names.
enum class Control {
    Form1,
    RadioGroup1, RadioGroup2, RadioGroup3,
    ColorGrid1, ColorGrid2,
    Label1, Label2, Label3,
    SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4,
    SpeedButton5, SpeedButton6, SpeedButton7, SpeedButton8,
    Button1, Button2,
    Filer1, Gem1, Gemoptagelse1, Hentbillede1, Gembillede1, Udskrivbillede1, Afslut1,
    Rediger1, Kopierbilledetilklippebord1,
    Model1, Kvadratgitter90grader1, Kvadratgitter45grader1, Isometriskgitter1,
    Hjlp1, Vejledning1,
    Gentag1, Seetegningenblivetil1,
    // The replay band and its controls.
    Replay, Replay_slider, Replay_back, Replay_forward, Replay_play, Replay_speed, Replay_continue,
    Replay_close, Replay_count,
};

class Port {
public:
    virtual ~Port() = default;

    // The Yes/No confirmation ("Confirm", question icon, Yes default). True only for Yes;
    // No, Esc and closing the dialog all answer false.
    virtual bool sporg(const std::string& tekst) = 0;

    // A plain message box with an empty title and OK; returns when it is closed.
    virtual void meddel(const std::string& tekst) = 0;

    // A sentence for a screen reader, spoken at once and shown nowhere: what an action did.
    // A front end without one (a test that does not listen) may drop it.
    virtual void sig(const std::string& tekst) { (void)tekst; }

    // The chosen item of a radio group or cell of a colour grid; -1 when none.
    virtual int valgt(Control c) const = 0;
    // Chooses an item or cell. A colour grid raises its change event for it, as when the
    // pupil chooses; a radio group raises no click.
    virtual void vaelg(Control c, int index) = 0;

    // Caption of the window, a label, a button or a menu item.
    virtual void saet_tekst(Control c, const std::string& tekst) = 0;
    // Text of one item of a radio group; keeps the chosen item and raises no click.
    virtual void saet_punkt(Control radiogruppe, int punkt, const std::string& tekst) = 0;

    virtual void aktiver(Control c, bool til) = 0;

    // The screen canvas changed; the drawing area must show it again.
    virtual void vis_skaerm() = 0;

    // Closes the main window, which ends the program.
    virtual void luk() = 0;

    // Printing, the clipboard and the help.
    // The print dialog; nothing when cancelled. The printer chosen there prints the next page.
    virtual std::optional<PrintTarget> udskriftsdialog() = 0;
    // The name box: modal, centred on the screen, the caption, an empty field of at most 255
    // characters; nothing when cancelled or closed.
    virtual std::optional<std::string> spoerg_navn(const std::string& overskrift) = 0;
    // Paints the page on the printer of the last print dialog; false when it could not print.
    virtual bool udskriv_side(const PrintPage& side) = 0;
    // The name box of the print with its choice of paper: ordinary, or swell paper for a
    // pupil who reads the picture with the fingers. Nothing when cancelled or closed.
    struct NavnOgPapir {
        std::string navn;
        bool svulmepapir = false;
    };
    virtual std::optional<NavnOgPapir> spoerg_navn_til_udskrift(const std::string& overskrift)
    {
        auto navn = spoerg_navn(overskrift);
        if (!navn) return std::nullopt;
        return NavnOgPapir{*navn, false};
    }
    // Pictures laid out as sheets (app/contact_sheet.h) on the printer of the last print
    // dialog, the page's measures taken from that printer; false when it could not print.
    virtual bool udskriv_ark(const std::vector<ClassPicture>& /*billeder*/, const SheetOptions& /*valg*/)
    {
        return false;
    }
    // The picture on the clipboard as an image, replacing what it held.
    virtual void til_klippebord(const raster::Canvas& billede) = 0;
    // The help window: a teacher's own file when egen_fil is not empty, else the built-in guide.
    virtual void vis_vejledning(const std::string& egen_fil, bool engelsk) = 0;
    // File dialogs of the file commands.
    struct FilValg {
        std::string titel;
        std::string filter;             // "Name|*.pattern|Name|*.pattern", entries from 1
        int filter_indeks = 1;          // the entry chosen when the dialog opens
        std::string filnavn;            // the name field's first text; empty for none
        std::string standard_endelse;   // added to a name typed without one; empty for none
    };
    // The chosen full name as the file system's bytes, or nothing when cancelled. The save
    // dialog asks before replacing an existing file; the open dialog takes existing files only.
    virtual std::optional<std::string> gem_som(const FilValg&) = 0;
    virtual std::optional<std::string> aabn(const FilValg&) = 0;

    // The replay band: shown or hidden, and what it shows. A front end without one shows
    // nothing.
    virtual void vis_replay(const ReplayView&) {}

    // Long work (a load of a large file) has come this far, 0 to 1, and pauses: the front end
    // shows it, lets its window paint and answer, and answers false when the user wants the
    // work stopped, which only work that kan_afbrydes heeds. A front end without it shows
    // nothing and never stops the work.
    virtual bool arbejder(double andel, bool kan_afbrydes)
    {
        (void)andel;
        (void)kan_afbrydes;
        return true;
    }
};

}  // namespace trelvo
