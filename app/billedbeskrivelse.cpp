/*
 * Rebuilds the picture's drawn lines as paths on whole lattice points and describes them in words.
 * stier walks the action list, joins pen-down steps that continue one another in one colour, and
 * merges repeated equal steps into runs. When a path is closed, it also records twice its signed
 * area. figurnavn checks side lengths and angles with integer dot and cross products, weighting
 * columns by 3 on the isometric lattice so that lengths compare correctly. omsluttende_sti finds,
 * by ray casting, which closed path encloses a fill. beskriv_billedet joins the counts, each path,
 * each fill and the turtle into one text.
 */
#include "app/billedbeskrivelse.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/beskrivelse.h"
#include "app/egne_tekster.h"
#include "app/handlingstekst.h"

namespace trelvo {

namespace {

// Model 3 is the isometric lattice, which changes both unit sizes and the weight used in prik.
bool isometrisk(const State& s) { return s.model == 3; }

// Pixels per lattice unit across and up (see Gitterpunkt).
double enhed_p(const State& s)
{
    // On the isometric lattice a step of length a at 30 degrees moves sqrt(3)*a/2 across and a/2
    // up. That is exactly one column and one half row, so it lands on the point (1, 1).
    const double a = s.afstand > 0 ? s.afstand : 1;
    return isometrisk(s) ? std::sqrt(3.0) * a / 2 : a;
}

double enhed_q(const State& s)
{
    const double a = s.afstand > 0 ? s.afstand : 1;
    return isometrisk(s) ? a / 2 : a;
}

// Points far beyond any drawing area (a file may hold them) have no lattice point worth
// naming, and would overflow the sums below.
constexpr double kFjernest = 1e9;

// Pixel positions are rounded to the nearest lattice point. The result is empty when the point is
// not finite or lies too far away to name.
std::optional<Gitterpunkt> gitterpunkt(const State& s, double x, double y)
{
    const double p = (x - s.midt_x) / enhed_p(s);
    const double q = (s.midt_y - y) / enhed_q(s);
    if (!std::isfinite(p) || !std::isfinite(q) || std::fabs(p) > kFjernest || std::fabs(q) > kFjernest)
        return std::nullopt;
    return Gitterpunkt{std::llround(p), std::llround(q)};
}

// Lengths and angles in lattice units: a column of the isometric lattice is sqrt(3) half
// rows wide, so its squares weigh three times as much. Whole numbers throughout.
long long vaegt_p(const State& s) { return isometrisk(s) ? 3 : 1; }

// Weighted dot product. On the isometric lattice both (0, 2) and (1, 1) give 4, so a vertical step
// and a slanted step count as equally long.
long long prik(const State& s, Gitterpunkt v, Gitterpunkt w) { return vaegt_p(s) * v.p * w.p + v.q * w.q; }

// The sign gives the turn direction from v to w, and zero means the two are parallel. Weights are
// not needed, because only the sign is used.
long long kryds(Gitterpunkt v, Gitterpunkt w) { return v.p * w.q - v.q * w.p; }

Gitterpunkt gange(Gitterpunkt v, long long n) { return {v.p * n, v.q * n}; }

// Closes the open path, if there is one, and moves it into alle. It sums cross products over the
// corners (the shoelace formula). For right 2, up 2, left 2, down 2 from (0, 0), the sum is
// 0+4+4+0 = 8, twice the area of 4, and positive for counter-clockwise.
void afslut(std::vector<Sti>& alle, std::optional<Sti>& sti)
{
    if (!sti) return;
    Gitterpunkt slut = sti->start;
    long long areal = 0;
    for (const Straekning& st : sti->straekninger) {
        const Gitterpunkt naeste{slut.p + st.skridt.p * st.antal, slut.q + st.skridt.q * st.antal};
        areal += slut.p * naeste.q - naeste.p * slut.q;
        slut = naeste;
    }
    // Back and forth along one line ends where it began but encloses nothing.
    sti->lukket = slut == sti->start && areal != 0;
    sti->dobbelt_areal = sti->lukket ? areal : 0;
    alle.push_back(std::move(*sti));
    // Resetting means the next drawn step starts a fresh path.
    sti.reset();
}

struct Ord {
    const char* dansk;
    const char* engelsk;
};

const char* sig(Ord o, bool engelsk) { return engelsk ? o.engelsk : o.dansk; }

std::string retningsord(Gitterpunkt v, bool en)
{
    const Ord op{"op", "up"}, ned{"ned", "down"}, hoejre{"højre", "right"}, venstre{"venstre", "left"};
    // Straight moves get a single word. A slanted isometric step such as (1, 1) reads "up and
    // right".
    if (v.p == 0) return sig(v.q > 0 ? op : ned, en);
    if (v.q == 0) return sig(v.p > 0 ? hoejre : venstre, en);
    return std::string(sig(v.q > 0 ? op : ned, en)) + (en ? " and " : " mod ") + sig(v.p > 0 ? hoejre : venstre, en);
}

std::string trin_tekst(long long n, bool en)
{
    if (en) return std::to_string(n) + (n == 1 ? " step" : " steps");
    return std::to_string(n) + " trin";
}

// "2, 3 and 4" / "2, 3 og 4".
std::string opremsning(const std::vector<long long>& tal, bool en)
{
    std::string t;
    for (std::size_t i = 0; i < tal.size(); ++i) {
        // A single number is written alone, and an empty list gives an empty string.
        if (i > 0) t += i + 1 == tal.size() ? (en ? " and " : " og ") : ", ";
        t += std::to_string(tal[i]);
    }
    return t;
}

bool i_farvetabellen(raster::Colour farve, bool en)
{
    // A colour of the grids has a name; any other is told by its values, which read
    // badly as an adjective.
    return farvenavn(farve, en).find(',') == std::string::npos;
}

std::string antal_tekst(std::size_t n, Ord ental, Ord flertal, bool en)
{
    // Singular is used only for exactly one.
    return std::to_string(n) + " " + sig(n == 1 ? ental : flertal, en);
}

}  // namespace

std::vector<Sti> stier(const State& s, const Liste& liste)
{
    std::vector<Sti> alle;
    std::optional<Sti> sti;
    // The lattice end of the last step added, used to check whether the next step continues the
    // path.
    Gitterpunkt slut;
    for (const handling& h : liste) {
        // A jump always ends the current path.
        if (h.art == hop) {
            afslut(alle, sti);
            continue;
        }
        // Turns, fills and other actions neither add to a path nor break it.
        if (h.art != trin) continue;
        const auto fra = gitterpunkt(s, h.x1, h.y1);
        const auto til = gitterpunkt(s, h.x2, h.y2);
        // A pen-up step, or one whose end points cannot be placed, ends the path.
        if (!h.streg || !fra || !til) {
            afslut(alle, sti);
            continue;
        }
        const Gitterpunkt skridt{til->p - fra->p, til->q - fra->q};
        // A step that rounds to no movement is skipped and keeps the path intact.
        if (skridt == Gitterpunkt{}) continue;
        // A new colour, or a step that starts somewhere other than where the last one ended,
        // closes the old path first.
        if (sti && (sti->farve != h.farve || !(slut == *fra))) afslut(alle, sti);
        if (!sti) {
            sti.emplace();
            sti->farve = h.farve;
            sti->start = *fra;
        }
        // Repeating the same step lengthens the current run, so two steps of (1, 0) become one run
        // with count 2.
        if (!sti->straekninger.empty() && sti->straekninger.back().skridt == skridt)
            ++sti->straekninger.back().antal;
        else
            sti->straekninger.push_back({skridt, 1});
        ++sti->trin;
        slut = *til;
    }
    afslut(alle, sti);
    return alle;
}

std::optional<std::size_t> omsluttende_sti(const State& s, const std::vector<Sti>& alle, double x, double y)
{
    // The point is kept in fractional lattice units, so a fill inside a square lies strictly
    // between corners.
    const double px = (x - s.midt_x) / enhed_p(s);
    const double py = (s.midt_y - y) / enhed_q(s);
    std::optional<std::size_t> bedste;
    for (std::size_t i = 0; i < alle.size(); ++i) {
        const Sti& sti = alle[i];
        if (!sti.lukket) continue;
        // Even-odd rule along a ray to the right, over the path's corners.
        bool inde = false;
        Gitterpunkt a = sti.start;
        for (const Straekning& st : sti.straekninger) {
            const Gitterpunkt b{a.p + st.skridt.p * st.antal, a.q + st.skridt.q * st.antal};
            const double ay = static_cast<double>(a.q), by = static_cast<double>(b.q);
            // Half-open test: an edge counts only if exactly one end lies above py. This keeps a
            // corner at the ray's height from being counted twice.
            if ((ay > py) != (by > py)) {
                const double kx = static_cast<double>(a.p) + (py - ay) / (by - ay) * static_cast<double>(b.p - a.p);
                if (px < kx) inde = !inde;
            }
            a = b;
        }
        // When several paths enclose the point, the one with the smallest area wins, which is the
        // innermost. If two have equal area, the earlier path stays.
        if (inde && (!bedste || std::llabs(sti.dobbelt_areal) < std::llabs(alle[*bedste].dobbelt_areal)))
            bedste = i;
    }
    return bedste;
}

std::string figurnavn(const State& s, const Sti& sti, bool en)
{
    if (!sti.lukket) return {};
    // Works on a copy, so merging the two halves of a split side leaves the path itself unchanged.
    std::vector<Straekning> sider = sti.straekninger;
    // A figure begun in the middle of a side has that side in two pieces.
    if (sider.size() > 1 && sider.front().skridt == sider.back().skridt) {
        sider.front().antal += sider.back().antal;
        sider.pop_back();
    }
    const std::size_t n = sider.size();
    if (n != 3 && n != 4 && n != 6) return {};
    std::vector<Gitterpunkt> v;
    std::vector<long long> laengde2, antal;
    for (const Straekning& st : sider) {
        v.push_back(gange(st.skridt, st.antal));
        laengde2.push_back(prik(s, v.back(), v.back()));
        antal.push_back(st.antal);
    }
    // Every corner turns the same way, or the path crosses itself or doubles back.
    const long long foerste = kryds(v[n - 1], v[0]);
    for (std::size_t i = 0; i < n; ++i) {
        const long long k = kryds(v[i], v[(i + 1) % n]);
        if (k == 0 || (k > 0) != (foerste > 0)) return {};
    }
    // Lengths are compared as weighted squares, so the test is exact in integers.
    const bool lige_lange = std::all_of(laengde2.begin(), laengde2.end(), [&](long long l) { return l == laengde2[0]; });
    // With equal side lengths, equal dot products between neighbouring sides mean equal angles. A
    // zero dot product means a right angle.
    auto vinkel = [&](std::size_t i) { return prik(s, v[i], v[(i + 1) % n]); };
    bool lige_vinkler = true, rette_vinkler = true, en_ret = false;
    for (std::size_t i = 0; i < n; ++i) {
        lige_vinkler = lige_vinkler && vinkel(i) == vinkel(0);
        rette_vinkler = rette_vinkler && vinkel(i) == 0;
        en_ret = en_ret || vinkel(i) == 0;
    }
    const std::string side = en ? " with sides of " : " med sider på ";
    if (n == 3 && lige_lange)
        return (en ? "an equilateral triangle" : "en ligesidet trekant") + side + trin_tekst(antal[0], en);
    // The three step counts are listed in path order. Steps on the slanted side are counted like
    // any other.
    if (n == 3 && en_ret)
        return (en ? "a right triangle" : "en retvinklet trekant") + side + opremsning(antal, en) +
               (en ? " steps" : " trin");
    if (n == 4 && rette_vinkler && lige_lange)
        return (en ? "a square" : "et kvadrat") + side + trin_tekst(antal[0], en);
    // Only the first two sides are read, since a rectangle's opposite sides repeat them. Sides of
    // 2 and 3 read "3 by 2 steps".
    if (n == 4 && rette_vinkler)
        return (en ? "a rectangle of " : "et rektangel på ") + std::to_string(std::max(antal[0], antal[1])) +
               (en ? " by " : " gange ") + trin_tekst(std::min(antal[0], antal[1]), en);
    if (n == 6 && lige_lange && lige_vinkler)
        return (en ? "a regular hexagon" : "en regulær sekskant") + side + trin_tekst(antal[0], en);
    return {};
}

std::string beskriv_sti(const State& s, const Sti& sti, bool en)
{
    std::string t;
    // A table colour works as an adjective ("a red path"). A colour given by its values is phrased
    // as "a path in ...".
    if (i_farvetabellen(sti.farve, en))
        t = (en ? "a " : "en ") + farvenavn(sti.farve, en) + (en ? " path of " : " sti på ");
    else
        t = (en ? "a path in " : "en sti i ") + farvenavn(sti.farve, en) + (en ? " of " : " på ");
    t += trin_tekst(sti.trin, en) + ": ";
    for (std::size_t i = 0; i < sti.straekninger.size(); ++i) {
        if (i > 0) t += ", ";
        // Each run is spoken as its direction followed by its count, in drawing order.
        t += retningsord(sti.straekninger[i].skridt, en) + " " + std::to_string(sti.straekninger[i].antal);
    }
    if (sti.lukket) {
        t += en ? "; it closes" : "; den er lukket";
        // A closed path that fits none of the known figures is only said to close.
        if (const std::string figur = figurnavn(s, sti, en); !figur.empty()) t += ": " + figur;
    }
    return t;
}

std::string beskriv_billedet(const State& s)
{
    const bool en = engelsk(s);
    const Liste& liste = aktiv_liste(s);
    const std::vector<Sti> alle = stier(s, liste);
    std::size_t fyldninger = 0, afspilninger = 0;
    for (const handling& h : liste) {
        // Each comparison adds 0 or 1. A played block counts once, by its start marker.
        fyldninger += h.art == fyld;
        afspilninger += h.art == spil_start;
    }

    std::string t;
    // Played recordings alone, with no paths or fills, also count as having no lines.
    if (alle.empty() && fyldninger == 0) {
        if (s.optager)
            t = en ? "The recording has no lines yet." : "Optagelsen har ingen streger endnu.";
        else
            t = en ? "The picture has no lines yet." : "Billedet har ingen streger endnu.";
    } else {
        std::vector<std::string> dele;
        if (!alle.empty()) dele.push_back(antal_tekst(alle.size(), {"sti", "path"}, {"stier", "paths"}, en));
        if (fyldninger > 0)
            dele.push_back(antal_tekst(fyldninger, {"udfyldning", "fill"}, {"udfyldninger", "fills"}, en));
        if (afspilninger > 0)
            dele.push_back(antal_tekst(afspilninger, {"afspillet optagelse", "played recording"},
                                       {"afspillede optagelser", "played recordings"}, en));
        // The wording follows s.optager, and the parts are joined in the same way as opremsning.
        std::string hoved = s.optager ? (en ? "The recording has " : "Optagelsen har ")
                                      : (en ? "The picture has " : "Billedet har ");
        for (std::size_t i = 0; i < dele.size(); ++i) {
            if (i > 0) hoved += i + 1 == dele.size() ? (en ? " and " : " og ") : ", ";
            hoved += dele[i];
        }
        t += hoved;
        t += ".";
        for (std::size_t i = 0; i < alle.size(); ++i)
            t += (en ? " Path " : " Sti ") + std::to_string(i + 1) + ": " + beskriv_sti(s, alle[i], en) + ".";
        // Fills are numbered in list order. Each one is placed by its x1, y1 pixel among the
        // closed paths.
        std::size_t nr = 0;
        for (const handling& h : liste) {
            if (h.art != fyld) continue;
            t += (en ? " Fill " : " Udfyldning ") + std::to_string(++nr) + ": " + farvenavn(h.farve, en) + ", ";
            if (const auto i = omsluttende_sti(s, alle, h.x1, h.y1))
                t += (en ? "inside path " : "inden i sti ") + std::to_string(*i + 1) + ".";
            else
                t += en ? "outside every figure." : "uden for alle figurer.";
        }
    }
    // The turtle's own text is always appended after a space, even when the picture is empty.
    return t + " " + skildpadde_tekst(s);
}

}  // namespace trelvo
