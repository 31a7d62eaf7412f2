// The wheel page as the user works it: banks, the parameter list, drags and
// drops on the grid, the menu, the Delete key, the sensitivity editor, the trash.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include "wheels/WheelsPageFixture.h"

namespace {

using WheelsPage = WheelsPageFixture;
using model::gCurrentBank;
using model::gWheelCells;

// Layer cell of layer 0..5, wheel index 0..4 on the grid.
constexpr int Row(int layer) { return 2 + 2 * layer; }
// Column 0 holds the row titles, so wheel index 0 is column 1. Row and Col give the cell of an
// assignment; adding 1 to the row gives its sensitivity cell.
constexpr int Col(int wheel) { return wheel + 1; }

TEST_F(WheelsPage, LayoutOfTheGrid) {
    MainForm& f = OpenDevice();
    // Two rows stand above the layers, then each of the six layers takes a layer row and a
    // sensitivity row: 2 + 2 * 6 = 14. Layer 5 therefore sits on rows 12 and 13.
    ASSERT_EQ(Grid(f)->rowCount(), 14);
    ASSERT_EQ(Grid(f)->columnCount(), 6);
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(Text(f, 0, c), QStringLiteral("Wheel %1").arg(c));
    for (int layer = 0; layer < 6; ++layer) {
        EXPECT_EQ(Text(f, Row(layer), 0), QStringLiteral("Layer%1").arg(layer + 1));
        EXPECT_EQ(Text(f, Row(layer) + 1, 0), "Sensitivity");
    }
    // The corner cell names the shown bank. No bank button is pressed here, so this is the bank
    // the page opens with.
    EXPECT_EQ(Text(f, 0, 0), "Intensity");
}

TEST_F(WheelsPage, ShowsTheBankAndItsAssignments) {
    MainForm& f = OpenDevice();
    const int a = Place(kCyan, 1); // bank 3, layer 0, wheel 1
    gDevices[1].Params[a].Name = u"Cyan A";
    // The grid shows the stored value less 3, so a stored 0 must appear as -3.
    gDevices[1].Params[a].Wheels.Slots[0].Sensitivity = 0;
    ShowWheelPage(f);
    QTest::mouseClick(f.Wheels.BankOption[3], Qt::LeftButton);
    EXPECT_EQ(gCurrentBank, 3);
    EXPECT_TRUE(f.Wheels.BankOption[3]->isChecked());
    EXPECT_FALSE(f.Wheels.BankOption[1]->isChecked());
    EXPECT_EQ(Text(f, 0, 0), "Color");
    EXPECT_EQ(Text(f, Row(0), Col(0)), "Cyan A") << "the parameter's own name";
    EXPECT_EQ(Text(f, Row(0) + 1, Col(0)), "-3");
    EXPECT_EQ(Text(f, Row(0), Col(1)), "");
    EXPECT_EQ(Text(f, Row(0) + 1, Col(1)), "");
    // Each value is written straight into the record, so the grid must be refreshed before it is
    // read. A stored 3 shows 0 and 6 shows 3, while 9 has no text and leaves the cell blank.
    for (const auto& [sensitivity, text] : {std::pair{3, "0"}, std::pair{6, "3"}, std::pair{9, ""}}) {
        gDevices[1].Params[a].Wheels.Slots[0].Sensitivity = static_cast<std::uint8_t>(sensitivity);
        f.Wheels.RefreshWheelsGrid();
        EXPECT_EQ(Text(f, Row(0) + 1, Col(0)), text) << sensitivity;
    }
    // A damaged cell naming no slot paints empty.
    model::WheelCell& damaged = gWheelCells[1].Cells(2, 2, 3);
    // Cells is indexed by layer, wheel index and bank, so this cell lies in the shown bank 3 and
    // is painted at Row(2), Col(2). It is marked with Used, yet its Par of 300 matches no
    // parameter slot.
    damaged.Used = -1;
    damaged.Par = 300;
    f.Wheels.RefreshWheelsGrid();
    EXPECT_EQ(Text(f, Row(2), Col(2)), "");
    // The bad cell must also be passed over without a message box.
    EXPECT_TRUE(prompter_.Shown().empty());
}

TEST_F(WheelsPage, TheListShowsTheUsedSlotsAndAClickPicksTheBankOfTheFirstAssignment) {
    MainForm& f = OpenDevice();
    for (int offset = 1; offset <= 5; ++offset) Place(kCyan, offset);
    // Slot 2 removed: the list shows slots 0, 1, 3, 4. Slot 3's assignment lies in bank 5.
    model::RemoveAllParamWheelAssignes(1, 2);
    // The wheel assignments go before the slot is freed, so no wheel cell is left pointing at a
    // free slot. ParCount drops to 4 although the highest used slot is still 4, so a list that
    // simply ran from 0 to ParCount - 1 would show the hole and miss the last slot.
    gDevices[1].Params[2].Type = model::kFreeType;
    gDevices[1].ParCount = 4;
    model::RemoveAllParamWheelAssignes(1, 3);
    // AttachParToWheel takes no bank and attaches in the current one, so bank 5 is made current
    // just for that call. Going back to bank 1 makes sure that the later click on the list has a
    // bank to change.
    gCurrentBank = 5;
    model::AttachParToWheel(1, 3, 0, 0);
    gCurrentBank = 1;
    ExpectAgrees();
    ShowWheelPage(f);
    QListWidget* list = f.Wheels.ListViewDeviceParameters;
    ASSERT_EQ(list->count(), 4);
    // The item carries its slot number, which differs from its row once a slot is free: row 2
    // stands for slot 3.
    EXPECT_EQ(list->item(2)->data(Qt::UserRole).toInt(), 3);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    EXPECT_EQ(gCurrentBank, 5);
    EXPECT_TRUE(f.Wheels.BankOption[5]->isChecked());

    // The third item dragged onto a free cell attaches slot 3.
    QMimeData* payload = list->model()->mimeData({list->model()->index(2, 0)});
    ASSERT_NE(payload, nullptr);
    // Making the payload also records where the drag began: 4 for the parameter list, 1 for a grid
    // cell. The drop puts it back to 0.
    EXPECT_EQ(model::gWheelDragSource, 4);
    EXPECT_TRUE(DropOn(f, payload, Row(3), Col(2)));
    EXPECT_EQ(model::gWheelDragSource, 0);
    EXPECT_EQ(gWheelCells[1].Cells(3, 2, 5).Par, 3);
    // Dragging from the list adds an assignment and keeps the one at layer 0, so the count goes
    // from 1 to 2.
    EXPECT_EQ(gDevices[1].Params[3].Wheels.Count, 2);
    EXPECT_EQ(node->data(0, kNodeTagRole).toString(), "1") << "the device is marked changed";
    ExpectAgrees();

    // Onto a used cell: refused with its message.
    payload = list->model()->mimeData({list->model()->index(0, 0)});
    // The answer has to be queued before the drop, because the message box is shown while the drop
    // is being handled.
    prompter_.AnswerMsg(qtkit::vbOK);
    // True means that the drop was handled, not that the parameter was assigned; the cell still
    // holds slot 3 afterwards.
    EXPECT_TRUE(DropOn(f, payload, Row(3), Col(2)));
    EXPECT_EQ(prompter_.MessageTexts(), std::vector<QString>{"Can't assign Parameter here !"});
    EXPECT_EQ(gWheelCells[1].Cells(3, 2, 5).Par, 3);
    ExpectAgrees();
}

TEST_F(WheelsPage, DraggingACellMovesOrSwapsIt) {
    MainForm& f = OpenDevice();
    const int a = Place(kCyan, 1);
    const int b = Place(kCyan, 2);
    ShowWheelPage(f);
    QTest::mouseClick(f.Wheels.BankOption[3], Qt::LeftButton);
    // Qt starts no drag when the model returns no mime data, so a null payload is what keeps an
    // empty cell in place.
    EXPECT_EQ(DragOf(f, Row(2), Col(2)), nullptr) << "an empty cell is not dragged";

    struct Step {
        // Layers and wheels are zero-based here, as Row and Col expect them.
        int fromLayer, fromWheel, toLayer, toWheel;
        int aLayer, aWheel; // where A is afterwards
    };
    // The steps form a chain, each starting where the one before left A, so their order matters. B
    // stays at layer 0, wheel index 1 until the last step, which drops A there and sends B to A's
    // old place at layer 4, wheel index 0.
    const Step steps[] = {
        {0, 0, 5, 2, 5, 2}, // to layer 6 of wheel 3
        {5, 2, 4, 0, 4, 0}, // from layer 6 to layer 5, wheel 1
        {4, 0, 4, 0, 4, 0}, // onto itself
        {4, 0, 0, 1, 0, 1}, // onto B: swapped
    };
    for (const Step& s : steps) {
        QMimeData* payload = DragOf(f, Row(s.fromLayer), Col(s.fromWheel));
        ASSERT_NE(payload, nullptr);
        EXPECT_EQ(model::gWheelDragSource, 1);
        EXPECT_TRUE(DropOn(f, payload, Row(s.toLayer), Col(s.toWheel)));
        const model::WheelAssignSlot& slot = gDevices[1].Params[a].Wheels.Slots[0];
        EXPECT_EQ(slot.Layer, s.aLayer);
        // A slot stores its layer from 0 but its wheel from 1: after the first step A has Layer 5
        // and Wheel 3, from wheel index 2.
        EXPECT_EQ(slot.Wheel, s.aWheel + 1);
        EXPECT_EQ(Text(f, Row(s.aLayer), Col(s.aWheel)), QString::fromStdU16String(gDevices[1].Params[a].Name.Str()));
        // The cell dropped on becomes the current one, so a menu command or key that follows acts
        // on the moved assignment.
        EXPECT_EQ(Grid(f)->currentRow(), Row(s.toLayer));
        ExpectAgrees();
    }
    EXPECT_EQ(gDevices[1].Params[b].Wheels.Slots[0].Layer, 4);
    // Wheel 1 is wheel index 0, the column A was dragged from.
    EXPECT_EQ(gDevices[1].Params[b].Wheels.Slots[0].Wheel, 1);
    EXPECT_TRUE(prompter_.Shown().empty());
}

TEST_F(WheelsPage, TheMenuOffersWhatTheCellHolds) {
    MainForm& f = OpenDevice();
    Place(kCyan, 1);
    ShowWheelPage(f);
    QTest::mouseClick(f.Wheels.BankOption[3], Qt::LeftButton);
    RightClick(f, Row(0), Col(0));
    EXPECT_TRUE(f.Params.CopyPar->isEnabled());
    EXPECT_TRUE(f.Params.CutPar->isEnabled());
    EXPECT_TRUE(f.Params.DeletePar->isEnabled());
    // The menu belongs to the configuration page and is shared; its properties entry is hidden
    // when it opens over the wheel grid.
    EXPECT_FALSE(f.Params.ParProp->isVisible());
    f.Params.ParMenu->hide();
    RightClick(f, Row(1), Col(3));
    // The right click moves the current cell too. The menu commands work on the current cell, so
    // without this they would act on a cell other than the one clicked.
    EXPECT_EQ(Grid(f)->currentRow(), Row(1));
    EXPECT_FALSE(f.Params.CopyPar->isEnabled());
    EXPECT_FALSE(f.Params.CutPar->isEnabled());
    EXPECT_FALSE(f.Params.DeletePar->isEnabled());
    f.Params.ParMenu->hide();
}

TEST_F(WheelsPage, CopyPasteCutAndDelete) {
    MainForm& f = OpenDevice();
    const int a = Place(kCyan, 1);
    // A new assignment starts with 3, so 5 shows that the paste carries the copied sensitivity and
    // does not fall back to the starting value.
    gDevices[1].Params[a].Wheels.Slots[0].Sensitivity = 5;
    Place(kCyan, 2);
    ShowWheelPage(f);
    QTest::mouseClick(f.Wheels.BankOption[3], Qt::LeftButton);

    Grid(f)->setCurrentCell(Row(0), Col(0));
    f.Params.CopyPar->trigger(); // the shared menu acts on this page
    EXPECT_TRUE(f.Params.PastePar->isEnabled());
    Grid(f)->setCurrentCell(Row(2), Col(3));
    f.Params.PastePar->trigger();
    // CellAssignment takes device, bank, layer and wheel index, whereas Cells takes the bank last.
    const model::WheelAssignSlot* pasted = model::CellAssignment(1, 3, 2, 3);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->Sensitivity, 5);
    // The paste adds a second assignment to the same parameter; it makes no new parameter.
    EXPECT_EQ(gDevices[1].Params[a].Wheels.Count, 2);
    ExpectAgrees();

    // Onto the other parameter's cell: refused, nothing orphaned.
    Grid(f)->setCurrentCell(Row(0), Col(1));
    prompter_.AnswerMsg(qtkit::vbOK);
    f.Params.PastePar->trigger();
    EXPECT_EQ(prompter_.MessageTexts(), std::vector<QString>{"Can't assign Parameter here !"});
    ExpectAgrees();

    Grid(f)->setCurrentCell(Row(2), Col(3));
    f.Params.CutPar->trigger();
    EXPECT_EQ(Text(f, Row(2), Col(3)), "");
    // Cut removes just the assignment in the current cell, and the first one at layer 0 remains.
    EXPECT_EQ(gDevices[1].Params[a].Wheels.Count, 1);
    ExpectAgrees();

    // The Delete key on a filled cell.
    node->setData(0, kNodeTagRole, QString());
    Grid(f)->setCurrentCell(Row(0), Col(0));
    QTest::keyClick(Grid(f), Qt::Key_Delete);
    EXPECT_EQ(Text(f, Row(0), Col(0)), "");
    EXPECT_EQ(gDevices[1].Params[a].Wheels.Count, 0);
    // The tag was emptied before the key press, so the mark comes from the deletion and not from
    // the paste or cut above.
    EXPECT_EQ(node->data(0, kNodeTagRole).toString(), "1");
    ExpectAgrees();
}

TEST_F(WheelsPage, TheSensitivityEditor) {
    MainForm& f = OpenDevice();
    const int a = Place(kCyan, 1);
    ShowWheelPage(f);
    QTest::mouseClick(f.Wheels.BankOption[3], Qt::LeftButton);
    QComboBox* combo = f.Wheels.ComboWheelSense;
    // The plain click comes first, as with a real mouse. Positions are relative to the viewport,
    // which is the widget that receives the grid's mouse events.
    const auto doubleClick = [&](int row, int col) {
        const QPoint at = Grid(f)->visualItemRect(Grid(f)->item(row, col)).center();
        QTest::mouseClick(Grid(f)->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(Grid(f)->viewport(), Qt::LeftButton, {}, at);
    };
    const auto open = [&] { doubleClick(Row(0) + 1, Col(0)); };
    // The record is read anew on each call, so every check sees what the editor has stored by
    // then.
    const auto sensitivity = [&] { return gDevices[1].Params[a].Wheels.Slots[0].Sensitivity; };

    open();
    ASSERT_FALSE(combo->isHidden());
    // The list index equals the stored sensitivity, not the number shown: index 3 is shown as 0
    // and index 5 as 2.
    EXPECT_EQ(combo->currentIndex(), 3);
    // Changing the index alone stores nothing; the value is written by Return or by losing the
    // focus, and Esc drops it.
    combo->setCurrentIndex(5);
    QTest::keyClick(combo, Qt::Key_Escape);
    EXPECT_TRUE(combo->isHidden());
    EXPECT_EQ(sensitivity(), 3) << "Esc keeps the value";

    open();
    combo->setCurrentIndex(5);
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_TRUE(combo->isHidden());
    EXPECT_EQ(sensitivity(), 5);
    EXPECT_EQ(Text(f, Row(0) + 1, Col(0)), "2");
    EXPECT_EQ(node->data(0, kNodeTagRole).toString(), "1");

    open();
    combo->setCurrentIndex(1);
    // The event is sent directly, so the test does not depend on the window system giving or
    // taking the focus.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(combo, &out);
    EXPECT_EQ(sensitivity(), 1) << "losing the focus stores it";

    // An empty sensitivity cell opens nothing.
    doubleClick(Row(3) + 1, Col(2));
    EXPECT_TRUE(combo->isHidden());
}

TEST_F(WheelsPage, TheTrashTakesOnlyADraggedLayerCellOfTheShownBank) {
    MainForm& f = OpenDevice();
    const int a = Place(kCyan, 1);
    ShowWheelPage(f);
    QTest::mouseClick(f.Wheels.BankOption[3], Qt::LeftButton);
    // The same parameter in bank 4 too.
    Grid(f)->setCurrentCell(Row(0), Col(0));
    // The copied assignment outlives the change of bank, and the paste goes into whichever bank is
    // shown, here bank 4.
    f.Wheels.CopyPar_Click();
    QTest::mouseClick(f.Wheels.BankOption[4], Qt::LeftButton);
    Grid(f)->setCurrentCell(Row(1), Col(1));
    f.Wheels.PastePar_Click();
    // Bank 3 must be shown again, since the drag below starts from its cell at Row(0), Col(0).
    QTest::mouseClick(f.Wheels.BankOption[3], Qt::LeftButton);
    ASSERT_EQ(gDevices[1].Params[a].Wheels.Count, 2);

    // Entered, then dropped on, as a drag arrives.
    const auto drop = [&](QMimeData* data) {
        QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.Wheels.PictureTrash, &enter);
        QDropEvent event(QPointF(5, 5), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.Wheels.PictureTrash, &event);
        // The events only borrow the payload, so the helper takes ownership and frees it after the
        // drop.
        delete data;
    };
    // Not a drag from the grid.
    model::gWheelDragSource = 4;
    // The numbers match bank 3, Row(0) = 2 and Col(0) = 1, the filled cell, but the source of 4
    // says that the drag began in the parameter list.
    auto* foreign = new QMimeData;
    foreign->setData(drag::kWheelCellMime, "3,2,1");
    drop(foreign);
    EXPECT_EQ(gDevices[1].Params[a].Wheels.Count, 2);

    // DragOf sets the source to 1 while making the payload, so this drop counts as a drag from the
    // grid and removes the assignment.
    drop(DragOf(f, Row(0), Col(0)));
    EXPECT_EQ(gDevices[1].Params[a].Wheels.Count, 1);
    EXPECT_EQ(Text(f, Row(0), Col(0)), "");
    EXPECT_EQ(model::gWheelDragSource, 0);
    EXPECT_NE(model::CellAssignment(1, 4, 1, 1), nullptr) << "bank 4 keeps its assignment";
    ExpectAgrees();
}

} // namespace
