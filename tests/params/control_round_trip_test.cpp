// A control channel given to a device through the dialog, saved through the
// device library and loaded again as a new start loads it: the grid map
// holds the control cell and the dialog shows the same commands.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "ControlForm.h"
#include "PreparationFixture.h"
#include "model/DevicePreparation.h"
#include "model/InstanceMarks.h"

namespace params::testing {
namespace {

using namespace model;
namespace fs = std::filesystem;

// Drives the control dialog with real mouse and key events, writes the device into a library
// folder, loads it back into emptied tables and compares what the grid and a second dialog show.
// SetUp points the global library path at a fresh folder and TearDown clears it, since the save
// and load calls are given that shared path. The bool parameter picks the family, so the one test
// runs for Orvalis and for Talvek. The order matters: OK must store the commands before the save,
// and the tables must be emptied before the load.
class ControlRoundTrip : public model::testing::PreparationTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        PreparationTest::SetUp();
        qtkit::ScriptedPrompter::SetFailureHook([](const std::string& m) { ADD_FAILURE() << m; });
        library = fs::path(rt::ToUtf8(TempPath(u"library")));
        fs::create_directories(library);
        gDirPath = U(library);
        form.nodeTag = u"0";
    }
    void TearDown() override {
        gDirPath.clear();
        qtkit::ScriptedPrompter::SetFailureHook({});
        PreparationTest::TearDown();
    }

    std::unique_ptr<ControlForm> Open() {
        auto f = std::make_unique<ControlForm>(&mainWindow);
        f->show();
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
        return f;
    }
    // The first character typed on the selected cell opens the cell editor, so each key goes to
    // whatever has the focus at that moment. Tab commits the text and moves one column right,
    // which is why one click on column 0 serves all three texts.
    static void TypeRow(ControlForm& f, int r, const QString& name, const QString& value, const QString& time) {
        QTableWidget* gr = f.gr;
        QTest::mouseClick(gr->viewport(), Qt::LeftButton, {}, gr->visualItemRect(gr->item(r - 1, 0)).center());
        for (const QString& text : {name, value, time}) {
            for (const QChar ch : text) QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
    }

    fs::path library;
    QWidget mainWindow;
};

TEST_P(ControlRoundTrip, CommandsComeBackAfterSaveAndANewStart) {
    const bool talvek = GetParam();
    UseFamily(talvek);
    Dev().Id = 321;
    Place(model::testing::kDimmer, 1);
    Dev().ParCount = Dev().ParCountCopy = 1;
    gPrevControlOffset = Dev().Control.Offset;

    // The user gives the device three commands on offset 7.
    {
        std::unique_ptr<ControlForm> f = Open();
        // The Orvalis run ticks the use box by hand; the Talvek run leaves it as it opened.
        if (!talvek) QTest::mouseClick(f->CheckUseControl, Qt::LeftButton);
        TypeRow(*f, 1, QStringLiteral("Reset"), QStringLiteral("10"), QStringLiteral("1.5"));
        TypeRow(*f, 2, QStringLiteral("LampOn"), QStringLiteral("200"), QStringLiteral("0.05"));
        TypeRow(*f, 3, QStringLiteral("Off"), QStringLiteral("0"), QStringLiteral("99"));
        f->TextOffset->setText(QStringLiteral("7"));
        QTest::mouseClick(f->OK, Qt::LeftButton);
        ASSERT_EQ(f->result(), QDialog::Accepted);
    }
    // The dialog counts offsets from 1 and the grid map from 0, so the 7 typed above is cell 6.
    ASSERT_EQ(Cell(6), kControlCell);

    // Save, as the save command writes a device.
    const std::uint8_t family = talvek ? 0 : 1;
    CheckParRepeats(dev);
    PrepareDeviceForWriteData(dev);
    // Copied after both preparation calls, so the write table receives the prepared record.
    gWriteDevices[0] = gDevices[dev];
    const std::u16string target = gDirPath + u"/" + Dev().Name.Str();
    ASSERT_EQ(WriteDevice(static_cast<std::int32_t>(target.size()), target, gDirPath, family, gWriteDevices), 0);

    // Start again: empty tables, the device loaded on its first click.
    ResetDeviceList();
    // Both grid tables are emptied and sized again, so a control cell found later comes from the
    // loaded device and not from the first half of the test.
    gGridBlocks.Erase();
    gWheelCells.Erase();
    gGridBlocks.ReDimPreserve(0);
    gWheelCells.ReDimPreserve(0);
    InitDeviceForLoadData();
    StoreLoadedDevice(0);
    ASSERT_EQ(LoadSingleDevice(gDirPath, gWorkDirPath, u"Spot", family, gDevices, 0), 0);
    PrepareDeviceAfterLoadData(0);
    ClearParInstanceMarks(0);
    GridReset(0);
    BuildMyGrid(0);
    // The device was loaded into slot 0, so the fixture's index follows it there.
    dev = 0;
    Select(0);
    EXPECT_TRUE(Reports().empty());

    EXPECT_EQ(Cell(6), kControlCell) << "the grid shows the control cell";
    // The first dialog died with its block; this one has to take its texts from the loaded record.
    std::unique_ptr<ControlForm> f = Open();
    EXPECT_EQ(f->TextOffset->text(), QStringLiteral("7"));
    const char* expected[3][3] = {{"Reset", "10", "1.5"}, {"LampOn", "200", "0.05"}, {"Off", "0", "99"}};
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(f->CellText(r, c), QString::fromUtf8(expected[r - 1][c])) << r << "," << c;
    // Three rows were typed, so a fourth one with text would mean the list grew on its way through
    // the file.
    EXPECT_EQ(f->CellText(4, 0), QString());
}

INSTANTIATE_TEST_SUITE_P(Families, ControlRoundTrip, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Talvek" : "Orvalis"; });

} // namespace
} // namespace params::testing
