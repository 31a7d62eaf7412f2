#pragma once
// The outline of the rounded message, input and balloon windows: a rectangle
// whose corners are cut to a radius of 12 pixels, 14 points per corner,
// clockwise from the left edge.
#include <QPoint>
#include <array>
#include <cstdint>

namespace ui {

inline constexpr int kOutlinePointCount = 56;

std::array<QPoint, kOutlinePointCount> RoundedOutline(int width, int height);

// The client size in pixels of the window that cut its outline last.
extern std::int32_t BalloonPixelWidth;
extern std::int32_t BalloonPixelHeight;

} // namespace ui
