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

void TForm1::Seetegningenblivetil1Click()
{
    if (may(Command::WatchDrawing)) aabn_replay(true);
}

void TForm1::aabn_replay(bool spil)
{
    if (!aktiveret_ || s_.optager || replay_.open) return;
    // The keyboard's fill pointer belongs to drawing.
    fyldmarkoer_.reset();
    replay_ends_ = trin_ender(shown().billede);
    replay_.open = true;
    replay_.steps = replay_ends_.size() - 1;
    update_controls();
    replay_go(0, spil && replay_.steps > 0, true);
}

int TForm1::replay_interval_ms() const
{
    return 1000 / kReplaySpeeds[static_cast<std::size_t>(replay_.speed)];
}

void TForm1::replay_go(std::size_t position, bool spil, bool aabner)
{
    // A picture opened to be watched: its name, said as it loaded, comes first.
    const std::string hentet = aabner && lige_hentet_ ? meddelelse_ + " " : std::string();
    const std::size_t ny = std::min(position, replay_.steps);
    const bool spillede = replay_.playing;
    replay_.position = ny;
    replay_.playing = spil;
    replay_show();
    // A whole step takes a screen reader some seconds to say, and the play shows several a
    // second: while it plays only the count is said, at most once a second of play, and the
    // whole step once it stops. The time is counted in ticks, so a slow machine that plays
    // slower is never talked over either.
    const bool en = engelsk(s_);
    if (spil && !spillede) {
        replay_stille_ms_ = 0;
        sig(hentet + replay_text(ReplayText::Playing, en) + ", " + replay_.count + ".");
    } else if (spil) {
        replay_stille_ms_ += replay_interval_ms();
        if (replay_stille_ms_ < 1000) return;
        replay_stille_ms_ = 0;
        sig(replay_.count);
    } else if (spillede) {
        sig(replay_text(ReplayText::Paused, en) + ". " + replay_words());
    } else {
        // Also a step that moves nothing, at either end: where the band stands is the answer.
        sig(hentet + replay_words());
    }
}

void TForm1::replay_show()
{
    const bool en = engelsk(s_);
    replay_.count = replay_count(replay_.position, replay_.steps, en);
    replay_.play = replay_text(replay_.playing ? ReplayText::Pause : ReplayText::Play, en);
    if (replay_.open) {
        State& v = shown();
        const std::size_t laengde = replay_ends_[replay_.position];
        const Skildpadde her = skildpadde_efter(v, v.billede, laengde);
        // The cursor is drawn where the turtle stood then; the real turtle is put back at
        // once, so nothing of the drawing's state moves.
        const Skildpadde nu{v.pos_x, v.pos_y, v.retning};
        v.pos_x = her.x;
        v.pos_y = her.y;
        v.retning = her.retning;
        genopbygning_.opfrisk(v, v.billede, bitmap_, skaerm_, laengde);
        v.pos_x = nu.x;
        v.pos_y = nu.y;
        v.retning = nu.retning;
    } else {
        genopbygning_.opfrisk(s_, aktiv_liste(s_), bitmap_, skaerm_);
    }
    port_.vis_replay(replay_);
    port_.vis_skaerm();
}

void TForm1::Replay_slider(int position)
{
    if (!replay_.open || !may(Command::ReplaySlider)) return;
    replay_go(static_cast<std::size_t>(std::max(position, 0)), false);
}

void TForm1::Replay_back()
{
    if (!replay_.open || !may(Command::ReplayBack)) return;
    replay_go(replay_.position > 0 ? replay_.position - 1 : 0, false);
}

void TForm1::Replay_forward()
{
    if (!replay_.open || !may(Command::ReplayForward)) return;
    replay_go(replay_.position + 1, false);
}

void TForm1::Replay_play()
{
    if (replay_.open && may(Command::ReplayPlay)) replay_toggle();
}

void TForm1::replay_toggle()
{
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
    if (!may(Command::ReplaySpeed)) return;
    replay_.speed = index;
    port_.vis_replay(replay_);
}

void TForm1::Replay_tick()
{
    if (!replay_.open || !replay_.playing || !may(Command::ReplayTick)) return;
    const std::size_t next = replay_.position + 1;
    replay_go(next, next < replay_.steps);
}

void TForm1::Replay_continue()
{
    if (!replay_.open || !may(Command::ReplayContinue)) return;
    // A picture being watched becomes the drawing only now, and only with the pupil's Yes
    // where the drawing holds work no file has.
    if (!adopt_view()) return;
    const std::size_t laengde = replay_ends_[replay_.position];
    // Undo step by step, so that Gentag brings the later steps back one at a time, each as
    // undo took it.
    while (s_.billede.size() > laengde) fortryd(s_);
    close_replay();
}

void TForm1::Replay_close()
{
    if (replay_.open && may(Command::ReplayClose)) close_replay();
}

void TForm1::close_replay()
{
    if (!replay_.open) return;
    const int speed = replay_.speed;
    replay_ = ReplayView{};
    replay_.speed = speed;
    replay_ends_.clear();
    // A picture only watched goes, and the drawing under it is shown again as it was.
    view_.reset();
    update_controls();
    replay_show();
    // The band had the keyboard; the next arrow must reach the turtle, not the control
    // that happens to follow the band.
    port_.focus_drawing_area();
}

bool TForm1::Replay_key(unsigned key)
{
    if (!replay_.open) return false;
    if (key == VK_UP || key == VK_DOWN) {
        // The turtle stays while the band is open; the pupil hears why nothing moved.
        sig(replay_text(ReplayText::KeyNotUsed, engelsk(s_)));
        return true;
    }
    // A key the band does not use is left to others, refused or not.
    if (key != VK_LEFT && key != VK_RIGHT && key != VK_HOME && key != VK_END && key != VK_SPACE && key != VK_ESCAPE)
        return false;
    if (!may(Command::ReplayKeys)) return true;
    switch (key) {
    case VK_LEFT: replay_go(replay_.position > 0 ? replay_.position - 1 : 0, false); return true;
    case VK_RIGHT: replay_go(replay_.position + 1, false); return true;
    case VK_HOME: replay_go(0, false); return true;
    case VK_END: replay_go(replay_.steps, false); return true;
    case VK_SPACE: replay_toggle(); return true;
    default: close_replay(); return true;
    }
}

std::string TForm1::replay_words() const
{
    const State& v = shown();
    const std::size_t laengde = replay_ends_[replay_.position];
    const std::size_t fra = replay_.position > 0 ? replay_ends_[replay_.position - 1] : 0;
    // The turtle as it stood then; the sentence needs nothing else of the drawing.
    State da;
    da.model = v.model;
    da.afstand = v.afstand;
    da.midt_x = v.midt_x;
    da.midt_y = v.midt_y;
    da.tekster[31] = v.tekster[31];
    const Skildpadde her = skildpadde_efter(v, v.billede, laengde);
    da.pos_x = her.x;
    da.pos_y = her.y;
    da.retning = her.retning;
    return replay_.count + ": " + trin_ord(v, v.billede, fra, laengde) + ". " + skildpadde_tekst(da);
}

}  // namespace trelvo
