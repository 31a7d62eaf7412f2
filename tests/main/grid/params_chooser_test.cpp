// The offset chooser over a label cell: which items it lists, what a choice
// shows, and that it changes only the view.
#include <QAction>

#include "grid/ParamsPageFixture.h"

namespace {

// The tests here build on one crowded offset. Drops fill it, the label cell under it opens the
// chooser, and a pick changes which of its items the parameter cell shows.
class ParamsChooser : public ParamsPageTest {
protected:
    // Offset 4 with Dimmer (shown), Pan and the control channel.
    void SharedOffset(MainForm& f) {
        // The order matters: the cell goes on showing the first type dropped, so Dimmer is shown
        // and Pan is left for the chooser.
        ASSERT_TRUE(DropOn(4, kDimmer));
        ASSERT_TRUE(DropOn(4, kPan));
        // The record counts offsets from zero, so 3 stands for offset 4. The refresh then brings
        // the grid in line with the record.
        Dev().Control.Offset = 3;
        f.Params.RefreshGrid();
        ClearTag();
    }
    // The label cell of an offset lies one row below its parameter cell.
    void ClickLabel(int offset) { Click(Grid(), Row(offset) + 1, Col(offset)); }
    // Picks an item as the user does in the chooser's list.
    void Pick(const QString& text) {
        QComboBox* combo = form_->Params.ParCombo;
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
        // Setting the index from code does not emit activated, which Qt keeps for choices made by
        // the user, so the signal is sent by hand.
        emit combo->activated(index);
    }
};

TEST_F(ParamsChooser, ListsTheItemsTheCellDoesNotShowAndShowsTheChoice) {
    MainForm& f = Open(false);
    SharedOffset(f);
    QComboBox* combo = f.Params.ParCombo;
    ClickLabel(4);
    ASSERT_TRUE(combo->isVisible());
    EXPECT_EQ(ChooserItems(), (QStringList{"Pan", "Control"}));
    EXPECT_EQ(model::gComboOffset, 3);
    EXPECT_TRUE(combo->currentText().isEmpty()) << "nothing chosen yet";
    EXPECT_TRUE(Grid()->visualItemRect(Grid()->item(Row(4) + 1, Col(4))).topLeft() == combo->geometry().topLeft());

    Pick("Control");
    EXPECT_FALSE(combo->isVisible());
    EXPECT_EQ(combo->count(), 0);
    EXPECT_EQ(Cell(4), model::kControlCell);
    EXPECT_EQ(Text(4), "Control");
    // The press landed on the label cell, and the choice moves the current cell up to the
    // parameter cell.
    EXPECT_EQ(Grid()->currentRow(), Row(4));

    ClickLabel(4);
    // Control is now the item shown, so it leaves the list and Dimmer comes back in.
    EXPECT_EQ(ChooserItems(), (QStringList{"Dimmer", "Pan"}));
    Pick("Pan");
    EXPECT_EQ(Text(4), "Pan");
    EXPECT_EQ(Cell(4), SlotOn(4, kPan));
    EXPECT_EQ(Tag(), "") << "the chooser changes the view only";
    EXPECT_TRUE(prompter_.Shown().empty());

    // A click elsewhere on the grid hides and empties it.
    ClickLabel(4);
    ASSERT_TRUE(combo->isVisible());
    Click(Grid(), Row(1), Col(1));
    EXPECT_FALSE(combo->isVisible());
    EXPECT_EQ(combo->count(), 0);
}

TEST_F(ParamsChooser, ADoubleClickListsEachItemOnce) {
    MainForm& f = Open(false);
    SharedOffset(f);
    // The gesture presses the label cell twice. If the second opening did not start from an empty
    // list, four entries would appear instead of two.
    DoubleClick(Grid(), Row(4) + 1, Col(4));
    EXPECT_TRUE(f.Params.ParCombo->isVisible());
    EXPECT_EQ(ChooserItems(), (QStringList{"Pan", "Control"}));
}

TEST_F(ParamsChooser, TheHighestSlotOfTheTypeIsShown) {
    Open(false);
    ASSERT_TRUE(DropOn(6, kDimmer));
    ASSERT_TRUE(DropOn(6, kPan));
    ASSERT_TRUE(DropOn(6, kPan));
    int low = -1, high = -1;
    for (int i = 0; i < model::kParamSlots; ++i) {
        // Slots are walked upwards, so the first Pan goes to low and the next to high. With a
        // single Pan, high stays -1 and the assertion below fails.
        if (Dev().Params[i].Type != kPan) continue;
        (low < 0 ? low : high) = i;
    }
    ASSERT_GT(high, low);
    ClickLabel(6);
    EXPECT_EQ(ChooserItems(), (QStringList{"Pan", "Pan"}));
    // Both entries read the same and the lookup by text takes the first, so the text alone does
    // not tell which slot will be shown.
    Pick("Pan");
    EXPECT_EQ(Cell(6), high);
    // From the Pan shown, the other Pan is the one listed and chosen.
    ClickLabel(6);
    EXPECT_EQ(ChooserItems(), (QStringList{"Dimmer", "Pan"}));
    Pick("Pan");
    EXPECT_EQ(Cell(6), low);
}

TEST_F(ParamsChooser, NothingOpensOnEmptyOrFineCellsOrASingleItem) {
    MainForm& f = Open(false);
    ASSERT_TRUE(DropOn(1, kDimmer));
    const int dimmer = SlotOn(1, kDimmer);
    Dev().Params[dimmer].Flags |= 32;
    Dev().Offsets[dimmer].Fine = 1;
    // A fine cell stores the slot of its parameter added to a base value, which is how the grid
    // knows which parameter the fine part belongs to.
    Map().Cells(Row(2), Col(2)) = model::kFineCellBase + dimmer;
    // A damaged record: a parameter whose coarse offset is the fine part's.
    ASSERT_TRUE(DropOn(3, kPan));
    Dev().Offsets[SlotOn(3, kPan)].Coarse = 1;
    f.Params.RefreshGrid();
    // Offset 1 holds nothing beyond the Dimmer already shown, offset 2 is a fine part and offset 5
    // is empty, so none of them has an alternative to list.
    for (int offset : {1, 2, 5}) {
        ClickLabel(offset);
        EXPECT_FALSE(f.Params.ParCombo->isVisible()) << offset;
        EXPECT_EQ(f.Params.ParCombo->count(), 0) << offset;
    }
    EXPECT_TRUE(prompter_.Shown().empty());
}

TEST_F(ParamsChooser, TypedKeysAreDiscardedAndLosingTheFocusHidesIt) {
    MainForm& f = Open(false);
    SharedOffset(f);
    ClickLabel(4);
    QComboBox* combo = f.Params.ParCombo;
    ASSERT_TRUE(combo->isVisible());
    combo->setFocus();
    // Either key would normally move the selection of a combo box; here neither may choose an item
    // or change the cell.
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClicks(combo, "P");
    EXPECT_TRUE(combo->currentText().isEmpty());
    EXPECT_EQ(Cell(4), SlotOn(4, kDimmer));
    // Sent directly, so the result does not depend on the test window really holding the keyboard
    // focus.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(combo, &out);
    EXPECT_FALSE(combo->isVisible());
    EXPECT_EQ(combo->count(), 0);
}

} // namespace
