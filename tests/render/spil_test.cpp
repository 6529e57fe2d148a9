// Playback: a recording made from the centre heading up, laid down at the turtle.

#include <gtest/gtest.h>

#include <cmath>

#include "raster/canvas.h"
#include "render/redraw.h"
#include "render/spil.h"
#include "turtle/state.h"

namespace trelvo {
namespace {

struct Spiller {
    State s;
    raster::Canvas bitmap;
    raster::Canvas skaerm;

    explicit Spiller(int model, int afstand = 24)
    {
        aktiver(s, bitmap, 421, 387);  // centre (210, 194)
        s.model = model;
        s.afstand = afstand;
        skaerm = raster::Canvas(421, 387, raster::kWhite);
    }

    // One step straight up from the centre, as the recorder makes it.
    void optag_et_trin_op()
    {
        opdat(s.optagelse, trin, 0, true, s.midt_x, s.midt_y, s.midt_x, s.midt_y - s.afstand, -90, -90, 1);
    }
};

TEST(Spil, EtTrinOpLaggesIRetningen)
{
    struct Case {
        double retning;
        double slut_x, slut_y;
        int at_x, at_y;  // a pixel halfway along the drawn line
    };
    const Case cases[] = {
        {0, 330, 194, 318, 194},
        {180, 282, 194, 294, 194},
        {90, 306, 218, 306, 206},
        {-90, 306, 170, 306, 182},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.retning);
        Spiller f(1);
        f.optag_et_trin_op();
        f.s.pos_x = 306;
        f.s.pos_y = 194;
        f.s.retning = c.retning;
        const Liste optagelse = f.s.optagelse;

        spil(f.s, f.skaerm);

        ASSERT_EQ(f.s.billede.size(), 3u);
        const handling& start = f.s.billede[0];
        const handling& kopi = f.s.billede[1];
        const handling& slut = f.s.billede[2];
        EXPECT_EQ(start, (handling{spil_start, 0, 1, true, 306, 194, 306, 194, c.retning, c.retning}));
        EXPECT_EQ(kopi.art, trin);
        EXPECT_EQ(kopi.x1, 306);
        EXPECT_EQ(kopi.y1, 194);
        EXPECT_NEAR(kopi.x2, c.slut_x, 1e-5);
        EXPECT_NEAR(kopi.y2, c.slut_y, 1e-5);
        EXPECT_EQ(kopi.retning_foer, c.retning);
        EXPECT_EQ(kopi.retning_efter, c.retning);
        EXPECT_EQ(slut, (handling{spil_slut, 0, 1, true, kopi.x2, kopi.y2, kopi.x2, kopi.y2, c.retning, c.retning}));
        EXPECT_EQ(f.s.pos_x, kopi.x2);
        EXPECT_EQ(f.s.pos_y, kopi.y2);
        EXPECT_EQ(f.s.retning, c.retning);
        EXPECT_EQ(f.skaerm.get_pixel(c.at_x, c.at_y), raster::kBlack);
        EXPECT_EQ(f.s.optagelse, optagelse);  // played, not used up
    }

    // The program's value of pi leaves the end point a hair off the row: not rounded away.
    Spiller f(1);
    f.optag_et_trin_op();
    f.s.pos_x = 306;
    f.s.pos_y = 194;
    f.s.retning = 0;
    spil(f.s, f.skaerm);
    EXPECT_NE(f.s.billede[1].y2, 194.0);
    EXPECT_NEAR(f.s.billede[1].y2 - 194.0, 5.57e-7, 0.01e-7);
}

TEST(Spil, IsometriskRetningGiverEnGitternabo)
{
    Spiller f(3);
    f.optag_et_trin_op();
    f.s.pos_x = 258;
    f.s.pos_y = 194;
    f.s.retning = -30;
    spil(f.s, f.skaerm);
    EXPECT_NEAR(f.s.pos_x - 258, 20.785, 0.0005);
    EXPECT_NEAR(f.s.pos_y - 194, -12.000, 0.0005);
    EXPECT_NEAR(f.s.retning, -30, 1e-12);
}

TEST(Spil, FyldGoresOmVedDetFlyttedeFroPaaDenFarveDerErDer)
{
    Spiller f(1);
    // A fill recorded half a step above the centre; the turtle will look right, so the
    // seed lands half a step to its right, inside a green box drawn in the picture.
    opdat(f.s.optagelse, fyld, 0x0000FF, true, 210, 182, 210, 182, -90, -90, 1);
    f.skaerm.brush.colour = 0x00FF00;
    f.skaerm.pen.colour = raster::kBlack;
    f.skaerm.rectangle(300, 180, 341, 211);
    f.s.pos_x = 306;
    f.s.pos_y = 194;
    f.s.retning = 0;

    spil(f.s, f.skaerm);

    EXPECT_NEAR(f.s.billede[1].x1, 318, 1e-5);
    EXPECT_NEAR(f.s.billede[1].y1, 194, 1e-5);
    EXPECT_EQ(f.skaerm.get_pixel(318, 194), 0x0000FFu);
    EXPECT_EQ(f.skaerm.get_pixel(301, 181), 0x0000FFu);
    EXPECT_EQ(f.skaerm.get_pixel(300, 180), raster::kBlack);
    EXPECT_EQ(f.skaerm.get_pixel(290, 194), raster::kWhite);
}

TEST(Spil, FyrrefemGraderKunIKvarteDrejninger)
{
    struct Case {
        int model;
        double retning;
        bool tilladt;
    };
    const Case cases[] = {
        {2, 0, true},     {2, 90, true},   {2, 180, true},  {2, 270, true},  {2, -90, true},
        {2, 45, false},   {2, 135, false}, {2, -45, false}, {2, 89.6, true}, {2, 45.4, false},
        {1, 45, true},    {3, -30, true},
    };
    for (const Case& c : cases) {
        Spiller f(c.model);
        f.s.retning = c.retning;
        EXPECT_EQ(kan_afspilles(f.s), c.tilladt) << "model " << c.model << " retning " << c.retning;
    }
}

}  // namespace
}  // namespace trelvo
