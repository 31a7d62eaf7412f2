#include "BalloonOutline.h"

#include <cstddef>

namespace ui {

std::int32_t BalloonPixelWidth = 0;
std::int32_t BalloonPixelHeight = 0;

namespace {

// The top-left corner, from the left edge to the top edge; the other three
// corners mirror it.
constexpr std::array<QPoint, 14> kTopLeft = {
    QPoint(0, 12), QPoint(1, 11), QPoint(1, 10), QPoint(2, 9), QPoint(2, 8),  QPoint(3, 6),  QPoint(4, 5),
    QPoint(5, 4),  QPoint(6, 3),  QPoint(8, 2),  QPoint(9, 2), QPoint(10, 1), QPoint(11, 1), QPoint(12, 0),
};

} // namespace

std::array<QPoint, kOutlinePointCount> RoundedOutline(int width, int height) {
    std::array<QPoint, kOutlinePointCount> points;
    constexpr std::size_t n = kTopLeft.size();
    for (std::size_t i = 0; i < n; ++i) {
        const QPoint& p = kTopLeft[i];
        const QPoint& back = kTopLeft[n - 1 - i];
        points[i] = p;
        points[n + i] = QPoint(width - back.x(), back.y());
        points[2 * n + i] = QPoint(width - p.x(), height - p.y());
        points[3 * n + i] = QPoint(back.x(), height - back.y());
    }
    return points;
}

} // namespace ui
