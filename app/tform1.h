#pragma once
// The main window's logic without a toolkit: one method per event of the window.
// gui/ builds the widgets and binds their signals here; tests drive it through a
// scripted Port.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/beskrivelse.h"
#include "app/handlingstekst.h"
#include "app/port.h"
#include "app/replay.h"
#include "files/file_name.h"
#include "render/clicks.h"
#include "render/rebuild_cache.h"
#include "raster/canvas.h"
#include "turtle/state.h"

namespace trelvo {

class TForm1 {
public:
    explicit TForm1(Port& port);

    State& state() { return s_; }
    const State& state() const { return s_; }
    // The drawing area's pixels; the view shows them and nothing else.
    raster::Canvas& skaerm() { return skaerm_; }
    raster::Canvas& bitmap() { return bitmap_; }

    // The drawing area got a new size: the screen canvas follows it, content kept at
    // the top left. The centre and the lattice extent do not change, except that an area
    // growing before anything is drawn takes the centre along; the bitmap grows with an
    // area that outgrows it, so the next rebuild covers all of the area.
    void skaerm_stoerrelse(int bredde, int hoejde);

    void FormCreate();
    void FormActivate(int bredde, int hoejde);

    bool AppMessage(unsigned message, unsigned key);

    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void RadioGroup1Click();
    void RadioGroup2Click();
    void RadioGroup3Click();
    void Button1Click();
    // Redo: brings back what the last Ups took.
    void Gentag1Click();
    void Button2Click();
    void ColorGrid1Change();
    void ColorGrid2Change();
    void PaintBox1Paint();
    void PaintBox1MouseUp(MouseButton button, int x, int y);

    // The tape recorder: start, stop, delete, play.
    void SpeedButton7Click();
    void SpeedButton8Click();
    void SpeedButton6Click();
    void SpeedButton5Click();

    void Afslut1Click();
    void Kvadratgitter90grader1Click();
    void Kvadratgitter45grader1Click();
    void Isometriskgitter1Click();
    void skift_model(int ny_model);

    void hent_text();
    void opbyg_text();
    // Shows a text of the program (bytes as in tekster) in a plain message box.
    void meddel(const std::string& tekst);

    // Printing, the clipboard and the help.
    void Udskrivbillede1Click();
    void farveprint(const raster::Canvas& canvas);
    // The picture for swell paper with the pupil's name in large print.
    void svulmeprint(const std::string& navn);
    void Kopierbilledetilklippebord1Click();
    void Vejledning1Click();
    // The page the print command would print now, without a name: for a print the browser
    // starts on its own, where no box can be asked. Nothing while recording, when the print
    // command is not offered either.
    std::optional<PrintPage> udskrift_uden_navn(const PrintTarget& maal);

private:
    // One of the confirmation questions of tekster; true only for Yes.
    bool sporg(int tekst_nr);
    // Nothing drawn or recorded, and the turtle where the activation put it.
    bool uroert() const;
    void gitter_kommando(int ny_model);
    // The controls that could change the lattice, or load or save a drawing, under a recording.
    void optager_kontroller(bool til);

    Port& port_;
    State s_;
    raster::Canvas skaerm_;
    raster::Canvas bitmap_;
    bool aktiveret_ = false;

    // Printing and copying: bitmap rebuilt from a list, with or without the cursor.
    void genopbyg_bitmap(const Liste& liste, bool med_markoer);
    PrintTarget udskrift_maal_;
    // File commands: saving and loading pictures and recordings.
public:
    void Gembillede1Click();
    void Gemoptagelse1Click();
    void Hentbillede1Click();
    void Gem1Click();
    // Loads a picture (.tb1 to .tb3) or a recording (.op1 to .op3) by its full name, by the
    // steps the menu commands take once their dialog is closed.
    // True when the file was loaded.
    bool hent_fil(const std::string& navn);

private:
    void gem_fil(files::FilArt art);
    bool indlaes(files::FilArt art, const std::string& navn);

public:
    // Rebuild cache: every rebuild of the picture goes through it (opfrisk, opfrisk_bitmap).
    RebuildCache& genopbygning() { return genopbygning_; }

private:
    RebuildCache genopbygning_;

    // The right click for the keyboard, while the drawing area has the focus: Enter shows a
    // pointer at the turtle, the arrows move it by half a lattice step (into a cell), Enter
    // fills under it as a right click there would, Escape leaves it.
public:
    void PaintBox1Enter();
    // True when the pointer is shown and took the key; otherwise the key is the turtle's.
    bool PaintBox1Pil(unsigned key);
    void PaintBox1Escape();
    // Where the pointer is, in pixels of the drawing area; nothing while it is not shown.
    std::optional<Punkt> fyldmarkoer() const { return fyldmarkoer_; }
    // The drawing area in words for a screen reader, the pointer included.
    std::string beskrivelse() const { return beskriv_tegneflade(s_, fyldmarkoer_); }

private:
    std::optional<Punkt> fyldmarkoer_;

    // What the last action did, in words, as the screen reader was told it.
public:
    const std::string& meddelelse() const { return meddelelse_; }
    // Ctrl+I: the whole picture in words.
    void Beskrivbilledet1Click();

private:
    void sig(std::string tekst);
    // After a command that may have added an action to the active list of size foer.
    void sig_ny_handling(std::size_t foer);
    void sig_fyldmarkoer();
    std::string meddelelse_;

    // Told after a list was saved to a file or loaded from one: what it holds is safe there.
public:
    void ved_fil(std::function<void(files::FilArt)> f) { ved_fil_ = std::move(f); }

private:
    std::function<void(files::FilArt)> ved_fil_;
    // The replay: the picture as it was after any number of its steps, the list untouched.
    // While it is open the drawing commands and the recorder do nothing.
public:
    // The menu command: opens at step 0 and plays.
    void Seetegningenblivetil1Click();
    // Opens at step 0, playing or not: for a picture opened to be watched (the command line,
    // the class's pictures). Nothing while recording.
    void aabn_replay(bool spil);
    void Replay_slider(int position);
    void Replay_back();
    void Replay_forward();
    void Replay_play();
    void Replay_speed(int index);
    // The steps after the one shown become what Gentag brings back, one at a time.
    void Replay_continue();
    // The whole drawing back as it was.
    void Replay_close();
    // Left and Right step, Home and End go to the ends, Space plays and pauses, Escape
    // closes; true when the key was taken.
    bool Replay_key(unsigned key);
    // The play timer: one step on; the play stops at the last step.
    void Replay_tick();
    const ReplayView& replay() const { return replay_; }
    // How long each step is shown while playing.
    int replay_interval_ms() const;

private:
    void replay_go(std::size_t position, bool spil, bool sig_altid = false);
    void replay_show();
    void replay_controls(bool til);
    std::string replay_words() const;
    ReplayView replay_;
    std::vector<std::size_t> replay_ends_;
};

}  // namespace trelvo
