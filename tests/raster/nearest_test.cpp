/*
 * Checks that nearest turns a double into an int, rounding halves to even and holding results
 * within ±kCoordinateLimit, with NaN giving 0.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "raster/canvas.h"

namespace raster {
namespace {

TEST(Nearest, RoundsHalvesToEvenAndSaturates) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double v;
        int expected;
    };
    // The near-half values sit just off .5 in binary, so each rounds as a plain nearest value
    // rather than a tie.
    const Case cases[] = {
        {100.5, 100}, {101.5, 102}, {-0.5, 0}, {0.5, 0}, {1.5, 2}, {-1.5, -2}, {-2.5, -2},
        {209.99999944, 210}, {100.49999999999999, 100}, {-100.50000000000001, -101},
        {std::nan(""), 0}, {inf, kCoordinateLimit}, {-inf, -kCoordinateLimit},
        {1e300, kCoordinateLimit}, {-1e300, -kCoordinateLimit},
        {4294967296.0, kCoordinateLimit}, {kCoordinateLimit - 0.5, kCoordinateLimit},
        {-(kCoordinateLimit - 1.5), -(kCoordinateLimit - 2)},
        {std::numeric_limits<double>::denorm_min(), 0}, {-0.0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(nearest(c.v), c.expected) << c.v;
}

}  // namespace
}  // namespace raster
