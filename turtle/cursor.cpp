#include <cmath>
#include <cstdint>

#include "turtle/moves.h"

namespace trelvo {

namespace {

struct Punkt {
    int x, y;
};

// Red in the program's 0x00BBGGRR colours.
constexpr raster::Colour kRoed = 0x0000FF;

}  // namespace

void tegn_markoer(const State& s, raster::Canvas& canvas)
{
    const double theta = radianer(s.retning - 90.0);
    const double c = std::cos(theta);
    const double sn = std::sin(theta);
    const double m = s.markoer_stoerrelse;
    // Corners in the cursor's own frame, y up; the screen's y runs down.
    auto hjoerne = [&](double a, double b) {
        return Punkt{raster::nearest(c * a + sn * b + s.pos_x), raster::nearest(s.pos_y - (-sn * a + c * b))};
    };
    const Punkt p1 = hjoerne(-m, m);
    const Punkt p2 = hjoerne(m, m);
    const Punkt p3 = hjoerne(0, -2 * m);
    // Rounded coordinates may be as large as the raster allows, so the sum is taken wide.
    const Punkt midt{
        static_cast<int>((std::int64_t{p1.x} + p2.x + p3.x) / 3),
        static_cast<int>((std::int64_t{p1.y} + p2.y + p3.y) / 3),
    };

    // Both modes undo themselves, so the same cursor drawn again erases it on any
    // background; red shows that the recorder is on.
    canvas.pen.colour = s.optager ? kRoed : raster::kBlack;
    canvas.pen.mode = s.optager ? raster::PenMode::pmNotXor : raster::PenMode::pmNot;
    canvas.pen.width = 1;

    canvas.move_to(p1.x, p1.y);
    canvas.line_to(p2.x, p2.y);
    canvas.line_to(p3.x, p3.y);
    canvas.line_to(p1.x, p1.y);
    canvas.move_to(midt.x, midt.y);
    canvas.line_to(p1.x, p1.y);
    canvas.move_to(midt.x, midt.y);
    canvas.line_to(p2.x, p2.y);

    canvas.pen.colour = s.stregfarve;
    canvas.pen.mode = raster::PenMode::pmCopy;
    canvas.pen.width = s.stregbredde;
}

}  // namespace trelvo
