// A wheel assignment dragged with the mouse to another cell, as a person
// does it: the device changes and is marked changed, the drop outside a layer
// cell changes nothing, and the saved device has the new assignment after a
// restart.
#include <QDrag>
#include <QMouseEvent>
#include <QTableWidget>

#include "DragEvents.h"
#include "grid/DragPayload.h"
#include "saving/SaveWindowFixture.h"
#include "wheels/WheelDragPayload.h"

namespace {

class WheelDrag : public SaveWindowFixture {
protected:
    static constexpr int kCyan = 6;
    static constexpr int kColorBank = 3;
    // Layer cell of layer 0..5, wheel index 0..4.
    static constexpr int Row(int layer) { return 2 + 2 * layer; }
    static constexpr int Col(int wheel) { return wheel + 1; }

    static QTableWidget* Grid(MainForm& f) { return f.Wheels.MSHFlexGridWheelsAssign; }
    static QStringList Texts(MainForm& f) {
        QStringList texts;
        for (int r = 0; r < Grid(f)->rowCount(); ++r)
            for (int c = 0; c < Grid(f)->columnCount(); ++c) texts << Grid(f)->item(r, c)->text();
        return texts;
    }
    void ShowColorBank(MainForm& f) {
        ClickTab(f.TabDeviceProp, 2);
        QTest::mouseClick(f.Wheels.BankOption[kColorBank], Qt::LeftButton);
    }
    // The press on a cell and the moves with the button held that start the
    // grid's drag; the drag the grid made, or null.
    static QDrag* StartDrag(MainForm& f, int row, int col) {
        QWidget* viewport = Grid(f)->viewport();
        const QPoint from = CellCentre(Grid(f), row, col);
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
        for (const QPoint& to : {from + QPoint(2, 0), from + QPoint(40, 20)}) {
            QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(viewport, &move);
        }
        return Grid(f)->findChild<QDrag*>();
    }
    static const model::WheelAssignSlot& FirstSlotOf(const model::DeviceRecord& d, const std::u16string& name) {
        for (const model::DeviceParam& p : d.Params)
            if (p.Type != model::kFreeType && p.Name.Str() == name) return p.Wheels.Slots[0];
        ADD_FAILURE() << "no parameter of that name";
        return d.Params[0].Wheels.Slots[0];
    }
};

TEST_F(WheelDrag, ADraggedAssignmentMovesInTheDeviceAndIsThereAfterSaveAndRestart) {
    MainForm& f = Open(false, {{QStringLiteral("Spot"), 12}});
    ClickNode(f, QStringLiteral("Spot"));
    ClickTab(f.TabDeviceProp, 1);
    ASSERT_TRUE(DropType(f, 1, kCyan)); // layer 1 of wheel 1 in the color bank
    ShowColorBank(f);
    const QString name = Grid(f)->item(Row(0), Col(0))->text();
    ASSERT_FALSE(name.isEmpty());
    Click(f.SaveButton);
    QTreeWidgetItem* node = NodeByText(f, QStringLiteral("Spot"));
    ASSERT_EQ(node->data(0, kNodeTagRole).toString(), QString());

    QDrag* drag = StartDrag(f, Row(0), Col(0));
    ASSERT_NE(drag, nullptr) << "the press and move on a filled layer cell start a drag";
    // A drag that offered a move would let Qt move the items on the grid
    // itself and clear the dragged cell afterwards.
    EXPECT_EQ(drag->supportedActions(), Qt::CopyAction);
    ASSERT_TRUE(DropOnCell(Grid(f), Row(5), Col(2), *drag->mimeData(), drag->supportedActions()));
    const model::WheelAssignSlot& moved = FirstSlotOf(gDevices[f.devIndex], name.toStdU16String());
    EXPECT_EQ(moved.Layer, 5);
    EXPECT_EQ(moved.Wheel, 3);
    EXPECT_EQ(moved.Bank, kColorBank);
    EXPECT_EQ(Grid(f)->item(Row(5), Col(2))->text(), name);
    EXPECT_TRUE(Grid(f)->item(Row(0), Col(0))->text().isEmpty());
    EXPECT_EQ(node->data(0, kNodeTagRole).toString(), QStringLiteral("1")) << "the device is marked changed";

    // Onto the header, a layer title and a sensitivity cell: nothing changes.
    const QStringList shown = Texts(f);
    struct Cell {
        int row, col;
    };
    for (const Cell c : {Cell{0, 1}, Cell{1, 2}, Cell{Row(2), 0}, Cell{Row(5) + 1, Col(2)}, Cell{Row(1) + 1, 1}}) {
        std::unique_ptr<QMimeData> cell(drag::Encode(drag::WheelCellDrag{kColorBank, Row(5), Col(2)}));
        DropOnCell(Grid(f), c.row, c.col, *cell);
        EXPECT_EQ(Texts(f), shown) << c.row << "," << c.col;
        EXPECT_EQ(moved.Layer, 5);
        EXPECT_EQ(moved.Wheel, 3);
    }

    prompter_.Clear();
    Click(f.SaveButton);
    EXPECT_EQ(Messages().size(), 1u);
    form_->UnloadForm();
    form_.reset();
    gDeviceCount = 0;
    MainForm& again = Load(SM_NORMAL);
    RunTimer(again);
    ClickNode(again, QStringLiteral("Spot"));
    ShowColorBank(again);
    EXPECT_EQ(Grid(again)->item(Row(5), Col(2))->text(), name);
    EXPECT_TRUE(Grid(again)->item(Row(0), Col(0))->text().isEmpty());
    EXPECT_EQ(FirstSlotOf(gDevices[again.devIndex], name.toStdU16String()).Layer, 5);
}

} // namespace
