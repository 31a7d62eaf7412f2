#pragma once
// The parameter-setup page of a main window with one new device open on it,
// and the gestures a user makes there: presses, clicks, double-clicks and
// palette drops on cells, menu choices.
#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <memory>

#include "DragEvents.h"
#include "MainFormFixture.h"
#include "grid/DragPayload.h"
#include "grid/GridCellDelegate.h"
#include "model/DeviceList.h"
#include "model/GridRules.h"
#include "model/WheelRules.h"

// Parameter types the tests use.
enum TestType : int { kDimmer = 0, kPan = 1, kTilt = 2, kCyan = 6, kColorWheel = 9, kFocus = 43 };

class ParamsPageTest : public MainFormFixture {
protected:
    void TearDown() override {
        // Refusals are boxes the tests read; a reported failure is a fault.
        for (const qtkit::ShownPrompt& p : prompter_.Shown())
            EXPECT_NE(p.title, "Quorbel Error") << p.text.toStdString();
        if (form_) form_->Params.ParMenu->close();
        prompter_.SetDefaultMsgAnswer(qtkit::vbNo); // the close asks to save a changed device
        MainFormFixture::TearDown();
    }

    // A window of the family with the new device "Spot" selected and the
    // parameter-setup page shown.
    MainForm& Open(bool talvek) {
        prompter_.SetDefaultMsgAnswer(qtkit::vbOK);
        Install();
        SetSetting("Setting", "WorkInTalvek", talvek ? "1" : "0");
        MainForm& f = Load(SM_NORMAL);
        f.TimerStartLoadTimer->stop();
        model::ResizeDeviceList(1);
        f.devIndex = 1;
        node_ = f.Tree.AddNode(f.Tree.Root(), QStringLiteral("c_1"), QStringLiteral("Spot"), kImageDevice,
                               kImageDeviceSelected);
        f.Tree.OrgTree->setCurrentItem(node_);
        f.Tree.gSelectedNode = node_;
        model::InitDeviceSteps(gDevices[1]);
        model::InitHex(gDevices[1]);
        gDevices[1].Name = u"Spot";
        gDevices[1].Id = 7001;
        gGridBlocks.ReDimPreserve(1);
        model::gWheelCells.ReDimPreserve(1);
        model::GridReset(1);
        model::InitWheelsPatch(1);
        model::gCurrentBank = 1;
        f.Details.Refresh_Tab1();
        // Shown as a click shows it: the pages enabled.
        f.Tree.EnableDevicePages();
        ClickTab(f.TabDeviceProp, 1);
        EXPECT_EQ(gCurrentTab, 2);
        return f;
    }

    // Closes the window (declining the save) for the next Open.
    void Reopen() {
        prompter_.SetDefaultMsgAnswer(qtkit::vbNo);
        form_->UnloadForm();
        form_.reset();
        prompter_.Clear();
    }

    MainForm& F() { return *form_; }
    QTableWidget* Grid() { return form_->Params.CfgGrid; }
    QTableWidget* Ext() { return form_->Params.ExtGrid; }
    model::DeviceRecord& Dev() { return gDevices[1]; }
    model::GridBlock& Map() { return gGridBlocks[1]; }
    QString Tag() const { return node_->data(0, kNodeTagRole).toString(); }
    void ClearTag() { node_->setData(0, kNodeTagRole, QString()); }

    // Cells of a 1-based offset.
    static int Row(int offset) { return model::OffsetRow(offset - 1); }
    static int Col(int offset) { return model::OffsetCol(offset - 1); }
    QString Text(int offset) { return Grid()->item(Row(offset), Col(offset))->text(); }
    std::int16_t Cell(int offset) { return Map().Cells(Row(offset), Col(offset)); }
    std::int16_t LabelValue(int offset) { return Map().Cells(Row(offset) + 1, Col(offset)); }

    static QPoint Centre(QTableWidget* g, int row, int col) {
        g->scrollToItem(g->item(row, col));
        return g->visualItemRect(g->item(row, col)).center();
    }
    static void Click(QTableWidget* g, int row, int col, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(g->viewport(), button, Qt::NoModifier, Centre(g, row, col));
    }
    // A double-click as the platform delivers it: press, release, press,
    // double-click, release.
    static void DoubleClick(QTableWidget* g, int row, int col) {
        const QPoint p = Centre(g, row, col);
        QTest::mousePress(g->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        QTest::mousePress(g->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    }

    // A palette type dropped on a cell as a drag delivers it; true when the
    // grid took the drop.
    static bool DropData(QTableWidget* g, int row, int col, const QMimeData& data) {
        return DropOnCell(g, row, col, data);
    }
    static bool DropType(QTableWidget* g, int row, int col, int type) {
        std::unique_ptr<QMimeData> data(drag::Encode(drag::PaletteType{static_cast<std::int16_t>(type + 1)}));
        return DropData(g, row, col, *data);
    }
    bool DropOn(int offset, int type) { return DropType(Grid(), Row(offset), Col(offset), type); }
    bool DropOnExtern(int type) { return DropType(Ext(), 0, 0, type); }

    // Chooses a menu item as the user clicks it in the open menu.
    void Choose(QAction* action) {
        QMenu* menu = form_->Params.ParMenu;
        ASSERT_TRUE(menu->isVisible());
        ASSERT_TRUE(action->isEnabled());
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
    }
    // A right click on a cell, then a menu item.
    void MenuOn(int offset, QAction* action) {
        Click(Grid(), Row(offset), Col(offset), Qt::RightButton);
        Choose(action);
    }
    void MenuOnExtern(QAction* action) {
        Click(Ext(), 0, 0, Qt::RightButton);
        Choose(action);
    }

    QStringList ChooserItems() {
        QStringList items;
        for (int i = 0; i < form_->Params.ParCombo->count(); ++i) items << form_->Params.ParCombo->itemText(i);
        return items;
    }

    // The slot the record holds on a 1-based offset with the type, or -1.
    int SlotOn(int offset, int type) {
        for (int i = 0; i < model::kParamSlots; ++i)
            if (Dev().Params[i].Type == type && Dev().Offsets[i].Coarse == offset - 1) return i;
        return -1;
    }
    int UsedSlots() {
        int n = 0;
        for (int i = 0; i < model::kParamSlots; ++i) n += Dev().Params[i].Type != model::kFreeType;
        return n;
    }

    // Runs check on the modal dialog the next step opens, then cancels it.
    static void OnNextDialog(std::function<void(QDialog*)> check) {
        QTimer::singleShot(0, [check = std::move(check)] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << "no dialog opened";
            check(dialog);
            dialog->reject();
        });
    }

    QTreeWidgetItem* node_ = nullptr;
};
