#include "Rounding.h"

#include <cmath>

namespace rt::detail {

// Done by hand so the result never depends on the floating-point rounding mode.
double RoundHalfEven(double v) {
    if (!std::isfinite(v)) return v;
    const double lower = std::floor(v);
    const double fraction = v - lower; // exact for doubles
    if (fraction < 0.5) return lower;
    if (fraction > 0.5) return lower + 1.0;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

} // namespace rt::detail
