// The painters of the configuration page as the window shows their work:
// each map value's text, picture and alignments, the shared-offset mark, the
// Extern cell, the control channel's status panel, and what painting leaves alone.
#include "grid/ParamsPageFixture.h"

namespace {

using ParamsPaint = ParamsPageTest;

// What one cell shows, reduced to two strings so that a case can be compared and printed.
struct Painted {
    QString text;
    QString picture; // ParamIcons key; empty for none
};

// Finds the key of a cell's picture by comparing cache keys with the pictures of the list. This
// tests for the same shared icon, not for equal pixels, so an equal picture built anew would not
// be found.
Painted Look(MainForm& f, QTableWidgetItem* item) {
    const QIcon icon = CellPicture(item);
    Painted p{item->text(), QString()};
    if (icon.isNull()) return p;
    for (int t = 0; t < model::kParamTypeCount; ++t)
        if (f.ParamIcons.ListImage(QStringLiteral("id%1").arg(t)).cacheKey() == icon.cacheKey())
            p.picture = QStringLiteral("id%1").arg(t);
    if (f.ParamIcons.ListImage(QStringLiteral("Control")).cacheKey() == icon.cacheKey()) p.picture = "Control";
    // A picture that matches no key must not look like an empty cell, so it gets a text no case
    // expects.
    if (p.picture.isEmpty()) p.picture = "?";
    return p;
}

TEST_F(ParamsPaint, EachMapValueIsPaintedWithItsTextPictureAndAlignment) {
    MainForm& f = Open(true);
    model::DeviceRecord& d = Dev();
    // Writes the slot and its map cell directly, without a drop, so that the cases can also hold
    // combinations a drop would not be asked for.
    auto put = [&](int slot, int type, int offset) {
        d.Params[slot].Type = static_cast<std::uint8_t>(type);
        Map().Cells(Row(offset), Col(offset)) = static_cast<std::int16_t>(slot);
    };
    put(0, kPan, 1);
    Map().Cells(Row(2), Col(2)) = model::kFineCellBase + 0;
    Map().Cells(Row(3), Col(3)) = model::kControlCell;
    put(1, 128 + kCyan, 4);            // the Talvek instance bit
    Map().Cells(Row(5), Col(5)) = 200; // no rule writes it
    Map().Cells(Row(6), Col(6)) = -7;
    // A fine value whose slot part, 200, is as invalid as 200 alone.
    Map().Cells(Row(7), Col(7)) = model::kFineCellBase + 200;
    put(2, kDimmer, 8);
    Map().Cells(Row(1) + 1, Col(1)) = model::kSharedMark;
    // This first repaint puts Dimmer on offset 8. Without it the second one would have nothing to
    // keep once the slot is free.
    f.Params.RefreshGrid();
    // A slot freed behind the map keeps what its cell showed.
    d.Params[2].Type = model::kFreeType;
    f.Params.RefreshGrid();

    struct Case {
        int offset;
        QString text, picture;
    };
    // Offset 9 was never written and stands for an ordinary empty cell.
    const Case cases[] = {
        {1, "Pan", "id1"}, {2, "Fine", "id1"}, {3, "Control", "Control"}, {4, "Cyan", "id6"}, {5, "", ""},
        {6, "", ""},       {7, "", ""},        {8, "Dimmer", "id0"},      {9, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        QTableWidgetItem* item = Grid()->item(Row(c.offset), Col(c.offset));
        const Painted p = Look(f, item);
        EXPECT_EQ(p.text, c.text);
        EXPECT_EQ(p.picture, c.picture);
        // Alignments are checked only on cells with a picture.
        if (!c.picture.isEmpty()) {
            EXPECT_EQ(item->data(kPictureAlignRole).toInt(), 4) << "picture centre-centre";
            EXPECT_EQ(item->data(kTextAlignRole).toInt(), 5) << "text centre-bottom";
        }
    }
    QTableWidgetItem* marked = Grid()->item(Row(1) + 1, Col(1));
    // Compared pixel by pixel, because an icon built here from the More pixmap has a cache key of
    // its own.
    EXPECT_EQ(CellPicture(marked).pixmap(16, 16).toImage(), QIcon(f.Params.More->pixmap()).pixmap(16, 16).toImage());
    // Needed beside the line above, where two empty images would also be equal.
    EXPECT_FALSE(CellPicture(marked).isNull()) << "the More picture";
    EXPECT_EQ(marked->data(kPictureAlignRole).toInt(), 7) << "at the right edge";
    EXPECT_EQ(marked->data(kTextAlignRole).toInt(), 5);
    EXPECT_EQ(marked->text(), "1") << "the number stays";
    // The label next to the marked one, to show that the mark stays on its own cell.
    EXPECT_TRUE(CellPicture(Grid()->item(Row(2) + 1, Col(2))).isNull());
    // The mark goes when the map loses it.
    Map().Cells(Row(1) + 1, Col(1)) = 0;
    f.Params.RefreshGrid();
    EXPECT_TRUE(CellPicture(marked).isNull());
}

// Both parts set a field of the device, repaint and read the widget, so each value has to replace
// what the one before it left.
TEST_F(ParamsPaint, TheExternCellAndTheControlPanel) {
    MainForm& f = Open(false);
    struct ExternCase {
        std::uint8_t externPar;
        QString text, picture;
    };
    Dev().Params[5].Type = kFocus;
    // Focus comes first so that 255 has something to clear. 200 is no slot at all and 6 is a slot
    // without a parameter; both leave the cell empty.
    for (const ExternCase& c :
         {ExternCase{5, "Focus", "id43"}, ExternCase{255, "", ""}, ExternCase{200, "", ""}, ExternCase{6, "", ""}}) {
        SCOPED_TRACE(static_cast<int>(c.externPar));
        Dev().ExternPar = c.externPar;
        f.Params.RefreshGrid();
        const Painted p = Look(f, Ext()->item(0, 0));
        EXPECT_EQ(p.text, c.text);
        EXPECT_EQ(p.picture, c.picture);
    }
    struct PanelCase {
        std::uint8_t offset;
        const char* text;
    };
    // The lowest and highest single offsets, then the two values that are not offsets.
    for (const PanelCase& c : {PanelCase{0, "On Offset: 1"}, PanelCase{253, "On Offset: 254"},
                               PanelCase{254, "All Offsets"}, PanelCase{255, "None"}}) {
        Dev().Control.Offset = c.offset;
        f.Params.RefreshGrid();
        EXPECT_EQ(f.StatusBar1Panels[4]->text(), c.text);
    }
    EXPECT_TRUE(prompter_.Shown().empty()) << "damaged values are painted empty, not reported";
}

TEST_F(ParamsPaint, PaintingLeavesTheCurrentCellAndTheRootLeavesEverything) {
    MainForm& f = Open(false);
    ASSERT_TRUE(DropOn(1, kPan));
    // Offset 20 lies in row 6, column 1, well away from the painted offset 1, so a painter that
    // moved the current cell would be noticed.
    Grid()->setCurrentCell(Row(20), Col(20));
    f.Params.RefreshGrid();
    // Paints a single cell, named by grid row and column and not by offset.
    f.Params.PutParInRect(static_cast<std::int16_t>(Row(1)), static_cast<std::int16_t>(Col(1)));
    EXPECT_EQ(Grid()->currentRow(), Row(20));
    EXPECT_EQ(Grid()->currentColumn(), Col(20));

    // With the root selected a repaint only hides the chooser.
    Dev().Control.Offset = 3;
    Click(Grid(), Row(1) + 1, Col(1));
    f.Tree.gSelectedNode = f.Tree.Root();
    // Makes the map differ from the grid: a full repaint would now erase Pan.
    Map().Cells(Row(1), Col(1)) = model::kEmptyCell;
    // A text no painter writes. With the control offset at 3, a full repaint would replace it with
    // On Offset: 4.
    f.StatusBar1Panels[4]->setText("before");
    // Shown first, so that the hiding can be seen.
    f.Params.ParCombo->show();
    f.Params.RefreshGrid();
    EXPECT_FALSE(f.Params.ParCombo->isVisible());
    EXPECT_EQ(Text(1), "Pan");
    EXPECT_EQ(f.StatusBar1Panels[4]->text(), "before");
}

} // namespace
