/*
 * Checks the rebuild of a list onto a bitmap and its copy to the screen, clearing the screen to an
 * empty lattice, and replaying a list onto one canvas. Each test builds a Flade, so state and
 * bitmap come from aktiver at one size. Most checks compare whole pixel arrays or single pixels
 * against what a plain drawing would give. The turtle's position and heading are checked too: a
 * rebuild moves the turtle only while recording, and only when the list is not empty.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "raster/canvas.h"
#include "render/redraw.h"
#include "turtle/moves.h"
#include "turtle/state.h"

namespace trelvo {
namespace {

// State, bitmap and screen at the default 421x387, whose centre is (210, 194). The screen starts
// grey 0x5A5A5A, so any pixel the code under test leaves alone stays visible.
struct Flade {
    State s;
    raster::Canvas bitmap;
    raster::Canvas skaerm;

    Flade(int bredde = 421, int hoejde = 387)
    {
        aktiver(s, bitmap, bredde, hoejde);
        skaerm = raster::Canvas(bredde, hoejde, 0x5A5A5A);
    }
};

TEST(Opfrisk, TomtBilledeViserRammeGitterOgMarkoer)
{
    Flade f;
    opfrisk(f.s, f.s.billede, f.bitmap, f.skaerm);
    // The cursor sits at the centre (210, 194); its nose is 10 pixels above it.
    EXPECT_EQ(f.skaerm.get_pixel(210, 184), raster::kBlack);  // the cursor's nose

    // Drawing the cursor a second time at the same place removes it, leaving only frame and
    // lattice.
    tegn_markoer(f.s, f.skaerm);
    for (int y = 0; y < 387; ++y)
        for (int x = 0; x < 421; ++x) {
            const bool ramme = x == 0 || y == 0 || x == 420 || y == 386;
            // Lattice dots run through the centre at spacing 24: 210 = 18 + 8·24 and 194 = 2 +
            // 8·24.
            const bool prik = x >= 18 && x <= 402 && (x - 18) % 24 == 0 && (y - 2) % 24 == 0;
            ASSERT_EQ(f.skaerm.get_pixel(x, y), ramme || prik ? raster::kBlack : raster::kWhite) << x << "," << y;
        }
}

TEST(Opfrisk, SkaermenFaarBitmappensOeversteVenstreHjoerne)
{
    Flade f;
    // A green step of width 3 from the centre to (30, 20), so the bitmap has lines to compare.
    opdat(f.s.billede, trin, 0x00FF00, true, 210, 194, 30, 20, -90, -90, 3);

    raster::Canvas lille(200, 100, 0x5A5A5A);
    opfrisk(f.s, f.s.billede, f.bitmap, lille);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) ASSERT_EQ(lille.get_pixel(x, y), f.bitmap.get_pixel(x, y)) << x << "," << y;

    // A screen grown after activation keeps what it had beyond the bitmap.
    raster::Canvas stor(500, 400, 0x5A5A5A);
    opfrisk(f.s, f.s.billede, f.bitmap, stor);
    // Pixel (419, 385) is inside the bitmap, while (421, 10) and (10, 387) lie just past its width
    // and height.
    EXPECT_EQ(stor.get_pixel(419, 385), f.bitmap.get_pixel(419, 385));
    EXPECT_EQ(stor.get_pixel(421, 10), 0x5A5A5Au);
    EXPECT_EQ(stor.get_pixel(10, 387), 0x5A5A5Au);
    // After replaying a width-3 step, the bitmap pen is back at the state's line width.
    EXPECT_EQ(f.bitmap.pen.width, f.s.stregbredde);
}

TEST(RydSkaerm, TomtGitterUdenAtROereListerOgBitmap)
{
    Flade f;
    f.s.model = 3;
    f.s.stregfarve = 0x0000FF;
    f.s.stregbredde = 3;
    // A step in the picture list that the clear must neither draw nor remove.
    opdat(f.s.billede, trin, 0, true, 210, 194, 300, 300, 0, 0, 3);
    const raster::Canvas bitmap_foer = f.bitmap;
    const Liste billede_foer = f.s.billede;

    ryd_skaerm(f.s, f.skaerm);

    // The same as rebuilding an empty list.
    Flade tom;
    tom.s.model = 3;
    tom.s.stregfarve = 0x0000FF;
    tom.s.stregbredde = 3;
    opfrisk(tom.s, Liste{}, tom.bitmap, tom.skaerm);
    EXPECT_EQ(f.skaerm.pixels(), tom.skaerm.pixels());

    EXPECT_EQ(f.bitmap.pixels(), bitmap_foer.pixels());
    EXPECT_EQ(f.s.billede, billede_foer);
    // The screen pen is left at the state's line colour in copy mode, ready for the next live
    // line.
    EXPECT_EQ(f.skaerm.pen.colour, 0x0000FFu);
    EXPECT_EQ(f.skaerm.pen.mode, raster::PenMode::pmCopy);
}

TEST(Opfrisk, SkildpaddenFoelgerKunOptagelsen)
{
    struct Tilfaelde {
        const char* navn;
        bool optager;
        Liste liste;
        double x, y, retning;
    };
    // The last entry's end point (210, 170) and heading after (-30) are where the turtle must end;
    // its start point (250, 250) is not used.
    const Liste optagelse = {{trin, 0, 1, true, 210, 194, 210, 170, -90, -90},
                             {drej, 0, 1, true, 210, 170, 210, 170, -90, -30},
                             {fyld, 0, 1, true, 250, 250, 210, 170, -30, -30}};
    const std::vector<Tilfaelde> tilfaelde = {
        {"under optagelse: til optagelsens slutning", true, optagelse, 210, 170, -30},
        {"tom optagelse: bliver staaende", true, {}, 100, 120, 45},
        {"uden optagelse: bliver staaende", false, optagelse, 100, 120, 45},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        Flade f;
        f.s.optager = t.optager;
        f.s.pos_x = 100;
        f.s.pos_y = 120;
        f.s.retning = 45;
        opfrisk(f.s, t.liste, f.bitmap, f.skaerm);
        EXPECT_EQ(f.s.pos_x, t.x);
        EXPECT_EQ(f.s.pos_y, t.y);
        EXPECT_EQ(f.s.retning, t.retning);

        // Erasing the cursor at the turtle's place must leave the bare picture, so it
        // was drawn there and nowhere else.
        raster::Canvas uden = f.skaerm;
        tegn_markoer(f.s, uden);
        raster::Canvas bar(421, 387);
        bar.pen.colour = raster::kBlack;
        bar.rectangle(0, 0, 421, 387);
        // A copy, because replaying while recording would move the turtle under test.
        State kopi = f.s;
        gentegn(kopi, t.liste, bar);
        EXPECT_EQ(uden.pixels(), bar.pixels());
    }
}

TEST(Gentegn, FremmedeOgVildeHandlingerFraEnFil)
{
    // A file may hold any kind and any number; kinds other than steps and fills draw
    // nothing, and wild values must neither crash nor hang the rebuild.
    Flade f;
    Liste fremmede;
    // None of these kinds is a step or a fill, so their drawing must equal that of an empty list.
    for (int art : {0, 5, 8, 99, 255})
        opdat(fremmede, static_cast<std::uint8_t>(art), 0, true, 20, 20, 300, 300, 0, 0, 3);
    raster::Canvas a(421, 387), b(421, 387);
    gentegn(f.s, fremmede, a);
    gentegn(f.s, Liste{}, b);
    EXPECT_EQ(a.pixels(), b.pixels());

    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    Liste vilde;
    // Infinities, NaN, huge coordinates and extreme widths, where casting to int without checks
    // could overflow or loop for a long time.
    opdat(vilde, trin, 0xFFFFFFFF, true, -inf, nan, 1e300, -1e300, nan, inf, INT_MAX);
    // A line from (10, 10) out to x = 4e9 on row 10, clipped to the canvas but still drawn.
    opdat(vilde, trin, 0x00FF00, true, 10, 10, 4e9, 10, 0, 0, INT_MIN);
    opdat(vilde, fyld, 0x0000FF, true, 1e18, -1e18, nan, nan, 0, 0, -7);
    f.s.optager = true;
    gentegn(f.s, vilde, a);
    EXPECT_EQ(a.get_pixel(200, 10), 0x00FF00u);  // the far line is drawn as far as it shows
    EXPECT_EQ(a.pen.width, f.s.stregbredde);
    // The last entry's end x is NaN, and the turtle takes it as it stands.
    EXPECT_TRUE(std::isnan(f.s.pos_x));           // while recording the turtle follows, as told
}

}  // namespace
}  // namespace trelvo
