// Where a grid cell's picture and text lie: each at its alignment, never one
// over the other, the picture as large as the room the text leaves allows.
#include <gtest/gtest.h>

#include "qtkit/PictureCellDelegate.h"
#include "qtkit/WindowLook.h"

namespace {

struct Case {
    const char* what;
    QSize area;
    QSize text;
    int pictureAlign;
    int textAlign;
    int side;          // the picture's side, 0 for none
    bool pictureAbove; // else below or beside
};

TEST(qtkitCellLayout, PictureTakesTheRoomTheTextLeaves) {
    const Case cases[] = {
        {"type cell: picture centred, name at the bottom", {72, 34}, {70, 13}, 4, 5, 16, true},
        {"wheel header: name at the top, picture at the bottom", {72, 34}, {41, 13}, 5, 3, 16, false},
        {"label with the shared mark at its right", {72, 14}, {18, 13}, 7, 5, 14, false},
        {"text filling the cell leaves no picture", {40, 14}, {40, 14}, 4, 4, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect area(QPoint(1, 1), c.area);
        const qtkit::CellParts parts =
            qtkit::LayOutCell(area, c.text, true, c.pictureAlign, c.textAlign, qtkit::kCellPictureSide);
        EXPECT_EQ(parts.text.size(), c.text);
        EXPECT_TRUE(area.contains(parts.text));
        if (c.side == 0) {
            EXPECT_TRUE(parts.picture.isNull());
            continue;
        }
        EXPECT_EQ(parts.picture.width(), c.side);
        EXPECT_EQ(parts.picture.height(), c.side);
        EXPECT_TRUE(area.contains(parts.picture));
        EXPECT_FALSE(parts.picture.intersects(parts.text));
        EXPECT_EQ(parts.picture.bottom() < parts.text.top(), c.pictureAbove);
        if (c.pictureAlign / 3 == 1) {
            EXPECT_LE(std::abs(parts.picture.center().x() - area.center().x()), 1);
        }
        if (c.pictureAlign / 3 == 2) {
            EXPECT_EQ(parts.picture.right(), area.right());
        }
    }
    // Without text the picture lies at its alignment in the whole area.
    const QRect area(0, 0, 40, 34);
    const qtkit::CellParts alone = qtkit::LayOutCell(area, QSize(), true, 4, 5, qtkit::kCellPictureSide);
    EXPECT_EQ(alone.picture, QRect(12, 9, 16, 16));
}

} // namespace
