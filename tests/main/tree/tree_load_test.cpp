// The library load into the tree, started by the window's own timer.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStatusBar>
#include <QTabBar>

#include "tree/TreeFixture.h"

namespace {

using TreeLoad = TreeFixture;

// Device files are written into library folders, a window is started over them, and the tree, the
// global tables, the status panels and the message boxes are compared with what was written. The
// files and the queued answers must be in place before the window's timer ticks, because that tick
// does the load. After a bare Load the tree can be read once WaitForTick has returned. A normal
// load reads headers and leaves kListed, the sign bit, in a device's Flags; a show load clears it
// by reading the device whole. Tests that start several windows unload one and reset form_ before
// the next.
constexpr std::int32_t kListed = static_cast<std::int32_t>(0x80000000u);

TEST_F(TreeLoad, AnEmptyFolderLeavesTheRootAloneSelected) {
    for (const bool talvek : {false, true}) {
        for (const bool readOnly : {false, true}) {
            SCOPED_TRACE(testing::Message() << "talvek " << talvek << " read-only " << readOnly);
            MainForm& f = Start(talvek, SM_NORMAL, readOnly);
            EXPECT_EQ(f.Tree.Nodes().Count(), 1);
            EXPECT_EQ(f.Tree.OrgTree->currentItem(), f.Tree.Root());
            // The value is -1 when no devices were listed; a load that finds some leaves 0.
            EXPECT_EQ(gNoDevices, -1);
            EXPECT_TRUE(f.isEnabled());
            // The root is the tree's current item, yet SelectedNode stays empty after a load
            // without a start device.
            EXPECT_FALSE(f.Tree.SelectedNode());
            if (talvek) {
                EXPECT_FALSE(gLibraryReadOnly) << "Talvek is never read-only";
            } else {
                // These four buttons follow the read-only state: enabled in a writable library,
                // disabled in a read-only one.
                for (QPushButton* b : {f.SaveAsButton, f.NewButton, f.DeleteButton, f.DirectoryButton})
                    EXPECT_EQ(b->isEnabled(), !readOnly) << b->objectName().toStdString();
            }
            EXPECT_TRUE(prompter_.Shown().empty());
            gLibraryReadOnly = true;
            f.UnloadForm();
            form_.reset();
        }
    }
}

TEST_F(TreeLoad, OrvalisFamiliesAndDevicesInNameOrder) {
    Install();
    // Written before the window exists: the family file names 3 (Acme) and 12 (Bolt).
    WriteDevice(Path("orvalis"), "wash", 7, false, 12);
    WriteDevice(Path("orvalis"), "Spot", 5, false, 3);
    WriteDevice(Path("orvalis"), "Beam", 9, false, 3);
    // Family 99 is not in the family file. Its node is still made, under the key FId_99, and its
    // empty text sorts it before Acme.
    WriteDevice(Path("orvalis"), "Odd", 11, false, 99);
    MainForm& f = Start(false);

    QTreeWidgetItem* root = f.Tree.Root();
    EXPECT_EQ(ChildTexts(root), (QStringList{"", "Acme", "Bolt"})) << "an unknown family has an empty text";
    QTreeWidgetItem* acme = Node(f, "FId_3");
    ASSERT_NE(acme, nullptr);
    EXPECT_EQ(ChildTexts(acme), (QStringList{"Beam", "Spot"}));
    EXPECT_EQ(acme->data(0, kNodeImageRole).toInt(), kImageFamily);
    EXPECT_EQ(acme->data(0, kNodeSelectedImageRole).toInt(), kImageFamilySelected);
    EXPECT_TRUE(acme->isExpanded() || root->isExpanded());
    ASSERT_NE(Node(f, "c_5"), nullptr);
    EXPECT_EQ(Node(f, "c_5")->text(0), "Spot");
    EXPECT_EQ(Node(f, "c_5")->parent(), acme);
    EXPECT_EQ(Node(f, "c_5")->data(0, kNodeImageRole).toInt(), kImageDevice);
    EXPECT_EQ(Node(f, "c_7")->parent(), Node(f, "FId_12"));
    EXPECT_EQ(Node(f, "c_11")->parent(), Node(f, "FId_99"));
    EXPECT_EQ(Tag(Node(f, "c_5")), "");

    // Listed, not loaded: only the header came in.
    ASSERT_EQ(gDevices.UBound(), 3);
    // The whole value is compared, so a further bit set beside kListed would fail here too.
    for (int i = 0; i <= 3; ++i) EXPECT_EQ(gDevices[i].Flags, kListed) << i;
    EXPECT_EQ(gDeviceCount, 4);
    EXPECT_EQ(gNoDevices, 0);
    EXPECT_EQ(gGridBlocks.UBound(), 3);
    EXPECT_EQ(gWheelCells.UBound(), 3);
    EXPECT_EQ(f.Tree.OrgTree->currentItem(), root);
    // In name order the devices are Beam, Odd, Spot and wash, so the panels stop at wash with four
    // of four counted.
    EXPECT_EQ(f.StatusBar1Panels[1]->text(), "(4/4)");
    EXPECT_EQ(f.StatusBar1Panels[2]->text(), "Loaded Device wash");
    EXPECT_TRUE(f.isEnabled());
    EXPECT_TRUE(prompter_.Shown().empty());
}

TEST_F(TreeLoad, TalvekDevicesHangBelowTheRootWithTheirListingKeys) {
    Install();
    // The files are written out of order and share ID 40. The load goes by name, so Arc has list
    // position 0 and running count 1, which gives c_0_1, and Cone gets c_2_3.
    for (const char* name : {"Cone", "Arc", "Bolt"}) WriteDevice(Path("talvek"), name, 40, true);
    MainForm& f = Start(true);
    QTreeWidgetItem* root = f.Tree.Root();
    EXPECT_EQ(ChildTexts(root), (QStringList{"Arc", "Bolt", "Cone"}));
    // List position, then the running count; the IDs in the files are not read yet.
    EXPECT_EQ(Node(f, "c_0_1")->text(0), "Arc");
    EXPECT_EQ(Node(f, "c_1_2")->text(0), "Bolt");
    EXPECT_EQ(Node(f, "c_2_3")->text(0), "Cone");
    EXPECT_TRUE(root->isExpanded());
    for (int i = 0; i <= 2; ++i) EXPECT_EQ(gDevices[i].Flags, kListed);
    EXPECT_TRUE(prompter_.Shown().empty()) << "the same ID in three files is not seen before a click";
}

TEST_F(TreeLoad, AnExtensionInOtherCaseKeepsTheWholeEntryAsName) {
    Install();
    WriteDevice(Path("talvek"), "Wash", 4, true);
    // The file is still listed under the capital extension, but the ending is not cut off, so the
    // node shows Wash.DEV where Wash.dev would show Wash.
    ASSERT_TRUE(QDir().rename(Path("talvek/Wash.dev"), Path("talvek/Wash.DEV")));
    MainForm& f = Start(true);
    ASSERT_EQ(f.Tree.Root()->childCount(), 1);
    EXPECT_EQ(f.Tree.Root()->child(0)->text(0), "Wash.DEV");
}

TEST_F(TreeLoad, ADuplicateIdIsReportedAndItsSecondDeviceGetsNoNode) {
    Install();
    WriteDevice(Path("orvalis"), "Alpha", 7, false, 3);
    WriteDevice(Path("orvalis"), "Beta", 7, false, 3);
    // The box opens during the load inside Start, so its answer has to be queued beforehand.
    prompter_.AnswerMsg(qtkit::vbOK);
    MainForm& f = Start(false);
    EXPECT_EQ(Messages(prompter_), (QStringList{"Device ID 7 is not unique.\r\nCan't load Device Beta"}));
    EXPECT_EQ(ChildTexts(Node(f, "FId_3")), (QStringList{"Alpha"}));
    // Alpha comes first by name and takes the key for ID 7. Beta is refused a node but still
    // counts, so the number of devices can exceed the number of device nodes.
    EXPECT_EQ(gDeviceCount, 2);
    EXPECT_EQ(gGridBlocks.UBound(), 1) << "the second device keeps its record and grid map";
    EXPECT_EQ(gDevices[1].Name.Str(), u"Beta");
}

TEST_F(TreeLoad, AFailedHeaderLoadIsReportedOnceAndTheTreeIsBuiltAnyway) {
    Install();
    WriteDevice(Path("orvalis"), "Good", 5, false, 3);
    QFile bad(Path("orvalis/Bad.kfx"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a device");
    bad.close();
    prompter_.AnswerMsg(qtkit::vbOK);
    MainForm& f = Start(false);
    EXPECT_EQ(Messages(prompter_), (QStringList{"An Error Appeared while Loading Devices\r\nPossible Reason: Some "
                                                "Devices are not registered in the Library"}));
    // The damaged entry keeps its preset: ID = list position, family 0.
    ASSERT_NE(Node(f, "c_0"), nullptr);
    // Bad sorts before Good and so has list position 0, which becomes its key. Its text comes from
    // the file name, as the content gave none.
    EXPECT_EQ(Node(f, "c_0")->text(0), "Bad");
    ASSERT_NE(Node(f, "c_5"), nullptr);
    EXPECT_EQ(Node(f, "c_5")->parent(), Node(f, "FId_3"));
}

TEST_F(TreeLoad, ShowModeSelectsAndOpensTheStartDevice) {
    for (const bool found : {true, false}) {
        SCOPED_TRACE(found ? "start ID present" : "start ID missing");
        Install();
        for (const auto& [name, id] : {std::pair{"Lamp", 21}, std::pair{"Mover", 22}}) {
            WriteDevice(Path("orvalis-show"), name, id, false, 3);
            QDir().mkpath(Path("orvalis-show/") + name);
        }
        // The two devices have IDs 21 and 22, so 23 matches neither. The ID is set before the
        // window loads because the load looks for it.
        gStartDeviceId = found ? 22 : 23;
        MainForm& f = Load(SM_SHOW_DEVICE);
        WaitForTick(f);
        EXPECT_EQ(gDevices.UBound(), 1);
        EXPECT_EQ(gDevices[1].Flags & kListed, 0) << "a show load reads every device whole";
        if (found) {
            QTreeWidgetItem* mover = Node(f, "c_22");
            ASSERT_NE(mover, nullptr);
            EXPECT_EQ(f.Tree.OrgTree->currentItem(), mover);
            EXPECT_EQ(f.Tree.SelectedNode(), mover);
            EXPECT_EQ(f.Details.TxtName->text(), "Mover");
            // Mover follows Lamp in name order, so its record has index 1.
            EXPECT_EQ(f.devIndex, 1);
            EXPECT_TRUE(f.TabDeviceProp->isEnabled());
        } else {
            // A start ID that is not found raises no box: the tree rests on the root and the
            // details page stays empty.
            EXPECT_EQ(f.Tree.OrgTree->currentItem(), f.Tree.Root());
            EXPECT_FALSE(f.Tree.SelectedNode());
            EXPECT_EQ(f.Details.TxtName->text(), "");
        }
        EXPECT_TRUE(prompter_.Shown().empty());
        gLibraryReadOnly = true;
        f.UnloadForm();
        form_.reset();
    }
}

TEST_F(TreeLoad, NewDeviceModeKeepsOnlyTheRootAndDisablesDelete) {
    Install();
    WriteDevice(Path("orvalis"), "Spot", 5, false, 3);
    prompter_.AnswerInput(std::nullopt); // the new-device prompt opens at once; cancelled
    MainForm& f = Load(SM_NEW_DEVICE);
    WaitForTick(f);
    // Spot lies in the folder but is not listed in this mode, so the tree and gNoDevices look as
    // they do for an empty library.
    EXPECT_EQ(f.Tree.Nodes().Count(), 1);
    EXPECT_EQ(f.Tree.OrgTree->currentItem(), f.Tree.Root());
    EXPECT_FALSE(f.DeleteButton->isEnabled());
    EXPECT_EQ(gNoDevices, -1);
}

TEST_F(TreeLoad, ARelativeShowFolderWorksAtEveryStart) {
    Install();
    // A relative path resolves against the current folder, so that folder is set again before each
    // start. The second start meets the show folder already made by the first.
    SetSetting("DevicePath", "OrvalisShowDevicePath", "relshow");
    SetSetting("Setting", "WorkInTalvek", "0");
    for (int start = 0; start < 2; ++start) {
        // Every start begins in the same folder: the first one makes the show folder there.
        QDir::setCurrent(temp_.path());
        MainForm& f = Load(SM_NORMAL);
        EXPECT_TRUE(f.IsFormLoaded()) << start;
        EXPECT_TRUE(prompter_.Shown().empty()) << start;
        EXPECT_TRUE(QDir(Path("relshow")).exists()) << start;
        WaitForTick(f);
        f.UnloadForm();
        form_.reset();
    }
}

TEST_F(TreeLoad, TheFivePanelsLieInsideTheWindow) {
    MainForm& f = Start(false);
    // A text far wider than its panel must not push the panels to its right out of the bar.
    f.StatusBar1Panels[2]->setText(QString(200, QLatin1Char('x')));
    f.show();
    // Pending events are handled first, so the geometry read below is that of the shown window.
    QCoreApplication::processEvents();
    const QRect bar = f.StatusBar1->geometry();
    // QRect::right() is left + width - 1, so the last column inside the window is width() - 1.
    EXPECT_LE(bar.right(), f.width() - 1);
    int left = 0;
    for (QLabel* panel : f.StatusBar1Panels) {
        const QRect r = panel->geometry();
        EXPECT_GE(r.left(), left) << panel->objectName().toStdString();
        // The strict comparison leaves the bar's last column free: in a bar 600 wide a panel may
        // reach column 598 at most.
        EXPECT_LT(r.right(), bar.width() - 1) << panel->objectName().toStdString() << " keeps its right border";
        // The next panel may start one past this one's right edge at the earliest, which rules out
        // overlap and a changed order.
        left = r.right() + 1;
    }
}

} // namespace
