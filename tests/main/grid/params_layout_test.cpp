// The configuration grid as each family lays it out, and the cells that
// belong to no offset: no menu, no drop, no paste there.
#include <QAction>

#include "grid/ParamsPageFixture.h"
#include "qtkit/Twips.h"

namespace {

// Checks the configuration grid on an open window: how many rows and labels each family gets, and
// which cells answer to a right click, a drop or a paste. The parameterized test takes its numbers
// from a LayoutCase, one per family. The other two run on the Orvalis grid; one of them writes the
// device and the map directly, then repaints before it clicks.
struct LayoutCase {
    const char* what;
    bool talvek;
    int rows;
    int lastOffset;
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.what; }

class GridLayout : public ParamsPageTest, public ::testing::WithParamInterface<LayoutCase> {};

// Content rows are even and label rows odd, so the walk visits rows 1, 3, 5 and looks one row up
// for the content cell. Orvalis has 22 label rows of 6 cells, 132 in all, and its last four stay
// blank after 128.
TEST_P(GridLayout, RowsLabelsAndSizes) {
    const LayoutCase c = GetParam();
    MainForm& f = Open(c.talvek);
    QTableWidget* g = Grid();
    ASSERT_EQ(g->rowCount(), c.rows);
    ASSERT_EQ(g->columnCount(), 6);
    int expected = 1;
    for (int r = 1; r < g->rowCount(); r += 2) {
        for (int col = 0; col < 6; ++col) {
            const QString label = g->item(r, col)->text();
            if (expected <= c.lastOffset) {
                EXPECT_EQ(label, QString::number(expected)) << r << "," << col;
                ++expected;
            } else {
                EXPECT_TRUE(label.isEmpty()) << r << "," << col;
            }
            EXPECT_TRUE(g->item(r - 1, col)->text().isEmpty());
        }
    }
    // Ends at 129 or 49 only if the numbers ran to the last offset without a gap.
    EXPECT_EQ(expected, c.lastOffset + 1);
    // 540 twips are 36 pixels and 240 are 16, at 15 twips to the pixel.
    EXPECT_EQ(g->rowHeight(0), qtkit::TwipsToPixels(540));
    EXPECT_EQ(g->rowHeight(1), qtkit::TwipsToPixels(240));
    EXPECT_EQ(g->columnWidth(5), qtkit::TwipsToPixels(600));
    EXPECT_EQ(Ext()->item(1, 0)->text(), "Extern");
    EXPECT_TRUE(Ext()->item(0, 0)->text().isEmpty());
    // A repaint keeps the layout: the row count is the one rule both use.
    f.Params.RefreshGrid();
    EXPECT_EQ(g->rowCount(), c.rows);
    EXPECT_TRUE(prompter_.Shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Families, GridLayout,
                         ::testing::Values(LayoutCase{"Orvalis", false, 44, 128}, LayoutCase{"Talvek", true, 16, 48}));

TEST_F(ParamsPageTest, CellsWithoutAnOffsetAreInert) {
    MainForm& f = Open(false);
    // A parameter on the clipboard, so that Paste would place something.
    ASSERT_TRUE(DropOn(1, kDimmer));
    MenuOn(1, f.Params.CopyPar);
    // Counted after the copy, so the slot of the dropped Dimmer is already in the number.
    const int used = UsedSlots();
    for (int col = 2; col < 6; ++col) {
        SCOPED_TRACE(col);
        Click(Grid(), 42, col, Qt::RightButton);
        EXPECT_FALSE(f.Params.ParMenu->isVisible()) << "no menu";
        // The helper returns true although nothing lands, so its result does not tell whether an
        // item was placed; the map, the text and the slot count below do.
        EXPECT_TRUE(DropType(Grid(), 42, col, kPan));
        // Triggered directly, as no menu is open to pick it from.
        f.Params.PastePar->trigger();
        EXPECT_EQ(Map().Cells(42, col), model::kEmptyCell);
        EXPECT_TRUE(Grid()->item(42, col)->text().isEmpty());
    }
    // Catches a slot that was taken without its cell being written.
    EXPECT_EQ(UsedSlots(), used);
    EXPECT_TRUE(prompter_.Shown().empty());
    // Offsets 127 and 128 in the same row do take items.
    ASSERT_TRUE(DropOn(128, kPan));
    EXPECT_EQ(Text(128), "Pan");
}

TEST_F(ParamsPageTest, TheMenuOpensOnParametersAndEmptyCellsOnly) {
    MainForm& f = Open(false);
    DropOn(1, kDimmer);
    Dev().Params[0].Flags |= 32; // Dimmer made 16-bit on offsets 1 and 2
    // Stored counting from 0, so 1 means offset 2; the map cell on the next line has to agree with
    // it.
    Dev().Offsets[0].Fine = 1;
    Map().Cells(Row(2), Col(2)) = model::kFineCellBase + 0;
    Dev().Control.Offset = 4; // on offset 5
    Map().Cells(Row(5), Col(5)) = model::kControlCell;
    // The lines above changed the device and the map behind the page, so the grid shows them only
    // after a repaint.
    f.Params.RefreshGrid();
    ASSERT_EQ(Text(2), "Fine");
    ASSERT_EQ(Text(5), "Control");

    QMenu* menu = f.Params.ParMenu;
    // The four actions that need a parameter under the cursor. Paste is left out because it
    // depends on the clipboard instead.
    const std::vector<QAction*> items{f.Params.CopyPar, f.Params.CutPar, f.Params.DeletePar, f.Params.ParProp};
    Click(Grid(), Row(1), Col(1), Qt::RightButton);
    ASSERT_TRUE(menu->isVisible());
    for (QAction* a : items) EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(f.Params.ParProp->isVisible());
    EXPECT_FALSE(f.Params.PastePar->isEnabled()) << "nothing copied yet";
    menu->close();

    // Offset 3 is empty: the menu still opens, with the four actions disabled.
    Click(Grid(), Row(3), Col(3), Qt::RightButton);
    ASSERT_TRUE(menu->isVisible());
    for (QAction* a : items) EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    menu->close();

    for (int offset : {2, 5}) {
        Click(Grid(), Row(offset), Col(offset), Qt::RightButton);
        EXPECT_FALSE(menu->isVisible()) << offset;
        EXPECT_EQ(model::gDropRow, Row(offset)) << "the press still names the cell";
    }
    Click(Grid(), Row(1) + 1, Col(1), Qt::RightButton);
    EXPECT_FALSE(menu->isVisible()) << "a label cell";

    // On the Extern cell the menu follows what it shows.
    Click(Ext(), 0, 0, Qt::RightButton);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(model::gDropRow, model::kExternRow);
    for (QAction* a : items) EXPECT_FALSE(a->isEnabled());
    menu->close();
    DropOnExtern(kFocus);
    // The press is repeated after the drop, because the menu was closed while the cell was still
    // empty.
    Click(Ext(), 0, 0, Qt::RightButton);
    for (QAction* a : items) EXPECT_TRUE(a->isEnabled());
    menu->close();
    EXPECT_TRUE(prompter_.Shown().empty());
}

} // namespace
