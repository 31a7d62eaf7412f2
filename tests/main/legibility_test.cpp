// Every window of the main editor shows its texts whole: the main window on
// each page in both families with a device open, and the windows it opens.
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "Legibility.h"
#include "grid/ParamsPageFixture.h"
#include "saving/SaveAsForm.h"
#include "wheels/WheelsPage.h"
#include "windows/AboutForm.h"
#include "windows/HelpForm.h"
#include "windows/SendDevicesForm.h"

namespace {

class LegibilityTest : public ParamsPageTest {
protected:
    void TearDown() override {
        ParamsPageTest::TearDown();
        model::gWheelCells[1] = model::WheelGrid{}; // the tables outlive a window
    }
    // A device that shows every type name on the grid: each type on an
    // offset of its own (as many as the family has), one type again on a
    // taken offset, the control channel and an Extern parameter.
    MainForm& OpenFullDevice(bool talvek) {
        MainForm& f = Open(talvek);
        model::gWheelCells[1] = model::WheelGrid{};
        model::InitWheelsPatch(1);
        gDevices[1].Name = u"Moving Spot 575";
        node_->setText(0, QStringLiteral("Moving Spot 575"));
        f.Details.Refresh_Tab1();
        const int offsets = talvek ? 48 : 128;
        const int types = std::min(kParamTypeCount, offsets - 2);
        for (int t = 0; t < types; ++t) Lay(t, t + 1);
        Lay(kParamTypeCount - 1, 1);
        model::gDropRow = model::OffsetRow(types);
        model::gDropCol = model::OffsetCol(types);
        model::gDropOnOccupied = false;
        model::AddParToDevice(1, model::kControlKind, static_cast<std::int16_t>(types + 1));
        model::AddParToDevice(1, static_cast<std::int16_t>(3 + 1), model::kExternOffset);
        f.Wheels.InitWheelsGrid(); // as the library load lays it out
        ClickTab(f.TabDeviceProp, 0);
        return f;
    }
    static void Lay(int type, int offset1) {
        model::gDropRow = model::OffsetRow(offset1 - 1);
        model::gDropCol = model::OffsetCol(offset1 - 1);
        model::gDropOnOccupied = false;
        model::AddParToDevice(1, static_cast<std::int16_t>(type + 1), static_cast<std::int16_t>(offset1));
    }
    // Checks the modal window that opens when `open` is clicked, then closes it.
    static void ExpectModalLegible(QPushButton* open, const QString& name) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr) << name.toStdString();
            seen = true;
            legible::ExpectLegible(modal, name);
            legible::ExpectHeldSize(modal, name);
            modal->close();
        });
        QTest::mouseClick(open, Qt::LeftButton);
        EXPECT_TRUE(seen) << name.toStdString() << " did not open";
    }
};

TEST_F(LegibilityTest, MainWindowOnEveryPageOfBothFamilies) {
    for (const bool talvek : {true, false}) {
        const QString family = talvek ? QStringLiteral("Talvek") : QStringLiteral("Orvalis");
        MainForm& f = OpenFullDevice(talvek);
        legible::ExpectLegible(&f, QStringLiteral("main window, %1, details").arg(family));
        legible::ExpectHeldSize(&f, QStringLiteral("main window"));
        ClickTab(f.TabDeviceProp, 1);
        legible::ExpectLegible(&f, QStringLiteral("main window, %1, parameters").arg(family));
        if (!talvek) {
            ClickTab(f.TabDeviceProp, 2);
            for (int bank = 1; bank <= 6; ++bank) {
                QTest::mouseClick(f.Wheels.BankOption[static_cast<std::size_t>(bank)], Qt::LeftButton);
                legible::ExpectLegible(&f, QStringLiteral("main window, %1, wheels, bank %2").arg(family).arg(bank));
            }
        }
        Reopen();
    }
}

TEST_F(LegibilityTest, WindowsTheMainWindowOpens) {
    for (const bool talvek : {true, false}) {
        const QString family = talvek ? QStringLiteral("Talvek") : QStringLiteral("Orvalis");
        MainForm& f = OpenFullDevice(talvek);
        ExpectModalLegible(f.SaveAsButton, QStringLiteral("save-location window, %1").arg(family));
        ExpectModalLegible(f.AboutButton, QStringLiteral("About window, %1").arg(family));
        // Nothing in the window opens these two.
        {
            SendDevicesForm send(&f);
            send.show();
            legible::ExpectLegible(&send, QStringLiteral("send window, %1").arg(family));
            legible::ExpectHeldSize(&send, QStringLiteral("send window"));
        }
        {
            HelpForm help(&f);
            help.show();
            legible::ExpectLegible(&help, QStringLiteral("Help window, %1").arg(family));
            legible::ExpectHeldSize(&help, QStringLiteral("Help window"));
        }
        Reopen();
    }
}

} // namespace
