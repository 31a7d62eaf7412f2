// The status bar tells of the device shown: its panels follow a click, a
// rename and a family switch, and keep nothing of a device no longer shown.
#include <QLabel>
#include <QTabBar>

#include "tree/TreeFixture.h"

namespace {

using StatusPanels = TreeFixture;

std::string Panel(MainForm& f, int panel1Based) {
    return f.StatusBar1Panels[static_cast<std::size_t>(panel1Based - 1)]->text().toStdString();
}

TEST_F(StatusPanels, FollowTheDeviceShownItsRenameAndAFamilySwitch) {
    Install();
    WriteDevice(Folder(false), "Spot", 17, false, 3, 2);
    WriteDevice(Folder(false), "Wash", 18, false, 3, 2);
    MainForm& f = Start(false);
    f.show();

    Click(f, "c_17");
    EXPECT_EQ(Panel(f, 2), "Spot");
    EXPECT_NE(Panel(f, 3), "Preparing Devices... ") << "the load is over";
    EXPECT_EQ(Panel(f, 5), "None");

    // The control channel shown on the parameter page, then another device on the details page.
    gDevices[f.devIndex].Control.Offset = 6;
    ClickTab(f.TabDeviceProp, 1);
    EXPECT_EQ(Panel(f, 5), "On Offset: 7");
    ClickTab(f.TabDeviceProp, 0);
    Click(f, "c_18");
    EXPECT_EQ(Panel(f, 2), "Wash");
    EXPECT_EQ(Panel(f, 5), "None") << "the control offset of the device shown before";

    // A rename, stored when the user turns the page.
    f.Details.TxtName->setFocus();
    f.Details.TxtName->selectAll();
    QTest::keyClicks(f.Details.TxtName, "Wash Beam");
    ClickTab(f.TabDeviceProp, 2);
    EXPECT_EQ(Panel(f, 2), "Wash Beam");

    // To the other family: its library holds nothing yet, so nothing is shown.
    prompter_.AnswerMsg(qtkit::vbNo); // the renamed device is not saved
    ClickTab(f.TabStripTalvekOrvalis, 0);
    WaitForTick(f);
    EXPECT_NE(Panel(f, 2), "Wash Beam");
    EXPECT_EQ(Panel(f, 3).find("Wash"), std::string::npos) << Panel(f, 3);
    EXPECT_EQ(Panel(f, 5), "");
}

} // namespace
