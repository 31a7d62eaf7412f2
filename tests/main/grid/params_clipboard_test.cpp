// The parameter menu on the configuration page: Copy, Cut, Paste, Delete and
// Properties, the status texts, the refusals and the modified mark.
#include <QAction>

#include "grid/ParamsPageFixture.h"

namespace {

using ParamsClipboard = ParamsPageTest;

// Panels are numbered from 1 here and stored from 0, so panel 3 is element 2.
QString Panel(MainForm& f, int panel) { return f.StatusBar1Panels[static_cast<std::size_t>(panel - 1)]->text(); }

TEST_F(ParamsClipboard, CopyTellsTheTypeAndEnablesPaste) {
    MainForm& f = Open(false);
    ASSERT_TRUE(DropOn(2, kDimmer));
    const int slot = SlotOn(2, kDimmer);
    // A name and a home value that differ from the defaults show that the copy takes the
    // parameter's own record and not just its type.
    Dev().Params[slot].Name = u"Spot Dimmer";
    Dev().Params[slot].HomeLow = 9;
    ClearTag();
    MenuOn(2, f.Params.CopyPar);
    EXPECT_EQ(Panel(f, 3), "Parameter Dimmer Copied to Clipbord");
    EXPECT_TRUE(f.Params.PastePar->isEnabled());
    EXPECT_EQ(model::gParamClipboard.Name, u"Spot Dimmer");
    EXPECT_EQ(model::gParamClipboard.HomeLow, 9);
    // The clipboard keeps the source offset too, counted from zero: offset 2 is stored as 1.
    EXPECT_EQ(model::gOffsetClipboard.Coarse, 1);
    EXPECT_EQ(model::gCurParamIndex, slot);
    EXPECT_EQ(Tag(), "") << "a copy changes no record";
}

TEST_F(ParamsClipboard, CopyOfTheControlOrAFinePartOnlySetsTheStatus) {
    MainForm& f = Open(false);
    ASSERT_TRUE(DropOn(1, kDimmer));
    const int dimmer = SlotOn(1, kDimmer);
    Dev().Params[dimmer].Flags |= 32;
    Dev().Offsets[dimmer].Fine = 1;
    Map().Cells(Row(2), Col(2)) = model::kFineCellBase + dimmer;
    Dev().Control.Offset = 5;
    Map().Cells(Row(6), Col(6)) = model::kControlCell;
    f.Params.RefreshGrid();
    // The clipboard is shared by the whole program and may still hold an earlier test's copy. It
    // is reset, then given a name that a wrongly allowed copy would overwrite.
    model::gParamClipboard = model::DeviceParam{};
    model::gParamClipboard.Name = u"untouched";

    struct Case {
        int offset;
        const char* status;
    };
    for (const Case& c :
         {Case{6, "Can't Copy control parameter"}, Case{2, "This is a 16 bit Parameter. Click on the Course part"}}) {
        Click(Grid(), Row(c.offset), Col(c.offset)); // the press names the cell
        // Triggering a disabled action does nothing, so the status text also proves that Copy
        // stays enabled on these cells and refuses from within.
        f.Params.CopyPar->trigger();
        EXPECT_EQ(Panel(f, 3), c.status);
        EXPECT_EQ(model::gParamClipboard.Name, u"untouched");
    }
    EXPECT_FALSE(f.Params.PastePar->isEnabled());
    EXPECT_TRUE(prompter_.Shown().empty());
}

// The Extern parameter lives in an ordinary slot of the record, and ExternPar names that slot. The
// test carries one parameter from there to the grid and back, and follows its name on both ways.
TEST_F(ParamsClipboard, TheExternParameterPastedOnTheGridTakesTheDefaultNameAndBackKeepsItsOwn) {
    MainForm& f = Open(false);
    ASSERT_TRUE(DropOnExtern(kFocus));
    const int ext = Dev().ExternPar;
    Dev().Params[ext].Name = u"Zoom lens";
    ASSERT_TRUE(DropOn(1, kFocus)); // one Focus on the grid already
    MenuOnExtern(f.Params.CopyPar);
    EXPECT_EQ(Panel(f, 3), "Parameter Focus Copied to Clipbord");

    // Cut empties the Extern cell and marks the device.
    ClearTag();
    MenuOnExtern(f.Params.CutPar);
    EXPECT_EQ(Dev().ExternPar, model::kFreeType);
    EXPECT_TRUE(Ext()->item(0, 0)->text().isEmpty());
    EXPECT_EQ(Tag(), "1");

    ClearTag();
    // The clipboard still says Zoom lens, but a paste on the grid builds a new name from the type
    // and a count. Cut has freed the Extern slot, so one Focus is counted and the new one becomes
    // number 2.
    MenuOn(9, f.Params.PastePar);
    const int pasted = model::gCurParamIndex;
    EXPECT_EQ(Dev().Offsets[pasted].Coarse, 8);
    EXPECT_EQ(Dev().Params[pasted].Name, u"Focus 2") << "one Focus parameter is left when it is counted";
    EXPECT_EQ(Text(9), "Focus");
    EXPECT_EQ(Tag(), "1") << "a paste marks the device";

    ClearTag();
    MenuOnExtern(f.Params.PastePar);
    // An emptied Extern cell holds kFreeType instead of a slot, so the value is checked before it
    // is used as an index.
    ASSERT_LT(Dev().ExternPar, model::kParamSlots);
    // The name from the clipboard returns unchanged, which also shows that the grid paste renamed
    // its own record and not the clipboard.
    EXPECT_EQ(Dev().Params[Dev().ExternPar].Name, u"Zoom lens");
    EXPECT_EQ(Ext()->item(0, 0)->text(), "Focus");
    EXPECT_EQ(Tag(), "1");

    // Pasting into an Extern cell that shows a parameter is refused.
    MenuOnExtern(f.Params.PastePar);
    EXPECT_EQ(prompter_.MessageTexts(), std::vector<QString>{"First Delete the Parameter"});
    EXPECT_EQ(prompter_.Shown()[0].title, "Error");
}

// This is where a paste differs from a palette drop: a dropped parameter takes over the home value
// of the offset it joins, while a pasted one keeps the value it was copied with.
TEST_F(ParamsClipboard, APasteOnAnOccupiedOffsetLeavesHomeValuesAlone) {
    MainForm& f = Open(false);
    ASSERT_TRUE(DropOn(3, kDimmer));
    const int shown = SlotOn(3, kDimmer);
    // Two different home values, 77 here and 12 for the Cyan, would expose copying in either
    // direction.
    Dev().Params[shown].HomeLow = 77;
    ASSERT_TRUE(DropOn(5, kCyan));
    Dev().Params[SlotOn(5, kCyan)].HomeLow = 12;
    MenuOn(5, f.Params.CopyPar);
    MenuOn(3, f.Params.PastePar);
    const int pasted = model::gCurParamIndex;
    EXPECT_EQ(Dev().Offsets[pasted].Coarse, 2);
    EXPECT_EQ(Dev().Params[pasted].HomeLow, 12);
    EXPECT_EQ(Dev().Params[shown].HomeLow, 77);
    // The cell keeps showing its first parameter, and the newcomer is visible only through the
    // shared mark on the label.
    EXPECT_EQ(Cell(3), shown);
    EXPECT_EQ(LabelValue(3), model::kSharedMark);
}

TEST_F(ParamsClipboard, PasteRefusals) {
    // A Talvek window, because the limit of four identical parameters applies to that family.
    MainForm& f = Open(true);
    // Four Cyans and one Pan bring offset 1 to five parameters and Cyan to four, so both limits
    // are reached without a refusal during the setup.
    for (int n = 0; n < 5; ++n) ASSERT_TRUE(DropOn(1, n < 4 ? kCyan : kPan));
    ASSERT_TRUE(DropOn(3, kDimmer));
    const int dimmer = SlotOn(3, kDimmer);
    Dev().Params[dimmer].Flags |= 32;
    Dev().Offsets[dimmer].Fine = 3;
    Map().Cells(Row(4), Col(4)) = model::kFineCellBase + dimmer;
    f.Params.RefreshGrid();
    const int used = UsedSlots();
    ClearTag();

    MenuOn(1, f.Params.CopyPar); // a Cyan: four of them already
    // Offset 10 is empty, so nothing but the count of Cyans can refuse this paste.
    MenuOn(10, f.Params.PastePar);
    // There is a single Dimmer, so its paste on offset 1 passes the type limit and is stopped by
    // the limit of five on one offset.
    MenuOn(3, f.Params.CopyPar);
    MenuOn(1, f.Params.PastePar);
    Click(Grid(), Row(4), Col(4));
    f.Params.PastePar->trigger();
    EXPECT_EQ(prompter_.MessageTexts(), (std::vector<QString>{"Can't assign more then 4 identical parameters !",
                                                              "Can't assign more then 5 parameters on one offset !",
                                                              "There is a fine part here"}));
    EXPECT_EQ(UsedSlots(), used);
    EXPECT_EQ(Tag(), "") << "nothing changed";
}

TEST_F(ParamsClipboard, AFineOffsetStopsAtTheFamilysLastOffset) {
    for (const bool talvek : {true, false}) {
        SCOPED_TRACE(talvek ? "Talvek" : "Orvalis");
        MainForm& f = Open(talvek);
        ASSERT_TRUE(DropOn(1, kPan));
        const int pan = SlotOn(1, kPan);
        Dev().Params[pan].Flags |= 32;
        // Coarse lies on 0 and fine on 1. A paste keeps this distance of one, so coarse 47 asks
        // for fine 48 and coarse 46 asks for fine 47, all counted from zero.
        Dev().Offsets[pan].Fine = 1;
        MenuOn(1, f.Params.CopyPar);

        // On offset 48 the fine part would lie on 49, which a Talvek device has not.
        MenuOn(48, f.Params.PastePar);
        int s = model::gCurParamIndex;
        EXPECT_EQ(Dev().Offsets[s].Coarse, 47);
        if (talvek) {
            // The paste still succeeds, but as a parameter without a fine part: the fine offset is
            // cleared and the 16-bit flag is taken off with it, so the two stay consistent.
            EXPECT_EQ(Dev().Offsets[s].Fine, model::kNoOffset);
            EXPECT_EQ(Dev().Params[s].Flags & 32, 0);
            EXPECT_EQ(prompter_.MessageTexts(),
                      std::vector<QString>{"Fine offset is occupied.\r\nPlease update parameter."});
        } else {
            EXPECT_EQ(Dev().Offsets[s].Fine, 48);
            EXPECT_EQ(Map().Cells(Row(49), Col(49)), model::kFineCellBase + s);
            EXPECT_TRUE(prompter_.Shown().empty());
        }
        // On offset 47 it lands on 48, the last offset of a Talvek grid.
        MenuOn(48, f.Params.DeletePar);
        prompter_.Clear();
        MenuOn(47, f.Params.PastePar);
        // Read again, because the second paste need not land in the same slot as the first.
        s = model::gCurParamIndex;
        EXPECT_EQ(Dev().Offsets[s].Fine, 47);
        EXPECT_EQ(Text(48), "Fine");
        EXPECT_TRUE(prompter_.Shown().empty());
        Reopen();
    }
}

TEST_F(ParamsClipboard, DeleteFreesTheSlotAndMarksTheDevice) {
    MainForm& f = Open(false);
    ASSERT_TRUE(DropOn(4, kDimmer));
    ASSERT_TRUE(DropOn(4, kPan));
    ClearTag();
    // The delete removes the parameter shown, the Dimmer. Pan then moves into the cell, and as it
    // is alone there the shared mark has to go.
    MenuOn(4, f.Params.DeletePar);
    EXPECT_EQ(Tag(), "1");
    EXPECT_EQ(Text(4), "Pan");
    EXPECT_EQ(UsedSlots(), 1);
    EXPECT_NE(LabelValue(4), model::kSharedMark);
    EXPECT_TRUE(CellPicture(Grid()->item(Row(4) + 1, Col(4))).isNull()) << "the mark is gone";

    // A removal on a grid without a current cell reports nothing.
    Click(Grid(), Row(4), Col(4), Qt::RightButton);
    // The right click has already told the page which cell is meant. Taking away the grid's
    // current cell while the menu is open shows that the delete works without it.
    Grid()->setCurrentIndex(QModelIndex());
    Choose(f.Params.DeletePar);
    EXPECT_EQ(UsedSlots(), 0);
    EXPECT_TRUE(Text(4).isEmpty());
    EXPECT_TRUE(prompter_.Shown().empty());
}

TEST_F(ParamsClipboard, OnOtherPagesThePageCommandsDoNothing) {
    MainForm& f = Open(false);
    ASSERT_TRUE(DropOn(4, kDimmer));
    MenuOn(4, f.Params.CopyPar);
    f.Params.ParMenu->close();
    // Copy would overwrite this name, and Cut or Delete would free the one used slot, so the
    // checks below catch a command that ran on the wrong page.
    model::gParamClipboard.Name = u"kept";
    for (int tab : {1, 3}) {
        // The page number is set directly, without a click on a tab, so the cell chosen on the
        // grid stays a valid target for the commands.
        model::gCurrentTab = tab;
        for (QAction* a : {f.Params.CopyPar, f.Params.CutPar, f.Params.PastePar, f.Params.DeletePar}) a->trigger();
    }
    model::gCurrentTab = 2;
    EXPECT_EQ(UsedSlots(), 1);
    EXPECT_EQ(model::gParamClipboard.Name, u"kept");
    EXPECT_TRUE(prompter_.Shown().empty());
}

TEST_F(ParamsClipboard, PropertiesAndDoubleClicksOpenTheDialogsForTheirCells) {
    MainForm& f = Open(false);
    ASSERT_TRUE(DropOn(2, kPan));
    ASSERT_TRUE(DropOn(3, kTilt));
    const int tilt = SlotOn(3, kTilt);
    Dev().Params[tilt].Name = u"Tilt of the head";
    std::u16string backup;
    // Queued before the menu choice, because a modal dialog runs its own event loop and the step
    // does not return until it closes. The zero timer fires inside that loop.
    OnNextDialog([&](QDialog*) { backup = model::gParamBackup.Name; });
    MenuOn(3, f.Params.ParProp);
    EXPECT_EQ(model::gCurParamIndex, tilt);
    EXPECT_EQ(backup, u"Tilt of the head");

    // The dialog opens on the parameter double-clicked; the grid's cell comes back after.
    model::gCurParamIndex = -1;
    int seen = -1;
    OnNextDialog([&](QDialog*) { seen = model::gCurParamIndex; });
    DoubleClick(Grid(), Row(2), Col(2));
    EXPECT_EQ(seen, SlotOn(2, kPan));
    EXPECT_EQ(Grid()->currentRow(), Row(2));

    // An empty cell does nothing; a fine part is refused; the control cell opens its dialog.
    model::gCurParamIndex = -1;
    // No dialog check is queued for this step, so a dialog opened by mistake would hold up the
    // test here.
    DoubleClick(Grid(), Row(9), Col(9));
    EXPECT_EQ(model::gCurParamIndex, -1);
    Dev().Params[tilt].Flags |= 32;
    Dev().Offsets[tilt].Fine = 3;
    Map().Cells(Row(4), Col(4)) = model::kFineCellBase + tilt;
    Dev().Control.Offset = 6;
    Map().Cells(Row(7), Col(7)) = model::kControlCell;
    f.Params.RefreshGrid();
    DoubleClick(Grid(), Row(4), Col(4));
    EXPECT_EQ(prompter_.MessageTexts(), std::vector<QString>{"This is a 16 bit Parameter. Click on the Course part"});
    EXPECT_EQ(prompter_.Shown()[0].title, "Error");
    bool windowDisabled = false;
    // Opening the control dialog has to remember the offset in force. Starting from 0 makes the
    // expected 6 a value that the opening itself has set.
    model::gPrevControlOffset = 0;
    OnNextDialog([&](QDialog*) {
        windowDisabled = !f.isEnabled();
        EXPECT_EQ(model::gPrevControlOffset, 6);
    });
    DoubleClick(Grid(), Row(7), Col(7));
    EXPECT_TRUE(windowDisabled) << "the main window waits for the dialog";
    EXPECT_TRUE(f.isEnabled()) << "enabled again once the dialog has closed";
    // Cleared again, so the second check proves that the button blocks the main window as well and
    // does not repeat the earlier result.
    windowDisabled = false;
    OnNextDialog([&](QDialog*) { windowDisabled = !f.isEnabled(); });
    QTest::mouseClick(f.Params.ControlCommand, Qt::LeftButton);
    EXPECT_TRUE(windowDisabled);

    // The Extern cell opens the dialog only when it shows a parameter.
    model::gCurParamIndex = -1;
    QTest::mouseDClick(Ext()->viewport(), Qt::LeftButton, Qt::NoModifier, Centre(Ext(), 0, 0));
    EXPECT_EQ(model::gCurParamIndex, -1);
    ASSERT_TRUE(DropOnExtern(kFocus));
    OnNextDialog([&](QDialog*) { seen = model::gCurParamIndex; });
    QTest::mouseDClick(Ext()->viewport(), Qt::LeftButton, Qt::NoModifier, Centre(Ext(), 0, 0));
    EXPECT_EQ(seen, Dev().ExternPar);
    QTest::mouseMove(Ext()->viewport(), Centre(Ext(), 0, 0));
    EXPECT_EQ(Ext()->toolTip(), "Focus");
}

} // namespace
