#include "render/picture_area.h"

#include <algorithm>
#include <cmath>

#include "render/redraw.h"
#include "turtle/state.h"

namespace trelvo {

namespace {

struct Span {
    double low = 0, high = 0;
    bool any = false;
    void add(double v)
    {
        // A coordinate that is no number cannot widen anything; the canvas clips what it
        // draws there anyway.
        if (!std::isfinite(v)) return;
        if (!any) low = high = v;
        low = std::min(low, v);
        high = std::max(high, v);
        any = true;
    }
};

// One side's extent in whole pixels: [first, first + size) with the centre inside.
void side(const Span& span, int margin, int smallest, int largest, int& size, int& centre)
{
    double low = span.any ? span.low : 0.0;
    double high = span.any ? span.high : 0.0;
    low = std::min(low, 0.0 - smallest / 2.0);
    high = std::max(high, smallest / 2.0);
    const double first = std::floor(low) - margin;
    const double last = std::ceil(high) + margin;
    if (last - first + 1 > largest) {
        // As the window's drawing area shows it: centred, the centre made even.
        size = largest;
        centre = (largest / 2) & ~1;
        return;
    }
    size = static_cast<int>(last - first) + 1;
    centre = static_cast<int>(-first);
}

}  // namespace

PictureArea picture_area(const Liste& relative, std::int32_t afstand, int largest_width, int largest_height)
{
    Span x, y;
    for (const handling& h : relative) {
        if (h.art == trin && h.streg) {
            x.add(h.x1), x.add(h.x2);
            y.add(h.y1), y.add(h.y2);
        } else if (h.art == fyld) {
            x.add(h.x1);
            y.add(h.y1);
        }
    }
    const int a = std::clamp(afstand, 1, 1000);
    PictureArea area;
    side(x, 2 * a, 8 * a, std::max(largest_width, 1), area.width, area.midt_x);
    side(y, 2 * a, 6 * a, std::max(largest_height, 1), area.height, area.midt_y);
    return area;
}

raster::Canvas draw_picture(std::int32_t model, std::int32_t afstand, const Liste& relative,
                            const PictureArea& area)
{
    raster::Canvas canvas(std::max(area.width, 1), std::max(area.height, 1));
    blank(canvas, canvas.width(), canvas.height());

    State s;
    s.model = model;
    s.afstand = afstand;
    s.midt_x = area.midt_x;
    s.midt_y = area.midt_y;
    // The lattice spreads as far each way from the centre as the farther edge lies, so an
    // area off centre is dotted to every edge; dots beyond the canvas are skipped.
    s.tegne_bredde = 2 * std::max(area.midt_x, canvas.width() - area.midt_x) + 2 * std::max(afstand, 1);
    s.tegne_hoejde = 2 * std::max(area.midt_y, canvas.height() - area.midt_y) + 2 * std::max(afstand, 1);

    Liste moved(relative);
    for (handling& h : moved) {
        h.x1 += area.midt_x, h.x2 += area.midt_x;
        h.y1 += area.midt_y, h.y2 += area.midt_y;
    }
    gentegn(s, moved, canvas);
    return canvas;
}

}  // namespace trelvo
