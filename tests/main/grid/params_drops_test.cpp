// Palette types dropped on the configuration grid and on the Extern cell:
// what is placed, what is refused with which message, and the modified mark.
#include <QAction>
#include <QListWidget>

#include "grid/ParamsPageFixture.h"

namespace {

using ParamsDrops = ParamsPageTest;

TEST_F(ParamsDrops, ADropOnAnEmptyCellPlacesTheTypeThere) {
    Open(false);
    ASSERT_TRUE(DropOn(7, kPan));
    const int slot = SlotOn(7, kPan);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(Cell(7), slot);
    EXPECT_EQ(Dev().Params[slot].Name, u"Pan");
    // The count covers parameters placed on the grid; a drop on the Extern cell leaves it alone.
    EXPECT_EQ(Dev().ParCount, 1);
    EXPECT_EQ(Text(7), "Pan");
    EXPECT_EQ(Tag(), "1") << "a palette drop marks the device";
    EXPECT_EQ(Grid()->currentRow(), Row(7));
    EXPECT_EQ(Grid()->currentColumn(), Col(7));
    EXPECT_TRUE(prompter_.Shown().empty());
}

TEST_F(ParamsDrops, AnotherKindOfDataChangesNothing) {
    Open(false);
    QMimeData text;
    // Plain text is turned away for its format, whatever it says. The second object has the right
    // format but content that does not pass, so both stages of the test are covered.
    text.setText(QStringLiteral("2"));
    EXPECT_FALSE(DropData(Grid(), Row(1), Col(1), text));
    QMimeData bad;
    bad.setData(drag::kPaletteTypeMime, "70");
    EXPECT_FALSE(DropData(Grid(), Row(1), Col(1), bad));
    EXPECT_FALSE(DropData(Ext(), 0, 0, bad));
    EXPECT_EQ(UsedSlots(), 0);
    EXPECT_EQ(Tag(), "") << "refused before the mark";
    // Qt's item views consult the model's formats when deciding whether data may be dropped, so
    // the palette format has to be announced here.
    EXPECT_TRUE(Grid()->model()->mimeTypes().contains(drag::kPaletteTypeMime));
}

TEST_F(ParamsDrops, TheFifthOfATypeIsRefusedOnTalvekGridsOnly) {
    for (const bool talvek : {true, false}) {
        SCOPED_TRACE(talvek ? "Talvek" : "Orvalis");
        Open(talvek);
        // Four Dimmers on separate offsets reach the limit for one type without touching the limit
        // for one offset.
        for (int offset = 1; offset <= 4; ++offset) ASSERT_TRUE(DropOn(offset, kDimmer));
        ClearTag();
        // True means that the grid took the drop event, not that a parameter was placed. A refusal
        // by the rules comes later, so the assertion holds for both families.
        ASSERT_TRUE(DropOn(10, kDimmer));
        if (talvek) {
            ASSERT_EQ(prompter_.MessageTexts(),
                      std::vector<QString>{"Can't assign more then 4 identical parameters !"});
            EXPECT_EQ(prompter_.Shown()[0].title, "Error");
            EXPECT_EQ(prompter_.Shown()[0].buttons(), qtkit::vbOKOnly);
            EXPECT_EQ(Cell(10), model::kEmptyCell);
            EXPECT_EQ(UsedSlots(), 4);
            EXPECT_EQ(Tag(), "1") << "the drop marks the device before any test";
            // The Extern cell makes no such test.
            ASSERT_TRUE(DropOnExtern(kDimmer));
            EXPECT_EQ(UsedSlots(), 5);
            EXPECT_EQ(Ext()->item(0, 0)->text(), "Dimmer");
        } else {
            EXPECT_TRUE(prompter_.Shown().empty());
            EXPECT_EQ(UsedSlots(), 5);
        }
        // Each pass needs a window of its own, and the messages of the last one must be gone
        // before the next family is checked.
        Reopen();
    }
}

TEST_F(ParamsDrops, ADropOnAnOccupiedOffsetJoinsItAndSharesTheHomeValue) {
    Open(false);
    ASSERT_TRUE(DropOn(3, kDimmer));
    const int first = SlotOn(3, kDimmer);
    // Set after the first drop, so the second parameter can have 77 from no other place than the
    // one already on the offset.
    Dev().Params[first].HomeLow = 77;
    ASSERT_TRUE(DropOn(3, kCyan));
    const int second = SlotOn(3, kCyan);
    ASSERT_GE(second, 0);
    // The record now has two parameters on offset 3, but a cell can name just one. The shared mark
    // in the label cell tells the user that there are more.
    EXPECT_EQ(Cell(3), first) << "the cell keeps showing the first";
    EXPECT_EQ(LabelValue(3), model::kSharedMark);
    EXPECT_EQ(Dev().Params[second].HomeLow, 77);
    EXPECT_EQ(Text(3), "Dimmer");
    EXPECT_FALSE(CellPicture(Grid()->item(Row(3) + 1, Col(3))).isNull()) << "the shared mark";
    EXPECT_EQ(Grid()->item(Row(3) + 1, Col(3))->text(), "3");
}

TEST_F(ParamsDrops, ADropOnTheControlCellLandsOnItsOffset) {
    MainForm& f = Open(false);
    // The record and the grid map are separate, so both are set: the record counts from zero, and
    // the map needs the control value in the matching cell.
    Dev().Control.Offset = 8; // offset 9
    Map().Cells(Row(9), Col(9)) = model::kControlCell;
    f.Params.RefreshGrid();
    ASSERT_TRUE(DropOn(9, kTilt));
    const int slot = SlotOn(9, kTilt);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(Cell(9), model::kControlCell);
    EXPECT_EQ(Text(9), "Control");
    EXPECT_EQ(LabelValue(9), model::kSharedMark);
    // The control channel is not a parameter slot, so there is no home value to take over and the
    // type's own default stays.
    EXPECT_EQ(Dev().Params[slot].HomeLow, model::gParamTypes[kTilt].HomeLow) << "no home value shared";
    EXPECT_EQ(f.StatusBar1Panels[4]->text(), "On Offset: 9");
}

TEST_F(ParamsDrops, RefusalsPlaceNothing) {
    // An Orvalis window, because in a Talvek one the fifth Cyan below would already be refused by
    // the limit of four identical parameters.
    MainForm& f = Open(false);
    // Offset 1: five parameters; offset 3: a 16-bit Dimmer's fine part on offset 4.
    for (int n = 0; n < 5; ++n) ASSERT_TRUE(DropOn(1, kCyan));
    ASSERT_TRUE(DropOn(3, kDimmer));
    const int dimmer = SlotOn(3, kDimmer);
    Dev().Params[dimmer].Flags |= 32;
    Dev().Offsets[dimmer].Fine = 3;
    Map().Cells(Row(4), Col(4)) = model::kFineCellBase + dimmer;
    f.Params.RefreshGrid();
    const int used = UsedSlots();

    // Four drops follow but three messages are expected: the first Extern drop finds an empty cell
    // and is placed, which makes the next one a refusal.
    ASSERT_TRUE(DropOn(1, kPan));
    ASSERT_TRUE(DropOn(4, kPan));
    ASSERT_TRUE(DropOnExtern(kFocus));
    ASSERT_TRUE(DropOnExtern(kPan));
    EXPECT_EQ(prompter_.MessageTexts(),
              (std::vector<QString>{"Can't assign more then 5 parameters on one offset !",
                                    "Can't assign on fine offset", "First Delete the Parameter"}));
    for (const qtkit::ShownPrompt& p : prompter_.Shown()) EXPECT_EQ(p.title, "Error");
    // Six slots are in use before the drops, five Cyans and the Dimmer, and seven after them.
    EXPECT_EQ(UsedSlots(), used + 1) << "only the first Extern drop placed";
    EXPECT_EQ(Text(4), "Fine");
    EXPECT_EQ(Ext()->item(0, 0)->text(), "Focus");

    // A drop on an empty cell is never refused by the five-parameter test.
    ASSERT_TRUE(DropOn(2, kPan));
    EXPECT_EQ(Text(2), "Pan");
}

TEST_F(ParamsDrops, ADropOnTheExternCellMarksTheDevice) {
    Open(false);
    ASSERT_TRUE(DropOnExtern(kFocus));
    // ExternPar is a slot index once the cell is filled; the assertion keeps an empty value from
    // being used as one.
    const int slot = Dev().ExternPar;
    ASSERT_LT(slot, model::kParamSlots);
    EXPECT_EQ(Dev().Params[slot].Name, u"Focus");
    EXPECT_EQ(Ext()->item(0, 0)->text(), "Focus");
    // The Extern parameter takes up a slot, yet it is not counted among the parameters on the
    // grid.
    EXPECT_EQ(Dev().ParCount, 0);
    EXPECT_EQ(Tag(), "1") << "the record changed, so the close must offer to save it";
}

TEST_F(ParamsDrops, AFullDeviceRefusesWithTheRulesMessage) {
    Open(false);
    for (int i = 0; i < model::kParamSlots; ++i) {
        // The slots are filled in the record itself, since drops would run into the limit of five
        // on one offset long before the device was full.
        Dev().Params[i].Type = kCyan;
        Dev().Offsets[i].Coarse = 100;
    }
    // Makes the cell show slot 0, so that the drop meets an occupied offset and takes the path of
    // joining it. Every slot lies there, yet the message expected is the one for a full device and
    // not the one for a full offset.
    Map().Cells(Row(101), Col(101)) = 0;
    ASSERT_TRUE(DropOn(101, kPan));
    ASSERT_TRUE(DropOnExtern(kPan));
    EXPECT_EQ(prompter_.MessageTexts(),
              (std::vector<QString>{"Too many parameters were allready assigned", "No place for more parameters"}));
    // The shared mark must be written after a slot has been found; written earlier, it would
    // announce a second parameter that does not exist.
    EXPECT_EQ(LabelValue(101), model::kEmptyCell) << "no mark without a placed parameter";
}

} // namespace

namespace {

TEST_F(ParamsDrops, ThePaletteDragsEachTypeByItsPosition) {
    MainForm& f = Open(false);
    QListWidget* palette = f.Params.ListParam;
    // The position in the list is what identifies a type when it is dragged, so the list must hold
    // each type once and in the order of the type table.
    ASSERT_EQ(palette->count(), model::kParamTypeCount);
    QAbstractItemModel* m = palette->model();
    EXPECT_EQ(m->mimeTypes(), QStringList{drag::kPaletteTypeMime});
    EXPECT_FALSE(palette->acceptDrops()) << "a drop on the palette itself does nothing";
    // The first, one from the middle and the last type. The braces turn the enumerators into int,
    // because the list needs a single element type.
    for (int type : {int{kDimmer}, int{kColorWheel}, model::kParamTypeCount - 1}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(palette->item(type)->text(), QString::fromStdU16String(model::gParamTypeNames[type]));
        EXPECT_FALSE(palette->item(type)->icon().isNull());
        // The model hands over a new object that the caller owns, hence the unique_ptr.
        std::unique_ptr<QMimeData> data(m->mimeData({m->index(type, 0)}));
        ASSERT_NE(data, nullptr);
        const auto payload = drag::DecodePaletteType(data.get());
        ASSERT_TRUE(payload.has_value());
        // The payload counts from 1: Dimmer, type 0, travels as 1 and the colour wheel, type 9, as
        // 10. The fixture's own drops add the same one.
        EXPECT_EQ(payload->position, type + 1);
    }
    // What the palette gives is what the grid takes.
    std::unique_ptr<QMimeData> pan(m->mimeData({m->index(kPan, 0)}));
    ASSERT_TRUE(DropData(Grid(), Row(12), Col(12), *pan));
    EXPECT_EQ(Text(12), "Pan");
}

} // namespace
