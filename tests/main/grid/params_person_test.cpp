// The configuration page as a person uses it: Pan, Tilt and a Color Wheel
// dragged onto a library device, Pan made 16-bit in its dialog, the device
// saved, the editor started again: the grid shows the same.
#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QMimeData>
#include <QTableWidget>
#include <QTimer>
#include <memory>

#include "PropForm.h"
#include "commands/CommandsFixture.h"
#include "grid/DragPayload.h"
#include "model/DeviceChecks.h"
#include "model/DialogPort.h"
#include "model/GridRules.h"

namespace {

// Walks through one session with real clicks, drops and key presses, and compares the whole grid
// before the save with the grid after a restart. The helpers read the grid into a list and
// double-click an offset. The order matters: the texts are taken before the save, and the old
// window is gone before the new one loads.
class ParamsPerson : public CommandsFixture {
protected:
    // Row by row, so the cell at row r and column c has the index r * 6 + c.
    static QStringList GridTexts(MainForm& f) {
        QStringList texts;
        QTableWidget* g = f.Params.CfgGrid;
        for (int r = 0; r < g->rowCount(); ++r)
            for (int c = 0; c < g->columnCount(); ++c) texts << g->item(r, c)->text();
        return texts;
    }
    static void DoubleClick(QTableWidget* g, int offset1) {
        const int row = model::OffsetRow(offset1 - 1);
        const int col = model::OffsetCol(offset1 - 1);
        // The rectangle below is in viewport coordinates, so the cell has to be scrolled into view
        // for the click to hit it.
        g->scrollToItem(g->item(row, col));
        const QPoint p = g->visualItemRect(g->item(row, col)).center();
        // A complete click goes ahead of the double-click, so the handlers for a plain press run
        // first, as they do with a real mouse.
        QTest::mousePress(g->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        QTest::mousePress(g->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    }
};

TEST_F(ParamsPerson, DropsAndA16BitPanComeBackAfterSaveAndRestart) {
    // A pointer, because the restart replaces the window and f must then name the new one.
    MainForm* f = &Open(false, {{QStringLiteral("Spot"), 5, 3}});
    ClickNode(*f, QStringLiteral("Spot"));
    ClickTab(f->TabDeviceProp, 1);
    ASSERT_EQ(gCurrentTab, 2);
    const int colorWheel = model::GetParTypeByName(u"Color Wheel");
    // Stops here if the name is unknown, before a number that is no type gets dropped.
    ASSERT_LT(colorWheel, kParamTypeCount);
    ASSERT_TRUE(DropType(*f, 1, 1)); // Pan
    ASSERT_TRUE(DropType(*f, 3, 2)); // Tilt
    ASSERT_TRUE(DropType(*f, 5, colorWheel));

    // Pan made 16-bit with its fine part on offset 2, in the parameter dialog.
    bool worked = false;
    // Queued before the double-click, which does not return while the dialog is open; the dialog's
    // own event loop runs this code.
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<params::PropForm*>(model::gPropForm);
        ASSERT_NE(dialog, nullptr);
        dialog->ComboParResoulution->setFocus();
        QTest::keyClick(dialog->ComboParResoulution, Qt::Key_Down); // "16 bit"
        dialog->Txt16->setFocus();
        dialog->Txt16->selectAll();
        QTest::keyClicks(dialog->Txt16, QStringLiteral("2"));
        QTest::mouseClick(dialog->CmdOk, Qt::LeftButton);
        worked = !dialog->isVisible();
        // Closes a dialog that refused the input, so that the test fails at the check below and
        // does not hang.
        if (dialog->isVisible()) dialog->reject();
    });
    DoubleClick(f->Params.CfgGrid, 1);
    ASSERT_TRUE(worked) << ::testing::PrintToString(Messages());
    const QStringList before = GridTexts(*f);
    // Offsets count from 0 in these calls: 1 is the second offset, row 0 and column 1, index 1.
    EXPECT_EQ(before[model::OffsetRow(1) * 6 + model::OffsetCol(1)], "Fine");
    EXPECT_EQ(before[model::OffsetRow(4) * 6 + model::OffsetCol(4)], "Color Wheel");

    // Drops the earlier messages, so the count below is that of the save alone.
    prompter_.Clear();
    prompter_.AnswerMsg(qtkit::vbOK);
    Click(f->SaveButton);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].startsWith(QStringLiteral("Save Succesfull"))) << Messages()[0].toStdString();

    form_->UnloadForm();
    form_.reset();
    // This global outlives the window; reset, it cannot pass the device on to the new one, which
    // has to read it from disk.
    gDeviceCount = 0;
    f = &Load(SM_NORMAL);
    RunTimer(*f);
    ClickNode(*f, QStringLiteral("Spot"));
    ClickTab(f->TabDeviceProp, 1);
    EXPECT_EQ(GridTexts(*f), before);
}

} // namespace
