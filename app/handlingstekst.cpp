/*
 * Builds the sentences spoken after turtle actions and window commands, all from State and
 * handling fields in the language engelsk(s) picks. beskriv_handling gives a lower-case clause for
 * one action. The efter_* functions put such a clause, or a fixed phrase, in front of
 * skildpadde_tekst, which describes the turtle's current place and heading. They read s as it is
 * when called, so the caller must call them after the action has changed the state.
 */
#include "app/handlingstekst.h"

#include <cmath>

#include "app/beskrivelse.h"
#include "app/billedbeskrivelse.h"
#include "app/egne_tekster.h"
#include "turtle/moves.h"

namespace trelvo {

namespace {

// The sentences begin with a plain ASCII letter in both languages.
std::string stort(std::string t)
{
    // A first byte that is not a lower-case ASCII letter is left as it is.
    if (!t.empty() && t[0] >= 'a' && t[0] <= 'z') t[0] = static_cast<char>(t[0] - 'a' + 'A');
    return t;
}

// The spil_start and spil_slut markers that frame a played recording are not counted; each bool
// adds 0 or 1.
std::size_t handlinger(const Liste& liste)
{
    std::size_t n = 0;
    for (const handling& h : liste) n += h.art != spil_start && h.art != spil_slut;
    return n;
}

std::string antal_handlinger(std::size_t n, bool en)
{
    // The singular is used only for exactly 1, so 0 takes the plural.
    if (en) return std::to_string(n) + (n == 1 ? " action" : " actions");
    return std::to_string(n) + (n == 1 ? " handling" : " handlinger");
}

std::string grader(double g, bool en)
{
    // The sign is dropped because the caller's left or right word carries it: -90 gives "90
    // degrees". NaN, infinite or huge values give 0, which keeps lround in range.
    const long hele = std::isfinite(g) && std::fabs(g) < 1e9 ? std::lround(std::fabs(g)) : 0;
    return std::to_string(hele) + (en ? " degrees" : " grader");
}

}  // namespace

std::string skildpadde_tekst(const State& s)
{
    const bool en = engelsk(s);
    return (en ? "The turtle is " : "Skildpadden står ") + sted(s, s.pos_x, s.pos_y, en) +
           (en ? ", heading " : ", retning ") + retning(s.retning, en) + ".";
}

std::string beskriv_handling(const State& s, const handling& h)
{
    const bool en = engelsk(s);
    switch (h.art) {
    case trin: {
        // A step back goes against the heading it was taken with.
        const double t = radianer(h.retning_foer);
        // The dot product of the step's displacement with the heading's unit vector. With heading
        // 0 (cos 1, sin 0) and dx = -1 it is -1, so the step reads as back. A zero-length step
        // counts as forward.
        const bool frem_ad = (h.x2 - h.x1) * std::cos(t) + (h.y2 - h.y1) * std::sin(t) >= 0;
        std::string r = en ? (frem_ad ? "a step forward" : "a step back") : (frem_ad ? "et trin frem" : "et trin tilbage");
        if (h.streg)
            r += ", " + farvenavn(h.farve, en) + (en ? " line" : " streg");
        else
            r += en ? ", pen up" : ", pennen oppe";
        return r;
    }
    case drej: {
        const double d = h.retning_efter - h.retning_foer;
        // A negative change in heading reads as left; zero or positive reads as right.
        if (en) return std::string(d < 0 ? "a turn left" : "a turn right") + " by " + grader(d, en);
        return std::string(d < 0 ? "en drejning til venstre" : "en drejning til højre") + " på " + grader(d, en);
    }
    case hop: {
        // The start point is a place of its own, not "a jump to on the start point".
        std::string hvor = sted(s, h.x2, h.y2, en);
        const std::string paa = en ? "on " : "på ";
        // Strips the leading "on "/"på " that sted puts before the start point, giving "a jump to
        // the start point".
        if (hvor == paa + (en ? "the start point" : "startpunktet")) hvor.erase(0, paa.size());
        return (en ? "a jump to " : "et hop til ") + hvor;
    }
    case fyld:
        return (en ? "a fill with " : "en udfyldning med ") + farvenavn(h.farve, en);
    case spil_start:
        return en ? "the start of a played recording" : "starten på en afspillet optagelse";
    case spil_slut:
        return en ? "the end of a played recording" : "slutningen på en afspillet optagelse";
    default:
        // The raw kind number is spoken so an unexpected action is still announced.
        return (en ? "an action of unknown kind " : "en handling af ukendt art ") + std::to_string(h.art);
    }
}

std::string efter_handling(const State& s, const handling& h)
{
    return stort(beskriv_handling(s, h)) + ". " + skildpadde_tekst(s);
}

std::string efter_fyld(const State& s, const handling& h, bool aendrede, bool naar_kanten)
{
    const bool en = engelsk(s);
    const std::string farve = farvenavn(h.farve, en);
    // An unchanged region is reported first, before any search for the figure.
    if (!aendrede)
        return en ? "Nothing changed: the region is already " + farve + "."
                  : "Intet ændret: området er allerede " + farve + ".";
    const std::vector<Sti> alle = stier(s, aktiv_liste(s));
    // The fill's seed point (x1, y1) is tested against the paths of the active list. The first
    // path found that encloses it names the figure.
    if (const auto i = omsluttende_sti(s, alle, h.x1, h.y1)) {
        const std::string figur = figurnavn(s, alle[*i], en);
        std::string t = (en ? "Filled with " : "Fyldt med ") + farve + (en ? " inside " : " inden i ");
        if (figur.empty())
            t += (en ? "path " : "sti ") + std::to_string(*i + 1);
        else
            t += figur;
        return t + ".";
    }
    if (!naar_kanten)
        return en ? "Filled a region closed by several lines with " + farve + "."
                  : "Fyldt et område lukket af flere streger med " + farve + ".";
    return en ? "Filled with " + farve + " outside every figure: the fill ran into the whole picture."
              : "Fyldt med " + farve + " uden for alle figurer: udfyldningen løb ud i hele billedet.";
}

std::string efter_fyldmarkoer(const State& s, std::optional<std::pair<int, int>> punkt)
{
    const bool en = engelsk(s);
    // No point means fill mode has ended; otherwise the sentence names the point's place and the
    // current fill colour.
    if (!punkt) return en ? "Fill pointer gone; the arrows move the turtle." : "Fyldmarkøren er væk; pilene flytter skildpadden.";
    return (en ? "Fill pointer " : "Fyldmarkør ") + sted(s, punkt->first, punkt->second, en) +
           (en ? "; Enter fills with " : "; Enter fylder med ") + farvenavn(s.fyldfarve, en) + ".";
}

std::string efter_fortryd(const State& s, std::optional<std::uint8_t> taget)
{
    const bool en = engelsk(s);
    if (!taget) return en ? "Nothing to undo." : "Der er intet at fortryde.";
    const char* hvad = nullptr;
    // spil_slut stands for the whole played recording being undone at once; unknown kinds get the
    // generic wording.
    switch (*taget) {
    case trin: hvad = en ? "the last step" : "det sidste trin"; break;
    case drej: hvad = en ? "the last turn" : "den sidste drejning"; break;
    case hop: hvad = en ? "the jump" : "hoppet"; break;
    case fyld: hvad = en ? "the fill" : "udfyldningen"; break;
    case spil_slut: hvad = en ? "the played recording" : "den afspillede optagelse"; break;
    default: hvad = en ? "the last action" : "den sidste handling"; break;
    }
    return (en ? "Undone: " : "Fortrudt: ") + std::string(hvad) + ". " + skildpadde_tekst(s);
}

std::string efter(const State& s, Besked b)
{
    const bool en = engelsk(s);
    switch (b) {
    case Besked::Renset:
        return (en ? "The picture is cleared. " : "Tegningen er slettet. ") + skildpadde_tekst(s);
    case Besked::FinhedGrov:
        return (en ? "Coarse lattice: the picture is drawn twice as large. "
                   : "Groft gitter: tegningen vises dobbelt så stor. ") + skildpadde_tekst(s);
    case Besked::FinhedFin:
        return (en ? "Fine lattice: the picture is drawn half as large. "
                   : "Fint gitter: tegningen vises halvt så stor. ") + skildpadde_tekst(s);
    case Besked::OptagelseStartet:
        return (en ? "Recording started; the turtle starts from the middle. "
                   : "Optagelsen er startet; skildpadden begynder i midten. ") + skildpadde_tekst(s);
    case Besked::OptagelseStoppet:
        // Counts the recording in s, so the caller must have finished updating it.
        return (en ? "Recording stopped with " : "Optagelsen er stoppet med ") +
               antal_handlinger(handlinger(s.optagelse), en) + ". " + skildpadde_tekst(s);
    case Besked::OptagelseSlettet:
        return en ? "The recording is deleted." : "Optagelsen er slettet.";
    case Besked::OptagelseTom:
        return en ? "The recording is empty: there is nothing to play." : "Optagelsen er tom: der er intet at afspille.";
    case Besked::Afspillet:
        return (en ? "Played the recording, " : "Optagelsen er afspillet, ") +
               antal_handlinger(handlinger(s.optagelse), en) + ". " + skildpadde_tekst(s);
    case Besked::Udskrevet:
        return en ? "The picture is sent to the printer." : "Tegningen er sendt til printeren.";
    }
    // Reached only by a Besked value outside its enumerators.
    return {};
}

std::string efter_gitter(const State& s, const std::string& modelnavn)
{
    const bool en = engelsk(s);
    return (en ? "Lattice: " : "Gitter: ") + modelnavn + (en ? ". The picture is cleared. " : ". Tegningen er slettet. ") +
           skildpadde_tekst(s);
}

std::string efter_hent(const State& s, bool billede, const std::string& navn, const std::string& mappe)
{
    const bool en = engelsk(s);
    // A loaded picture also gets the turtle's place; a loaded recording does not, and only its
    // action count is given.
    const Liste& liste = billede ? s.billede : s.optagelse;
    std::string t = billede ? (en ? "Loaded the picture " : "Hentet tegningen ")
                            : (en ? "Loaded the recording " : "Hentet optagelsen ");
    t += navn;
    t += en ? " from " : " fra ";
    t += mappe;
    t += ", ";
    t += antal_handlinger(handlinger(liste), en);
    t += ".";
    if (billede) {
        t += ' ';
        t += skildpadde_tekst(s);
    }
    return t;
}

std::string efter_gem(const State& s, bool billede, const std::string& navn, const std::string& mappe)
{
    const bool en = engelsk(s);
    std::string t = billede ? (en ? "Saved the picture as " : "Gemt tegningen som ")
                            : (en ? "Saved the recording as " : "Gemt optagelsen som ");
    // Unlike efter_hent, no action count or turtle sentence is added.
    return t + navn + (en ? " in " : " i ") + mappe + ".";
}

}  // namespace trelvo
