/*
 * Turns a kept file back into a drawing. read_kept loads one file and turns any failure into a
 * reason text. restore_kept then puts the loaded picture and recording into the form's state,
 * switching the model first when needed, and redraws the window from that state. At least one of
 * the two files must be given to restore_kept.
 */
#include "app/kept_restore.h"

#include <utility>

#include "app/egne_tekster.h"
#include "app/file_reasons.h"
#include "files/bounded_read.h"
#include "render/gitter.h"

namespace trelvo {

std::optional<files::IndlaestFil> read_kept(const std::string& path, const State& s, std::string& reason,
                                            LongWork* arbejde)
{
    const bool en = engelsk(s);
    files::LaestFil in;
    if (const std::error_code e = in.aabn(path, files::stoerste_fil())) {
        reason = grund_tekst(files::grund_af(e, true), 0, e.message(), en);
        return std::nullopt;
    }
    files::Hentet h = arbejde ? files::hent_liste(in.stroem(), s.midt_x, s.midt_y, *arbejde, in.stoerrelse())
                              : files::hent_liste(in.stroem(), s.midt_x, s.midt_y);
    // A cancelled read returns nothing and leaves the reason untouched, so the caller sees no
    // reason text.
    if (!h.ok() && h.fejl().art == files::FilFejlArt::cancelled) return std::nullopt;
    if (!h.ok()) {
        reason = grund_tekst(grund_af(h.fejl()), h.fejl().linje, h.fejl().beskrivelse(), en);
        return std::nullopt;
    }
    return std::move(h).fil();
}


void restore_kept(TForm1& form, Port& port, files::IndlaestFil* billede, files::IndlaestFil* optagelse,
                  LongWork* arbejde)
{
    State& s = form.state();
    const files::IndlaestFil& head = billede ? *billede : *optagelse;
    // The model is switched before the lists go in, so they land on the lattice they were written
    // for.
    if (head.model != s.model) form.skift_model(head.model);
    // Without a picture file, the current spacing stays and the recording is matched to it.
    const std::int32_t afstand = billede ? billede->afstand : s.afstand;
    Liste recording;
    // The two files are written one after the other; a recording on another lattice than the
    // picture is from before a model change the end cut in two, and belongs to no drawing.
    if (optagelse && optagelse->model == head.model) {
        recording = std::move(optagelse->liste);
        // This converts the recording to the picture's spacing: down for 12 and up for 24. Any
        // other spacing leaves the recording unchanged.
        if (optagelse->afstand != afstand) {
            if (afstand == 12) reguler_ned(s, recording);
            if (afstand == 24) reguler_op(s, recording);
        }
    }
    s.optagelse = std::move(recording);
    if (billede) {
        s.billede = std::move(billede->liste);
        s.afstand = afstand;
        // The radio choice is 1 for spacing 12 and 0 for anything else.
        port.vaelg(Control::RadioGroup3, afstand == 12 ? 1 : 0);
        if (!s.billede.empty()) {
            // The turtle carries on from where the last action ended, at its end point and heading
            // after it.
            const handling& sidste = s.billede.back();
            s.pos_x = sidste.x2;
            s.pos_y = sidste.y2;
            s.retning = sidste.retning_efter;
        }
    }
    form.genopbygning().opfrisk(s, s.billede, form.bitmap(), form.skaerm(), static_cast<std::size_t>(-1), arbejde);
    port.vis_skaerm();
}

}  // namespace trelvo
