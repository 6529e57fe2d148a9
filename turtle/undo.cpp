#include "turtle/undo.h"

namespace trelvo {

namespace {

// The heading a drawing starts with; undoing the very first step or turn returns to it.
constexpr double kStartRetning = -90.0;

// The turtle as it stands once h, the last action, is taken off; eneste when nothing is
// left before it.
void tilbage(Skildpadde& t, const handling& h, bool eneste)
{
    if (!eneste) {
        if (h.art == trin || h.art == drej || h.art == hop) t = {h.x1, h.y1, h.retning_foer};
        return;
    }
    // With nothing left before it, the list is back at its beginning, and so is the
    // heading of a step or a turn; a jump, though, was made from wherever the turtle
    // stood and only gives its place back.
    switch (h.art) {
    case trin: t = {h.x1, h.y1, kStartRetning}; break;
    case hop:
        t.x = h.x1;
        t.y = h.y1;
        break;
    case drej: t.retning = kStartRetning; break;
    default: break;
    }
}

Fortrudt& fortrudt_for(State& s) { return s.optager ? s.gentag_optagelse : s.gentag_billede; }
const Fortrudt& fortrudt_for(const State& s) { return s.optager ? s.gentag_optagelse : s.gentag_billede; }

}  // namespace

void fjern_sidste(State& s, Liste& liste)
{
    if (liste.empty()) return;
    Skildpadde t{s.pos_x, s.pos_y, s.retning};
    tilbage(t, liste.back(), liste.size() == 1);
    liste.pop_back();
    s.pos_x = t.x;
    s.pos_y = t.y;
    s.retning = t.retning;
}

std::size_t trin_laengde(const Liste& liste, std::size_t n)
{
    if (n == 0) return 0;
    if (liste[n - 1].art != spil_slut) return 1;
    for (std::size_t i = n - 1; i-- > 0;)
        if (liste[i].art == spil_start) return n - i;
    return n;
}

std::vector<std::size_t> trin_ender(const Liste& liste)
{
    // Steps are found from the end, as undo finds them: a block is known by its end.
    std::vector<std::size_t> ender{liste.size()};
    for (std::size_t n = liste.size(); n > 0;) {
        n -= trin_laengde(liste, n);
        ender.push_back(n);
    }
    return {ender.rbegin(), ender.rend()};
}

void fortryd(State& s)
{
    Liste& liste = aktiv_liste(s);
    if (liste.empty()) return;
    Fortrudt& f = fortrudt_for(s);
    if (f.efter != liste.size()) glem(f);
    // A recording is undone one action at a time, markers included.
    const std::size_t k = s.optager ? 1 : trin_laengde(liste, liste.size());
    for (std::size_t i = 0; i < k; ++i) {
        f.handlinger.push_back(liste.back());
        fjern_sidste(s, liste);
    }
    f.trin.push_back(k);
    f.efter = liste.size();
}

bool kan_gentage(const State& s)
{
    const Fortrudt& f = fortrudt_for(s);
    return !f.trin.empty() && f.efter == aktiv_liste(s).size();
}

bool gentag(State& s)
{
    Fortrudt& f = fortrudt_for(s);
    if (!kan_gentage(s)) {
        glem(f);
        return false;
    }
    Liste& liste = aktiv_liste(s);
    const std::size_t k = f.trin.back();
    f.trin.pop_back();
    for (std::size_t i = 0; i < k; ++i) {
        const handling h = f.handlinger.back();
        f.handlinger.pop_back();
        liste.push_back(h);
        // A played block's end marker holds where the block left the turtle; fills and
        // the other markers never moved it.
        if (h.art == trin || h.art == drej || h.art == hop || h.art == spil_slut) {
            s.pos_x = h.x2;
            s.pos_y = h.y2;
            s.retning = h.retning_efter;
        }
    }
    f.efter = liste.size();
    return true;
}

void glem_gentag(State& s)
{
    glem(s.gentag_billede);
    glem(s.gentag_optagelse);
}

Skildpadde skildpadde_efter(const State& s, const Liste& liste, std::size_t laengde)
{
    Skildpadde t{s.pos_x, s.pos_y, s.retning};
    for (std::size_t n = liste.size(); n > laengde; --n) tilbage(t, liste[n - 1], n == 1);
    return t;
}

}  // namespace trelvo
