/*
 * Starts from the full rectangle and subtracts single corner pixels, so that the shape follows the
 * outline painted for each type.
 */
#include "facetRegion.h"

#include <QPoint>
#include <QRect>
#include <initializer_list>

namespace ui {

QRegion FacetButtonRegion(int buttonType, int width, int height) {
    const int w = width;
    const int h = height;
    QRegion region(QRect(0, 0, w, h));
    auto cut = [&](std::initializer_list<QPoint> pixels) {
        for (const QPoint& p : pixels) region -= QRegion(p.x(), p.y(), 1, 1);
    };
    switch (buttonType) {
        case 1:
            cut({{0, 0}, {0, h - 1}, {w - 1, 0}, {w - 1, h - 1}});
            break;
        case 3:
        case 4:
            // Three pixels at each corner, exactly those that OutlineB leaves unpainted.
            cut({{0, 0},
                 {1, 0},
                 {0, 1},
                 {0, h - 1},
                 {1, h - 1},
                 {0, h - 2},
                 {w - 1, 0},
                 {w - 2, 0},
                 {w - 1, 1},
                 {w - 1, h - 1},
                 {w - 2, h - 1},
                 {w - 1, h - 2}});
            break;
        case 5:
            // The two corners that the pair of offset frames on the raised face of type 5 does not
            // reach.
            cut({{0, h - 1}, {w - 1, 0}});
            break;
        default:
            break;
    }
    return region;
}

} // namespace ui
