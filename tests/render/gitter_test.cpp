#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "raster/canvas.h"
#include "render/gitter.h"
#include "turtle/state.h"

namespace trelvo {
namespace {

using Punkter = std::set<std::pair<int, int>>;

Punkter sorte(const raster::Canvas& c)
{
    Punkter p;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (c.get_pixel(x, y) == raster::kBlack) p.insert({x, y});
    return p;
}

std::vector<int> raekke(int fra, int skridt, int til)
{
    std::vector<int> v;
    for (int a = fra; a <= til; a += skridt) v.push_back(a);
    return v;
}

Punkter gange(const std::vector<int>& xs, const std::vector<int>& ys)
{
    Punkter p;
    for (int x : xs)
        for (int y : ys) p.insert({x, y});
    return p;
}

// The lattice drawn on a white area of the given size with a pen and brush that would
// show if the dots were drawn through them.
raster::Canvas tegnet_gitter(int model, int afstand, int bredde, int hoejde)
{
    State s;
    raster::Canvas bitmap;
    aktiver(s, bitmap, bredde, hoejde);
    s.model = model;
    s.afstand = afstand;
    raster::Canvas c(bredde, hoejde);
    c.pen = {0x0000FF, 3, raster::PenMode::pmNot};
    c.brush.colour = 0x00FF00;
    gitter(s, c);
    return c;
}

struct KvadratTilfaelde {
    const char* navn;
    int model, afstand, bredde, hoejde;
    std::vector<int> xs, ys;
};

TEST(Gitter, KvadratgitterPrikker)
{
    const std::vector<KvadratTilfaelde> tilfaelde = {
        {"groft", 1, 24, 421, 387, raekke(18, 24, 402), raekke(2, 24, 386)},
        {"fint", 1, 12, 421, 387, raekke(6, 12, 414), raekke(2, 12, 386)},
        {"45 grader som 90", 2, 24, 421, 387, raekke(18, 24, 402), raekke(2, 24, 386)},
        {"smal flade: en soejle", 1, 24, 40, 387, {20}, raekke(2, 24, 386)},
        {"ukendt model: intet", 7, 24, 421, 387, {}, {}},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        EXPECT_EQ(sorte(tegnet_gitter(t.model, t.afstand, t.bredde, t.hoejde)), gange(t.xs, t.ys));
    }
    EXPECT_EQ(gange(raekke(18, 24, 402), raekke(2, 24, 386)).size(), 289u);
}

TEST(Gitter, IsometriskGroftMedSprungnePunkter)
{
    const raster::Canvas c = tegnet_gitter(3, 24, 421, 387);
    // Columns at -19 and 439 and rows at -10 and 398 fall outside and are skipped.
    Punkter forventet = gange({2, 44, 85, 127, 168, 210, 252, 293, 335, 376, 418}, raekke(2, 24, 386));
    const Punkter forskudt =
        gange({23, 65, 106, 148, 189, 231, 272, 314, 355, 397}, raekke(14, 24, 374));
    forventet.insert(forskudt.begin(), forskudt.end());
    EXPECT_EQ(sorte(c), forventet);

    // Same drawing on a larger area shows the points the small one had to skip.
    const Punkter stor = sorte([] {
        State s;
        raster::Canvas bm;
        aktiver(s, bm, 421, 387);
        s.model = 3;
        raster::Canvas c2(500, 450);
        gitter(s, c2);
        return c2;
    }());
    for (auto p : {std::pair{439, 14}, std::pair{23, 398}, std::pair{439, 398}}) EXPECT_TRUE(stor.count(p));

    for (auto [x, y] : {std::pair{210, 170}, {210, 218}, {189, 182}, {231, 182}, {189, 206}, {231, 206}}) {
        EXPECT_EQ(c.get_pixel(x, y), raster::kBlack) << x << "," << y;
        // Each is one spacing from the centre, to within the rounding of a pixel.
        EXPECT_NEAR(std::hypot(x - 210, y - 194), 24.0, 0.6);
    }
}

TEST(Gitter, IsometriskNaarLigeLangtTilBeggeSider)
{
    // 130 x 80, centre (66, 40): one column pair and one row pair each side of the centre,
    // and room for the shifted columns and rows one further out, at the left and top too.
    Punkter forventet = gange({24, 66, 108}, {16, 40, 64});
    const Punkter forskudt = gange({4, 45, 87, 128}, {4, 28, 52, 76});
    forventet.insert(forskudt.begin(), forskudt.end());
    EXPECT_EQ(sorte(tegnet_gitter(3, 24, 130, 80)), forventet);
}

State med_lister(int afstand)
{
    State s;
    raster::Canvas bm;
    aktiver(s, bm, 421, 387);
    s.afstand = afstand;
    return s;
}

TEST(Finhed, SkiftSkalererBeggeListerOgSkildpadden)
{
    State s = med_lister(12);
    opdat(s.billede, trin, 0x123456, true, 210, 194, 222, 194, 0, 0, 3);
    opdat(s.optagelse, drej, 0, false, 216, 188, 216, 188, -90, -30, 1);
    s.pos_x = 222;
    s.pos_y = 194;
    s.retning = 0;

    vaelg_finhed(s, 0);
    EXPECT_EQ(s.afstand, 24);
    EXPECT_EQ(s.billede[0], (handling{trin, 0x123456, 3, true, 210, 194, 234, 194, 0, 0}));
    EXPECT_EQ(s.optagelse[0], (handling{drej, 0, 1, false, 222, 182, 222, 182, -90, -30}));
    EXPECT_EQ(s.pos_x, 234);
    EXPECT_EQ(s.pos_y, 194);
    EXPECT_EQ(s.retning, 0);

    opdat(s.billede, hop, 0, true, 234, 170, 234, 170, 0, 0, 1);
    vaelg_finhed(s, 1);
    EXPECT_EQ(s.afstand, 12);
    EXPECT_EQ(s.billede[1].x1, 222);
    EXPECT_EQ(s.billede[1].y1, 182);
    EXPECT_EQ(s.pos_x, 222);

    // Choosing what is already chosen, or nothing, rescales nothing.
    const State foer = s;
    vaelg_finhed(s, 1);
    vaelg_finhed(s, -1);
    vaelg_finhed(s, 2);
    EXPECT_EQ(s.billede, foer.billede);
    EXPECT_EQ(s.optagelse, foer.optagelse);
    EXPECT_EQ(s.afstand, 12);
    EXPECT_EQ(s.pos_x, foer.pos_x);
}

// Points as steps leave them: the centre plus whole spacings, or isometric columns.
Liste tilfaeldig_liste(const State& s, std::mt19937& rng)
{
    std::uniform_int_distribution<int> indeks(-40, 40);
    const double h = std::sqrt(3.0) * s.afstand / 2;
    Liste l;
    for (int k = 0; k < 500; ++k) {
        const double x1 = s.midt_x + indeks(rng) * h, y1 = s.midt_y + indeks(rng) * s.afstand / 2.0;
        const double x2 = s.midt_x + indeks(rng) * s.afstand, y2 = s.midt_y + indeks(rng) * s.afstand;
        opdat(l, trin, 0, true, x1, y1, x2, y2, 0, 0, 1);
    }
    return l;
}

TEST(Finhed, FintTilGroftOgTilbageErEksakt)
{
    std::mt19937 rng(7);
    State s = med_lister(12);
    s.billede = tilfaeldig_liste(s, rng);
    const Liste foer = s.billede;
    vaelg_finhed(s, 0);
    vaelg_finhed(s, 1);
    EXPECT_EQ(s.billede, foer);

    // The other way only whole-pixel coordinates are promised to come back exactly.
    s = med_lister(24);
    s.billede = tilfaeldig_liste(s, rng);
    const Liste groft = s.billede;
    vaelg_finhed(s, 1);
    vaelg_finhed(s, 0);
    for (std::size_t k = 0; k < groft.size(); ++k) {
        const handling& a = groft[k];
        const handling& b = s.billede[k];
        for (auto [u, v] : {std::pair{a.x1, b.x1}, {a.y1, b.y1}, {a.x2, b.x2}, {a.y2, b.y2}}) {
            if (u == std::floor(u))
                EXPECT_EQ(u, v) << k;
            else
                EXPECT_NEAR(u, v, 1e-9) << k;
        }
    }
}

}  // namespace
}  // namespace trelvo
