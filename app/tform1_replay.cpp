// The replay band: the picture shown as it was after any of its steps, through the rebuild
// cache, with the turtle where undo would leave it there. The list is never touched until
// the pupil continues from a step.

#include <algorithm>
#include <array>
#include <cmath>

#include "app/beskrivelse.h"
#include "app/egne_tekster.h"
#include "app/handlingstekst.h"
#include "app/tform1.h"
#include "turtle/keys.h"
#include "turtle/undo.h"

namespace trelvo {

namespace {

constexpr unsigned VK_ESCAPE = 27;
constexpr unsigned VK_SPACE = 32;
constexpr unsigned VK_END = 35;
constexpr unsigned VK_HOME = 36;

// Everything that draws, records or changes what the picture is, and what would act on
// the whole list while only a part of it is shown.
constexpr std::array kLaastUnderReplay = {
    Control::SpeedButton1, Control::SpeedButton2, Control::SpeedButton3, Control::SpeedButton4,
    Control::SpeedButton5, Control::SpeedButton6, Control::SpeedButton7, Control::SpeedButton8,
    Control::Button1,      Control::Button2,      Control::Gentag1,      Control::Seetegningenblivetil1,
    Control::RadioGroup3,  Control::Model1,       Control::Gem1,         Control::Gemoptagelse1,
    Control::Hentbillede1, Control::Gembillede1,  Control::Udskrivbillede1,
    Control::Kopierbilledetilklippebord1,
};

// What one step did, in a few words: a played recording as one, else the action itself.
std::string trin_ord(const State& s, const Liste& l, std::size_t fra, std::size_t til)
{
    const bool en = engelsk(s);
    if (til == 0) return en ? "nothing drawn yet" : "intet tegnet endnu";
    const handling& h = l[til - 1];
    if (til - fra == 1 && h.art != spil_slut) return beskriv_handling(s, h);
    std::size_t n = 0;
    for (std::size_t i = fra; i < til; ++i) n += l[i].art != spil_start && l[i].art != spil_slut;
    return (en ? "a played recording of " : "en afspillet optagelse med ") + std::to_string(n) +
           (en ? (n == 1 ? " action" : " actions") : (n == 1 ? " handling" : " handlinger"));
}

}  // namespace

void TForm1::Seetegningenblivetil1Click() { aabn_replay(true); }

void TForm1::aabn_replay(bool spil)
{
    if (!aktiveret_ || s_.optager || replay_.open) return;
    // The keyboard's fill pointer belongs to drawing.
    fyldmarkoer_.reset();
    replay_ends_ = trin_ender(s_.billede);
    replay_.open = true;
    replay_.steps = replay_ends_.size() - 1;
    replay_controls(false);
    replay_go(0, spil && replay_.steps > 0, true);
}

void TForm1::replay_controls(bool til)
{
    for (Control c : kLaastUnderReplay) port_.aktiver(c, til);
}

int TForm1::replay_interval_ms() const
{
    return 1000 / kReplaySpeeds[static_cast<std::size_t>(replay_.speed)];
}

void TForm1::replay_go(std::size_t position, bool spil, bool sig_altid)
{
    const std::size_t ny = std::min(position, replay_.steps);
    // Each step shown is spoken once; a pause or a press that moves nothing says nothing.
    const bool sig_nu = sig_altid || ny != replay_.position;
    replay_.position = ny;
    replay_.playing = spil;
    replay_show();
    if (sig_nu) sig(replay_words());
}

void TForm1::replay_show()
{
    const bool en = engelsk(s_);
    replay_.count = replay_count(replay_.position, replay_.steps, en);
    replay_.play = replay_text(replay_.playing ? ReplayText::Pause : ReplayText::Play, en);
    if (replay_.open) {
        const std::size_t laengde = replay_ends_[replay_.position];
        const Skildpadde her = skildpadde_efter(s_, s_.billede, laengde);
        // The cursor is drawn where the turtle stood then; the real turtle is put back at
        // once, so nothing of the drawing's state moves.
        const Skildpadde nu{s_.pos_x, s_.pos_y, s_.retning};
        s_.pos_x = her.x;
        s_.pos_y = her.y;
        s_.retning = her.retning;
        genopbygning_.opfrisk(s_, s_.billede, bitmap_, skaerm_, laengde);
        s_.pos_x = nu.x;
        s_.pos_y = nu.y;
        s_.retning = nu.retning;
    } else {
        genopbygning_.opfrisk(s_, aktiv_liste(s_), bitmap_, skaerm_);
    }
    port_.vis_replay(replay_);
    port_.vis_skaerm();
}

void TForm1::Replay_slider(int position)
{
    if (!replay_.open) return;
    replay_go(static_cast<std::size_t>(std::max(position, 0)), false);
}

void TForm1::Replay_back()
{
    if (!replay_.open) return;
    replay_go(replay_.position > 0 ? replay_.position - 1 : 0, false);
}

void TForm1::Replay_forward()
{
    if (!replay_.open) return;
    replay_go(replay_.position + 1, false);
}

void TForm1::Replay_play()
{
    if (!replay_.open) return;
    if (replay_.playing) {
        replay_go(replay_.position, false);
        return;
    }
    // Play at the last step starts the drawing over.
    replay_go(replay_.position >= replay_.steps ? 0 : replay_.position, replay_.steps > 0);
}

void TForm1::Replay_speed(int index)
{
    if (!replay_.open || index < 0 || index >= static_cast<int>(kReplaySpeeds.size())) return;
    replay_.speed = index;
    port_.vis_replay(replay_);
}

void TForm1::Replay_tick()
{
    if (!replay_.open || !replay_.playing) return;
    const std::size_t next = replay_.position + 1;
    replay_go(next, next < replay_.steps);
}

void TForm1::Replay_continue()
{
    if (!replay_.open) return;
    const std::size_t laengde = replay_ends_[replay_.position];
    // Undo step by step, so that Gentag brings the later steps back one at a time, each as
    // undo took it.
    while (s_.billede.size() > laengde) fortryd(s_);
    Replay_close();
}

void TForm1::Replay_close()
{
    if (!replay_.open) return;
    const int speed = replay_.speed;
    replay_ = ReplayView{};
    replay_.speed = speed;
    replay_ends_.clear();
    replay_controls(true);
    replay_show();
}

bool TForm1::Replay_key(unsigned key)
{
    if (!replay_.open) return false;
    switch (key) {
    case VK_LEFT: Replay_back(); return true;
    case VK_RIGHT: Replay_forward(); return true;
    case VK_HOME: replay_go(0, false); return true;
    case VK_END: replay_go(replay_.steps, false); return true;
    case VK_SPACE: Replay_play(); return true;
    case VK_ESCAPE: Replay_close(); return true;
    default: return false;
    }
}

std::string TForm1::replay_words() const
{
    const std::size_t laengde = replay_ends_[replay_.position];
    const std::size_t fra = replay_.position > 0 ? replay_ends_[replay_.position - 1] : 0;
    // The turtle as it stood then; the sentence needs nothing else of the drawing.
    State da;
    da.model = s_.model;
    da.afstand = s_.afstand;
    da.midt_x = s_.midt_x;
    da.midt_y = s_.midt_y;
    da.tekster[31] = s_.tekster[31];
    const Skildpadde her = skildpadde_efter(s_, s_.billede, laengde);
    da.pos_x = her.x;
    da.pos_y = her.y;
    da.retning = her.retning;
    return replay_.count + ": " + trin_ord(s_, s_.billede, fra, laengde) + ". " + skildpadde_tekst(da);
}

}  // namespace trelvo
