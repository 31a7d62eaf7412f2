#pragma once
// Rounding rules shared by the conversions.

namespace rt::detail {

// Nearest integer, ties to the even one (the integer conversions' rule).
double RoundHalfEven(double v);

} // namespace rt::detail
