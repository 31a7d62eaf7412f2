#pragma once
// An Orvalis window showing a device on the wheel page, its parameters laid
// as the configuration page lays them.
#include <QContextMenuEvent>
#include <QMimeData>
#include <QTableWidget>
#include <QTimer>

#include "MainFormFixture.h"
#include "model/DeviceList.h"
#include "model/GridRules.h"
#include "model/WheelDrops.h"
#include "model/WheelRules.h"

class WheelsPageFixture : public MainFormFixture {
protected:
    void TearDown() override {
        prompter_.SetDefaultMsgAnswer(qtkit::vbNo); // the changed device is not saved at the close
        MainFormFixture::TearDown();
    }

    // Parameter types used here.
    static constexpr std::int16_t kDimmer = 0, kCyan = 6, kGobo = 18;

    MainForm& OpenDevice() {
        Install();
        SetSetting("Setting", "WorkInTalvek", "0");
        MainForm& f = Load(SM_NORMAL);
        f.TimerStartLoadTimer->stop();
        node = AddSelectedDevice(f, u"Spot", QString());
        model::InitDeviceSteps(gDevices[1]);
        model::InitHex(gDevices[1]);
        gDevices[1].Name = u"Spot";
        gGridBlocks.ReDimPreserve(1);
        model::gWheelCells.ReDimPreserve(1);
        model::gWheelCells[1] = model::WheelGrid{}; // the tables outlive a window
        model::GridReset(1);
        model::InitWheelsPatch(1);
        model::gWheelClipOrigin = model::WheelClipOrigin{};
        gDevices[1].Id = 7;
        f.Details.Refresh_Tab1(); // the details page shows the device, as a click shows it
        f.Wheels.InitWheelsGrid();
        return f;
    }
    // Lays a palette type on a 1-based offset; returns its slot.
    static int Place(std::int16_t type, int offset1) {
        model::gDropRow = model::OffsetRow(offset1 - 1);
        model::gDropCol = model::OffsetCol(offset1 - 1);
        model::gDropOnOccupied = false;
        model::AddParToDevice(1, static_cast<std::int16_t>(type + 1), static_cast<std::int16_t>(offset1));
        return model::gCurParamIndex;
    }
    static void ShowWheelPage(MainForm& f) {
        f.TabDeviceProp->setEnabled(true);
        ClickTab(f.TabDeviceProp, 2);
    }
    QTableWidget* Grid(MainForm& f) { return f.Wheels.MSHFlexGridWheelsAssign; }
    QString Text(MainForm& f, int row, int col) {
        const QTableWidgetItem* item = Grid(f)->item(row, col);
        return item ? item->text() : QString();
    }
    // What a drag of cell (row, col) would carry, made as Qt makes it.
    QMimeData* DragOf(MainForm& f, int row, int col) {
        return Grid(f)->model()->mimeData({Grid(f)->model()->index(row, col)});
    }
    // A drop of data on cell (row, col) through the grid's own drop entry.
    bool DropOn(MainForm& f, QMimeData* data, int row, int col) {
        const bool taken =
            Grid(f)->model()->dropMimeData(data, Qt::MoveAction, -1, -1, Grid(f)->model()->index(row, col));
        delete data;
        return taken;
    }
    void RightClick(MainForm& f, int row, int col) {
        const QPoint at = Grid(f)->visualItemRect(Grid(f)->item(row, col)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, Grid(f)->viewport()->mapToGlobal(at));
        QApplication::sendEvent(Grid(f)->viewport(), &event);
    }
    void ExpectAgrees() {
        std::string why;
        EXPECT_TRUE(model::WheelMapAgrees(1, 5, &why)) << why;
    }

    QTreeWidgetItem* node = nullptr;
};
