#include <cmath>

#include "raster/canvas.h"

namespace raster {

int nearest(double v) {
    if (std::isnan(v)) return 0;
    if (v >= kCoordinateLimit) return kCoordinateLimit;
    if (v <= -kCoordinateLimit) return -kCoordinateLimit;
    // Done by hand rather than with the floating-point rounding mode, which any library
    // may have changed; the fraction of a double of this size is exact.
    const double below = std::floor(v);
    const double fraction = v - below;
    auto result = static_cast<int>(below);
    if (fraction > 0.5 || (fraction == 0.5 && result % 2 != 0)) ++result;
    return result;
}

}  // namespace raster
