// A device's tree node, found for what a write keeps on it, follows the tree:
// a node renamed, removed, added or moved is found (or not) as it stands now.
#include <QTreeWidget>

#include "tree/TreeFixture.h"

namespace {

using DeviceNode = TreeFixture;

TEST_F(DeviceNode, FollowsTheTree) {
    MainForm& f = Start(false);
    AddLoadedDevices(f, 4);
    f.devIndex = 0;
    const auto nodeOf = [&](int i) { return f.Details.DeviceNodeOf(static_cast<std::int16_t>(i)); };
    for (int i = 0; i < 4; ++i) EXPECT_EQ(nodeOf(i), Dev(f, i)) << i;

    // Dev1 renamed on its node and in its record, as a store renames it.
    Dev(f, 1)->setText(0, QStringLiteral("Renamed"));
    gDevices[1].Name = u"renamed ";
    EXPECT_EQ(nodeOf(1), Dev(f, 1)) << "any letter case, blanks cut";
    gDevices[1].Name = u"Dev1";
    EXPECT_EQ(nodeOf(1), nullptr) << "the old name is no node's";

    // Dev2's node removed, a new node of its name added under a family.
    f.Tree.RemoveNode(Dev(f, 2));
    EXPECT_EQ(nodeOf(2), nullptr);
    QTreeWidgetItem* family = f.Tree.AddNode(f.Tree.Root(), QStringLiteral("FId_3"), QStringLiteral("Acme"),
                                             kImageFamily, kImageFamilySelected);
    QTreeWidgetItem* again =
        f.Tree.AddNode(family, QStringLiteral("c_500"), QStringLiteral("Dev2"), kImageDevice, kImageDeviceSelected);
    EXPECT_EQ(nodeOf(2), again);

    // A family node of a device's name is none of the device's.
    gDevices[3].Name = u"Acme";
    EXPECT_EQ(nodeOf(3), nullptr);
    EXPECT_EQ(nodeOf(0), Dev(f, 0));
}

} // namespace
