#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "raster/canvas.h"
#include "render/clicks.h"
#include "turtle/state.h"

namespace trelvo {
namespace {

State tilstand(int model, int afstand)
{
    State s;
    raster::Canvas bm;
    aktiver(s, bm, 421, 387);  // centre (210, 194)
    s.model = model;
    s.afstand = afstand;
    return s;
}

struct Klik {
    int model, afstand, x, y, ex, ey;
};

TEST(Juster, SnapperTilGitterpunkt)
{
    const std::vector<Klik> tilfaelde = {
        // Square lattice: nearest point, halves to the even index.
        {1, 24, 222, 194, 210, 194},
        {1, 24, 246, 194, 258, 194},
        {1, 24, 198, 194, 210, 194},
        {1, 24, 174, 194, 162, 194},
        {1, 24, 223, 207, 234, 218},
        {2, 24, 223, 207, 234, 218},
        {1, 12, 217, 187, 222, 182},
        // Isometric lattice: a point of wrong parity moves half a row, up when the row
        // rounding moved it, down when the click lay exactly on the row.
        {3, 24, 215, 200, 210, 194},
        {3, 24, 212, 203, 210, 194},
        {3, 24, 212, 185, 210, 170},
        {3, 24, 210, 182, 210, 194},
        {3, 24, 230, 183, 231, 182},
        {3, 24, 221, 194, 231, 206},
        {3, 12, 221, 194, 220, 200},
        // Any other model leaves the point as it was.
        {0, 24, 223, 207, 223, 207},
        {4, 24, -5, 9999, -5, 9999},
    };
    for (const Klik& k : tilfaelde) {
        const State s = tilstand(k.model, k.afstand);
        int x = k.x, y = k.y;
        juster(s, x, y);
        EXPECT_EQ(x, k.ex) << "model " << k.model << " afstand " << k.afstand << " at " << k.x << "," << k.y;
        EXPECT_EQ(y, k.ey) << "model " << k.model << " afstand " << k.afstand << " at " << k.x << "," << k.y;
    }
}

bool paa_isometrisk_gitter(const State& s, int x, int y)
{
    const int halv = s.afstand / 2;
    if ((y - s.midt_y) % halv != 0) return false;
    const long long r = (y - s.midt_y) / halv;
    const double h = std::sqrt(3.0) * s.afstand / 2;
    const long long c = raster::nearest((x - s.midt_x) / h);
    return raster::nearest(c * h) + s.midt_x == x && (std::llabs(c) + std::llabs(r)) % 2 == 0;
}

TEST(Juster, FjerneKlikGiverGitterpunktUdenOverloeb)
{
    const std::vector<std::pair<int, int>> punkter = {
        {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {-1000000, 5000000}, {1 << 30, -(1 << 30)}};
    for (int model : {1, 3}) {
        for (int afstand : {24, 12}) {
            const State s = tilstand(model, afstand);
            for (auto [x0, y0] : punkter) {
                int x = x0, y = y0;
                juster(s, x, y);
                SCOPED_TRACE(testing::Message() << "model " << model << " at " << x0 << "," << y0);
                EXPECT_LE(std::llabs(static_cast<long long>(x) - s.midt_x), 1LL << 30);
                EXPECT_LE(std::llabs(static_cast<long long>(y) - s.midt_y), 1LL << 30);
                // Far out the result goes to the outermost point in the click's direction.
                EXPECT_EQ(x >= s.midt_x, x0 >= s.midt_x);
                EXPECT_EQ(y >= s.midt_y, y0 >= s.midt_y);
                if (model == 1) {
                    EXPECT_EQ((x - s.midt_x) % afstand, 0);
                    EXPECT_EQ((y - s.midt_y) % afstand, 0);
                } else {
                    EXPECT_TRUE(paa_isometrisk_gitter(s, x, y)) << x << "," << y;
                }
            }
        }
    }
}

}  // namespace
}  // namespace trelvo
