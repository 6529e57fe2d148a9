/*
 * Turns the turtle's state into one or two spoken sentences for a screen reader, in Danish or
 * English as the state asks. Places are measured in lattice steps from the start point and written
 * by a hand-made number formatter, so the output never depends on the locale. Headings are turned
 * from the program's angle into compass degrees, with a direction word on each multiple of 45.
 * Colours are named from the sixteen-entry table, or else by their red, green and blue bytes.
 * beskriv_tegneflade strings these parts together, adding the recorder and the fill pointer only
 * when they are active.
 */
#include "app/beskrivelse.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "app/egne_tekster.h"
#include "app/farvetabel.h"

namespace trelvo {

namespace {

// A Danish and an English word for the same thing; sig picks one of the two by the language flag.
struct Par {
    const char* dansk;
    const char* engelsk;
};

// Entry i names farvetabel[i], so this array must keep the table's order and length.
constexpr std::array<Par, kAntalFarver> kFarvenavne{{
    {"sort", "black"},
    {"mørkerød", "dark red"},
    {"grøn", "green"},
    {"oliven", "olive"},
    {"mørkeblå", "dark blue"},
    {"lilla", "purple"},
    {"blågrøn", "teal"},
    {"grå", "grey"},
    {"lysegrå", "light grey"},
    {"rød", "red"},
    {"lysegrøn", "lime"},
    {"gul", "yellow"},
    {"blå", "blue"},
    {"magenta", "magenta"},
    {"turkis", "aqua"},
    {"hvid", "white"},
}};

const char* sig(const Par& p, bool engelsk) { return engelsk ? p.engelsk : p.dansk; }

// Steps with at most two decimals, a decimal comma in Danish. Written by hand: the
// number must not follow the user's locale, and the browser build has the same rule.
std::string tal(double v, bool engelsk)
{
    // NaN and infinities have no digits to show, so they are spoken as a question mark.
    if (!std::isfinite(v)) return "?";
    // The sign is dropped because callers already say the side. For example, -2.5 gives 250
    // hundredths, which is written as "2,5".
    const double hundrededele = std::round(std::fabs(v) * 100.0);
    // This keeps the value inside the int64 range before the cast that follows.
    if (hundrededele > 1e15) return "?";
    const auto h = static_cast<std::int64_t>(hundrededele);
    std::string t = std::to_string(h / 100);
    // For 1.05 the remainder is 5, giving "1,05". For 2.5 the remainder is 50 and the trailing
    // zero is left off, giving "2,5". A whole number gets no separator at all.
    if (const auto rest = h % 100; rest != 0) {
        t += engelsk ? '.' : ',';
        t += static_cast<char>('0' + rest / 10);
        if (rest % 10 != 0) t += static_cast<char>('0' + rest % 10);
    }
    return t;
}

std::string antal_trin(double v, bool engelsk)
{
    const std::string t = tal(v, engelsk);
    // English uses the singular only when the written text is exactly "1", so a value of 1.004
    // also reads "1 step".
    if (engelsk) return t + (t == "1" ? " step" : " steps");
    return t + " trin";
}

}  // namespace

// "2 trin til højre og 3 trin op fra start" / "on the start point".
std::string sted(const State& s, double x, double y, bool engelsk)
{
    // Guards against a zero or negative lattice spacing, which would make the division fail.
    const double a = s.afstand > 0 ? s.afstand : 1;
    double hoejre = (x - s.midt_x) / a;
    // Screen y grows downward, so "up" is the start point's y minus the point's y.
    double op = (s.midt_y - y) / a;
    // A value that rounds to nothing is no step at all, and has no side.
    if (std::fabs(hoejre) < 0.005) hoejre = 0;
    if (std::fabs(op) < 0.005) op = 0;
    if (hoejre == 0 && op == 0) return engelsk ? "on the start point" : "på startpunktet";
    std::string t;
    if (hoejre != 0)
        t += antal_trin(hoejre, engelsk) +
             (hoejre > 0 ? (engelsk ? " right" : " til højre") : (engelsk ? " left" : " til venstre"));
    if (op != 0) {
        if (!t.empty()) t += engelsk ? " and " : " og ";
        t += antal_trin(op, engelsk) + (op > 0 ? (engelsk ? " up" : " op") : (engelsk ? " down" : " ned"));
    }
    return t + (engelsk ? " from the start" : " fra start");
}

std::string retning(double grader, bool engelsk)
{
    if (!std::isfinite(grader)) return "?";
    // The program's 0 points right and -90 up; a pupil's compass has 0 up and turns right.
    double kompas = std::fmod(grader + 90.0, 360.0);
    if (kompas < 0) kompas += 360.0;
    // If the value rounds up to 360, it wraps back to 0.
    long hele = std::lround(kompas) % 360;
    std::string t = std::to_string(hele) + (engelsk ? " degrees" : " grader");
    static constexpr std::array<Par, 8> kVerdenshjoerner{{
        {"op", "up"},
        {"op mod højre", "up and right"},
        {"mod højre", "right"},
        {"ned mod højre", "down and right"},
        {"ned", "down"},
        {"ned mod venstre", "down and left"},
        {"mod venstre", "left"},
        {"op mod venstre", "up and left"},
    }};
    // A direction word is added only when kompas itself is a whole multiple of 45. So 90 gives
    // "(right)", while 89.6 is only rounded to "90 degrees" and gets no word.
    if (std::fabs(kompas - static_cast<double>(hele)) < 1e-6 && hele % 45 == 0)
        t += std::string(" (") + sig(kVerdenshjoerner[static_cast<std::size_t>(hele / 45)], engelsk) + ")";
    return t;
}

namespace {

// Markers around a played-back block are bookkeeping, not something the pupil did.
std::size_t handlinger(const Liste& liste)
{
    std::size_t n = 0;
    for (const handling& h : liste)
        if (h.art != spil_start && h.art != spil_slut) ++n;
    return n;
}

std::string antal(std::size_t n, bool engelsk)
{
    if (engelsk) return std::to_string(n) + (n == 1 ? " action" : " actions");
    return std::to_string(n) + (n == 1 ? " handling" : " handlinger");
}

}  // namespace

std::string farvenavn(raster::Colour farve, bool engelsk)
{
    // Only the low 24 bits are compared, so any bits above the colour do not block a match.
    for (int i = 0; i < kAntalFarver; ++i)
        if (farvetabel[static_cast<std::size_t>(i)] == (farve & 0xFFFFFF))
            return sig(kFarvenavne[static_cast<std::size_t>(i)], engelsk);
    char t[48];
    // The red value is taken from the lowest byte and blue from the third byte. The commas in this
    // form are what i_farvetabellen looks for to tell it apart from a table name.
    std::snprintf(t, sizeof t, engelsk ? "red %u, green %u, blue %u" : "rød %u, grøn %u, blå %u",
                  farve & 0xFFu, (farve >> 8) & 0xFFu, (farve >> 16) & 0xFFu);
    return t;
}

std::string beskriv_tegneflade(const State& s, std::optional<Punkt> fyldmarkoer)
{
    // Every part below takes its language from this single flag.
    const bool en = engelsk(s);
    std::string t;
    t += en ? "The turtle is " : "Skildpadden står ";
    t += sted(s, s.pos_x, s.pos_y, en);
    t += en ? ", heading " : ", retning ";
    t += retning(s.retning, en);
    t += s.kravl ? (en ? ", pen down" : ", pennen nede") : (en ? ", pen up" : ", pennen oppe");
    t += en ? ", line colour " : ", stregfarve ";
    t += farvenavn(s.stregfarve, en);
    t += ", ";
    t += antal(handlinger(s.billede), en);
    t += en ? " in the picture." : " i billedet.";
    // The recording count is added only while the recorder runs.
    if (s.optager) {
        t += en ? " Recording: " : " Optager: ";
        t += antal(handlinger(s.optagelse), en);
        t += en ? " in the recording." : " i optagelsen.";
    }
    // The fill pointer is passed in as a pixel point and spoken in the same step units as the
    // turtle.
    if (fyldmarkoer) {
        t += en ? " The fill pointer is " : " Fyldmarkøren står ";
        t += sted(s, fyldmarkoer->x, fyldmarkoer->y, en);
        t += en ? "; Enter fills with " : "; Enter fylder med ";
        t += farvenavn(s.fyldfarve, en);
        t += en ? ", Escape leaves." : ", Escape afslutter.";
    }
    return t;
}

}  // namespace trelvo
