// Keys on the library tree move the selection as a click does: the device
// left behind is offered for saving, the one reached is loaded and shown.
#include <QTreeWidget>

#include "saving/SaveWindowFixture.h"

namespace {

using TreeKeys = SaveWindowFixture;

constexpr std::int32_t kListed = static_cast<std::int32_t>(0x80000000u);

struct KeyCase {
    const char* title;
    const char* from;    // the device opened and changed first
    Qt::Key key;         // the key pressed on the tree, or 0 for typing
    const char* typed;   // typed on the tree when key is 0
    const char* reached; // the device shown after, or "Devices" for the root
};

TEST_F(TreeKeys, EveryKeyThatMovesTheSelectionAsksAboutTheChangedDeviceAndShowsTheOneReached) {
    const KeyCase cases[] = {
        {"Down", "Beam", Qt::Key_Down, "", "Cyan"},         {"Up", "Beam", Qt::Key_Up, "", "Alpha"},
        {"End", "Alpha", Qt::Key_End, "", "Cyan"},          {"Page Down", "Alpha", Qt::Key_PageDown, "", "Cyan"},
        {"Home", "Beam", Qt::Key_Home, "", "Devices"},      {"Page Up", "Cyan", Qt::Key_PageUp, "", "Devices"},
        {"a typed name", "Alpha", Qt::Key(0), "c", "Cyan"},
    };
    for (const bool talvek : {true, false}) {
        for (const KeyCase& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(talvek ? "Talvek" : "Orvalis", c.title).toStdString());
            MainForm& f =
                Open(talvek, {{QStringLiteral("Alpha"), 5}, {QStringLiteral("Beam"), 6}, {QStringLiteral("Cyan"), 7}});
            ChangeShortName(f, QString::fromLatin1(c.from), QStringLiteral("Zq"));
            prompter_.Clear();
            prompter_.AnswerMsg(qtkit::vbNo);
            QTreeWidget* tree = f.Tree.OrgTree;
            if (c.key != Qt::Key(0)) {
                QTest::keyClick(tree, c.key);
            } else {
                QTest::keyClicks(tree, QString::fromLatin1(c.typed));
            }

            const QString reached = QString::fromLatin1(c.reached);
            ASSERT_EQ(Messages(), std::vector<QString>{QStringLiteral("Save Device %1 ?").arg(c.from)});
            EXPECT_EQ(TagOf(f, QString::fromLatin1(c.from)), QStringLiteral("1")) << "No keeps the change in memory";
            if (reached == QStringLiteral("Devices")) {
                EXPECT_EQ(tree->currentItem(), f.Tree.Root());
                EXPECT_FALSE(f.TabDeviceProp->isEnabled()) << "the root shows no device";
                EXPECT_FALSE(f.SaveButton->isEnabled());
            } else {
                const std::int32_t index = LibraryTree::FindDevIndex(reached.toStdU16String());
                EXPECT_EQ(f.Tree.SelectedNode()->text(0), reached);
                EXPECT_EQ(f.devIndex, index);
                EXPECT_EQ(f.Details.TxtName->text(), reached);
                EXPECT_EQ(std::as_const(gDevices)[index].Flags & kListed, 0) << "loaded as by a click";
            }
            TearDown();
            SetUp();
        }
    }
}

} // namespace
