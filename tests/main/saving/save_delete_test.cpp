// The removal of the selected device: from the disk first, then from the four
// tables and the tree; a device whose file cannot go stays whole.
#include <QDir>
#include <QFile>

#include "saving/SaveWindowFixture.h"

namespace {

using DeleteDevice = SaveWindowFixture;

// Gives every device's grid map and wheel grid a mark of its own.
void MarkSideTables() {
    // The marks follow the index: the device at 2 gets 42 and 102. One bound serves both tables,
    // so they must be of equal length when this is called.
    for (long long i = 0; i <= gWheelCells.UBound(); ++i) {
        gWheelCells[i].IntensityCount = static_cast<std::uint8_t>(40 + i);
        gGridBlocks[i].Cells(0, 0) = static_cast<std::int16_t>(100 + i);
    }
}

// The selection is held twice, as the widget's current item and as gSelectedNode. Both are set so
// that they agree, without the other effects of a click.
void Select(MainForm& f, QTreeWidgetItem* node) {
    f.Tree.OrgTree->setCurrentItem(node);
    f.Tree.gSelectedNode = f.Tree.Nodes().Ref(node);
}

// Removing one of four devices shifts the indexes of others, so this checks that the side tables
// close the gap at the same place as the device table.
TEST_F(DeleteDevice, DeviceKOfNTakesItsFileAndLeavesEveryOtherPairTogether) {
    MainForm& f = Open(false, {{QStringLiteral("Alpha"), 1},
                               {QStringLiteral("Beta"), 2},
                               {QStringLiteral("Gamma"), 3},
                               {QStringLiteral("Delta"), 4}});
    ExpectTablesAligned(f);
    MarkSideTables();
    // Looked up before the removal, since afterwards the name can no longer be found.
    const std::int32_t beta = LibraryTree::FindDevIndex(u"Beta");
    std::map<QString, std::pair<int, int>> marks;
    // The marks are kept by name because indexes may change. A device at index 3 carries 43 and
    // 103, and must still carry both if it is found at index 2 afterwards.
    for (const QString& name : DeviceTexts(f)) {
        const std::int32_t i = LibraryTree::FindDevIndex(name.toStdU16String());
        marks[name] = {gWheelCells[i].IntensityCount, gGridBlocks[i].Cells(0, 0)};
    }
    const long long ub = gDevices.UBound();
    const std::int16_t count = gDeviceCount;
    Select(f, NodeByText(f, QStringLiteral("Beta")));
    // Starts at -1, which is no valid index, so the comparison below shows that the call filled it
    // in.
    std::int16_t index = -1;
    ASSERT_TRUE(f.DeleteSelectedDevice(index));

    EXPECT_EQ(index, beta);
    EXPECT_FALSE(QFile::exists(Path("orvalis/Beta.kfx")));
    EXPECT_EQ(model::CheckNameExist(gDirPath, u"Beta"), 0) << "gone from the library's table";
    EXPECT_EQ(gDevices.UBound(), ub - 1);
    EXPECT_EQ(gDeviceCount, count - 1);
    EXPECT_EQ(NodeByText(f, QStringLiteral("Beta")), nullptr);
    ExpectTablesAligned(f);
    // The names are read from the tree again, so Beta is no longer among them. A name without a
    // saved mark would get the pair 0, 0 from the map and fail, as real marks start at 40 and 100.
    for (const QString& name : DeviceTexts(f)) {
        const std::int32_t i = LibraryTree::FindDevIndex(name.toStdU16String());
        EXPECT_EQ(std::make_pair(int(gWheelCells[i].IntensityCount), int(gGridBlocks[i].Cells(0, 0))), marks[name])
            << name.toStdString();
    }
    // A successful removal shows no box; neither a question nor a report comes from this call.
    EXPECT_TRUE(prompter_.Shown().empty());
}

TEST_F(DeleteDevice, NewDeviceLeavesTheLibraryAlone) {
    MainForm& f = Open(true, {{QStringLiteral("Alpha"), 1}});
    // The helper leaves the new node selected and tagged "New", so no Select is needed before the
    // removal.
    AddShownDevice(f, QStringLiteral("Fresh"), 9);
    // A folder of that name that the new device never wrote.
    QDir().mkpath(Path("talvek/Fresh.dev"));
    std::int16_t index = -1;
    ASSERT_TRUE(f.DeleteSelectedDevice(index));
    // The matching name alone must not cost a folder on the disk: a device still tagged "New" is
    // removed from memory only.
    EXPECT_TRUE(QDir(Path("talvek/Fresh.dev")).exists());
    EXPECT_TRUE(QDir(Path("talvek/Alpha.dev")).exists());
    EXPECT_EQ(NodeByText(f, QStringLiteral("Fresh")), nullptr);
    EXPECT_EQ(LibraryTree::FindDevIndex(u"Fresh"), -1);
    ExpectTablesAligned(f);
}

TEST_F(DeleteDevice, OnlyDeviceLeavesABlankElementZeroAndItsNameFree) {
    MainForm& f = Open(true, {{QStringLiteral("Solo"), 5}});
    // An upper bound of 0 means one element, the only device.
    ASSERT_EQ(gDevices.UBound(), 0);
    Select(f, NodeByText(f, QStringLiteral("Solo")));
    std::int16_t index = -1;
    ASSERT_TRUE(f.DeleteSelectedDevice(index));
    EXPECT_EQ(index, 0);
    // The bound is 0 both before and after, so it cannot tell one device from none. The blank
    // record and gNoDevices at -1 show that the list is empty.
    EXPECT_EQ(gDevices.UBound(), 0);
    EXPECT_TRUE(std::as_const(gDevices)[0].Name.IsEmpty());
    EXPECT_EQ(std::as_const(gDevices)[0].Id, 0);
    EXPECT_EQ(model::gNoDevices, -1);
    EXPECT_EQ(LibraryTree::FindDevIndex(u"Solo"), -1);
    EXPECT_EQ(gFileNames.UBound(), 0);
    EXPECT_EQ(gWheelCells.UBound(), 0);
    EXPECT_EQ(gGridBlocks.UBound(), 0);
    EXPECT_FALSE(QDir(Path("talvek/Solo.dev")).exists());
}

TEST_F(DeleteDevice, FileThatCannotGoIsReportedAndNothingElseChanges) {
    MainForm& f = Open(false, {{QStringLiteral("Alpha"), 1}, {QStringLiteral("Beta"), 2}});
    // A folder with contents stands where Beta's file was: it cannot be removed as a file.
    ASSERT_TRUE(QFile::remove(Path("orvalis/Beta.kfx")));
    QDir().mkpath(Path("orvalis/Beta.kfx/inside"));
    const long long ub = gDevices.UBound();
    // Kept to show that the record has not moved, which a removal followed by a re-insertion could
    // cause.
    const std::int32_t beta = LibraryTree::FindDevIndex(u"Beta");
    Select(f, NodeByText(f, QStringLiteral("Beta")));
    prompter_.Clear();
    std::int16_t index = -1;
    EXPECT_FALSE(f.DeleteSelectedDevice(index));
    EXPECT_EQ(prompter_.Shown().size(), 1u) << "the failure is reported";
    EXPECT_EQ(gDevices.UBound(), ub);
    EXPECT_EQ(LibraryTree::FindDevIndex(u"Beta"), beta);
    EXPECT_NE(NodeByText(f, QStringLiteral("Beta")), nullptr);
    // The folder must survive with its contents, so the failed removal may not fall back to
    // deleting recursively.
    EXPECT_TRUE(QDir(Path("orvalis/Beta.kfx/inside")).exists());
    ExpectTablesAligned(f);
}

} // namespace
