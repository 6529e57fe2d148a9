#include "render/gitter.h"

#include <cmath>
#include <limits>

namespace trelvo {

namespace {

// A list may hold any finite coordinate a file can carry; doubling one near the largest
// double must not make it infinite, which no file could carry back.
double fordoblet(double v, double midt)
{
    const double r = (v - midt) * 2 + midt;
    return std::isfinite(r) ? r : std::copysign(std::numeric_limits<double>::max(), r);
}

template <typename F>
void flyt_punkter(Liste& liste, F flyt)
{
    for (handling& h : liste) {
        flyt(h.x1, h.y1);
        flyt(h.x2, h.y2);
    }
}

}  // namespace

void reguler_ned(const State& s, Liste& liste)
{
    const double mx = s.midt_x, my = s.midt_y;
    flyt_punkter(liste, [mx, my](double& x, double& y) {
        x = (x - mx) / 2 + mx;
        y = (y - my) / 2 + my;
    });
}

void reguler_op(const State& s, Liste& liste)
{
    const double mx = s.midt_x, my = s.midt_y;
    flyt_punkter(liste, [mx, my](double& x, double& y) {
        x = fordoblet(x, mx);
        y = fordoblet(y, my);
    });
}

void vaelg_finhed(State& s, int valgt)
{
    // Compared with the current spacing, not with the previous selection: a loader that
    // has already set the spacing from a file and then selects the matching item must
    // not rescale again.
    if (valgt == 0) {
        if (s.afstand == 12) {
            reguler_op(s, s.billede);
            reguler_op(s, s.optagelse);
            s.pos_x = fordoblet(s.pos_x, s.midt_x);
            s.pos_y = fordoblet(s.pos_y, s.midt_y);
        }
        s.afstand = 24;
    } else if (valgt == 1) {
        if (s.afstand == 24) {
            reguler_ned(s, s.billede);
            reguler_ned(s, s.optagelse);
            s.pos_x = (s.pos_x - s.midt_x) / 2 + s.midt_x;
            s.pos_y = (s.pos_y - s.midt_y) / 2 + s.midt_y;
        }
        s.afstand = 12;
    }
}

}  // namespace trelvo
