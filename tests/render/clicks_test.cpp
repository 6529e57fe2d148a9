#include <gtest/gtest.h>

#include <vector>

#include "raster/canvas.h"
#include "render/clicks.h"
#include "render/redraw.h"
#include "turtle/moves.h"
#include "turtle/state.h"
#include "turtle/undo.h"

namespace trelvo {
namespace {

constexpr raster::Colour kRoed = 0x0000FF;

// A 421 x 387 drawing area after its first paint: empty coarse lattice, cursor at the centre.
struct Tegneflade {
    State s;
    raster::Canvas bitmap;
    raster::Canvas skaerm;

    explicit Tegneflade(int model = 1)
    {
        aktiver(s, bitmap, 421, 387);
        s.model = model;
        skaerm = raster::Canvas(421, 387);
        opfrisk(s, aktiv_liste(s), bitmap, skaerm);
    }

    // The screen as it is under the cursor.
    raster::Canvas uden_markoer() const
    {
        raster::Canvas c = skaerm;
        tegn_markoer(s, c);
        return c;
    }

    void hoejreklik(int x, int y) { PaintBox1MouseUp(s, skaerm, MouseButton::Right, x, y); }
};

// Every pixel that differs between two canvases of the same size.
std::vector<std::pair<int, int>> forskelle(const raster::Canvas& a, const raster::Canvas& b)
{
    std::vector<std::pair<int, int>> d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.get_pixel(x, y) != b.get_pixel(x, y)) d.push_back({x, y});
    return d;
}

TEST(Fyld, LukketFigurFyldesKunIndvendigt)
{
    // A square of one-pixel lines one lattice cell large, above and right of the centre.
    Tegneflade t;
    for (int k = 0; k < 4; ++k) {
        frem(t.s, t.skaerm);
        hdrej(t.s, t.skaerm);
    }
    t.s.fyldfarve = kRoed;
    const raster::Canvas foer = t.uden_markoer();
    t.hoejreklik(222, 182);
    const raster::Canvas efter = t.uden_markoer();

    const auto d = forskelle(foer, efter);
    EXPECT_EQ(d.size(), 23u * 23u);
    for (auto [x, y] : d) {
        EXPECT_TRUE(x > 210 && x < 234 && y > 170 && y < 194) << x << "," << y;
        EXPECT_EQ(efter.get_pixel(x, y), kRoed);
    }
    ASSERT_EQ(t.s.billede.back(),
              (handling{fyld, kRoed, 1, true, 222, 182, t.s.pos_x, t.s.pos_y, 270, 270}));

    // Filling it again changes no pixel but is still recorded.
    t.hoejreklik(215, 190);
    EXPECT_TRUE(forskelle(efter, t.uden_markoer()).empty());
    EXPECT_EQ(t.s.billede.size(), 10u);
}

TEST(Fyld, DiagonalStregLukkerOmraadet)
{
    // A right triangle on the 45-degree lattice: up, diagonally down-right, back left.
    Tegneflade t(2);
    frem(t.s, t.skaerm);
    for (int k = 0; k < 3; ++k) hdrej(t.s, t.skaerm);
    frem(t.s, t.skaerm);
    for (int k = 0; k < 3; ++k) hdrej(t.s, t.skaerm);
    frem(t.s, t.skaerm);
    t.s.fyldfarve = kRoed;
    const raster::Canvas foer = t.uden_markoer();
    t.hoejreklik(214, 190);
    const raster::Canvas efter = t.uden_markoer();

    // Strictly inside: x in 211..233, below the diagonal y = x - 40, above y = 194.
    const auto d = forskelle(foer, efter);
    EXPECT_EQ(d.size(), 253u);
    for (auto [x, y] : d) EXPECT_TRUE(x > 210 && y < 194 && y > x - 40) << x << "," << y;
    EXPECT_EQ(efter.get_pixel(226, 178), raster::kWhite);
}

TEST(Fyld, PaaSortePrikkerStregerOgRamme)
{
    Tegneflade t;
    frem(t.s, t.skaerm);  // a line from the centre up to (210, 170)
    t.s.fyldfarve = kRoed;

    // On the line: the line and the two dots it touches, nothing else.
    const raster::Canvas foer = t.uden_markoer();
    t.hoejreklik(210, 182);
    const auto streg = forskelle(foer, t.uden_markoer());
    EXPECT_EQ(streg.size(), 25u);
    for (auto [x, y] : streg) EXPECT_TRUE(x == 210 && y >= 170 && y <= 194) << x << "," << y;

    // On a lone dot: that dot alone.
    const raster::Canvas foer_prik = t.uden_markoer();
    t.hoejreklik(18, 2);
    EXPECT_EQ(forskelle(foer_prik, t.uden_markoer()), (std::vector<std::pair<int, int>>{{18, 2}}));

    // On the frame: the frame and the dots of the bottom row, which lie on it.
    const raster::Canvas foer_ramme = t.uden_markoer();
    t.hoejreklik(0, 0);
    const raster::Canvas ramme = t.uden_markoer();
    const auto d = forskelle(foer_ramme, ramme);
    EXPECT_EQ(d.size(), 2u * 421 + 2u * 385);
    for (auto [x, y] : d) EXPECT_TRUE(x == 0 || y == 0 || x == 420 || y == 386) << x << "," << y;
    EXPECT_EQ(ramme.get_pixel(42, 2), raster::kBlack);

    // Outside the area: recorded, nothing drawn.
    t.hoejreklik(-3, 500);
    EXPECT_TRUE(forskelle(ramme, t.uden_markoer()).empty());
    EXPECT_EQ(t.s.billede.size(), 5u);
}

TEST(Hop, FlytterTilGitterpunktUdenStreg)
{
    Tegneflade t;
    t.s.stregbredde = 3;
    const raster::Canvas foer = t.uden_markoer();
    PaintBox1MouseUp(t.s, t.skaerm, MouseButton::Left, 223, 207);
    EXPECT_EQ(t.s.pos_x, 234);
    EXPECT_EQ(t.s.pos_y, 218);
    EXPECT_EQ(t.s.retning, -90);
    ASSERT_EQ(t.s.billede, (Liste{{hop, 0, 3, true, 210, 194, 234, 218, -90, -90}}));
    EXPECT_TRUE(forskelle(foer, t.uden_markoer()).empty());

    fortryd(t.s);
    EXPECT_EQ(t.s.pos_x, 210);
    EXPECT_EQ(t.s.pos_y, 194);
    EXPECT_TRUE(t.s.billede.empty());
}

TEST(Hop, IntetUnderOptagelseEllerMedAndenKnap)
{
    Tegneflade t;
    t.s.optager = true;
    opfrisk(t.s, aktiv_liste(t.s), t.bitmap, t.skaerm);
    const raster::Canvas foer = t.skaerm;
    PaintBox1MouseUp(t.s, t.skaerm, MouseButton::Left, 223, 207);
    t.s.optager = false;
    PaintBox1MouseUp(t.s, t.skaerm, MouseButton::Middle, 223, 207);
    EXPECT_TRUE(forskelle(foer, t.skaerm).empty());
    EXPECT_TRUE(t.s.billede.empty());
    EXPECT_TRUE(t.s.optagelse.empty());
    EXPECT_EQ(t.s.pos_x, 210);
    EXPECT_EQ(t.s.pos_y, 194);
}

}  // namespace
}  // namespace trelvo
