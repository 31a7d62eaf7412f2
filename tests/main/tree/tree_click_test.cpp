// Clicks on the library tree: the save prompt, root and family nodes, the
// lazy load of a listed device, and the drop highlight under the pointer.
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTabBar>

#include "tree/TreeFixture.h"

namespace {

using TreeClick = TreeFixture;

// The top bit of Flags, which as a signed value is -2147483648. It marks a record that is known by
// name but whose device file has not been read yet.
constexpr std::int32_t kListed = static_cast<std::int32_t>(0x80000000u);

// Follows one device in each family from listed to loaded, then takes the files away to prove that
// a loaded device is served from memory.
TEST_F(TreeClick, AFirstClickLoadsTheDeviceOnceAndShowsIt) {
    for (const bool talvek : {false, true}) {
        SCOPED_TRACE(talvek ? "Talvek" : "Orvalis");
        // SetUp resets this only once per test, so the second round must do it itself to begin as
        // a first load.
        gDeviceCount = 0;
        Install();
        const QString folder = Folder(talvek);
        WriteDevice(folder, "Spot", 17, talvek, 3, 4);
        WriteDevice(folder, "Wash", 18, talvek, 3, 2);
        MainForm& f = Start(talvek);
        // A Talvek node is first keyed by its record index and a position counted from 1, so
        // record 0 has c_0_1 and record 1 has c_1_2. An Orvalis node has its device ID in the key
        // from the start.
        const QString spotKey = talvek ? QStringLiteral("c_0_1") : QStringLiteral("c_17");
        QTreeWidgetItem* spot = Node(f, spotKey);
        ASSERT_NE(spot, nullptr);
        Click(f, spot);
        // The click has read the file and cleared the listed bit; the parameter count and the ID
        // below come from that file.
        EXPECT_EQ(gDevices[0].Flags & kListed, 0);
        EXPECT_EQ(gDevices[0].ParCount, 4);
        EXPECT_EQ(gDevices[0].Id, 17);
        EXPECT_EQ(Key(spot), "c_17") << "the loaded ID keys the node";
        EXPECT_EQ(f.Tree.SelectedNode(), spot);
        EXPECT_EQ(f.devIndex, 0);
        EXPECT_EQ(f.Details.TxtName->text(), "Spot");
        EXPECT_EQ(f.Details.TxtId->text(), "17");
        EXPECT_EQ(f.Details.TextSpanPan->text(), "540");
        EXPECT_EQ(f.StatusBar1Panels[1]->text(), "Spot");
        EXPECT_TRUE(f.TabDeviceProp->isEnabled());
        EXPECT_TRUE(f.SaveButton->isEnabled());
        EXPECT_TRUE(f.DeleteButton->isEnabled());

        // Loaded now: the library is not asked again, even when its file is gone.
        QDir(folder).removeRecursively();
        // One answer for the one message expected: the second device is still only listed, so its
        // click needs the removed file.
        prompter_.AnswerMsg(qtkit::vbOK);
        Click(f, talvek ? QStringLiteral("c_1_2") : QStringLiteral("c_18"));
        EXPECT_EQ(prompter_.Shown().size(), 1u) << "the second device could not be loaded";
        // The message count must stay at one after this click, which shows that no new read was
        // tried.
        Click(f, spot);
        EXPECT_EQ(f.Details.TxtName->text(), "Spot");
        EXPECT_EQ(gDevices[0].ParCount, 4);
        EXPECT_EQ(prompter_.Shown().size(), 1u);
        prompter_.Clear();
        f.UnloadForm();
        // The window has to be gone before the next round installs and loads again.
        form_.reset();
    }
}

TEST_F(TreeClick, AFailedLoadKeepsTheDeviceListedAndShowsNothing) {
    Install();
    WriteDevice(Folder(false), "Spot", 17, false, 3, 4);
    WriteDevice(Folder(false), "Gone", 18, false, 3, 4);
    MainForm& f = Start(false);
    // Shows a good device first, so that there is a selection and a details page to fall back to
    // when the next load fails.
    Click(f, "c_17");
    ASSERT_TRUE(QFile::remove(Path("orvalis/Gone.kfx")));
    prompter_.AnswerMsg(qtkit::vbOK);
    Click(f, "c_18");
    ASSERT_EQ(prompter_.Shown().size(), 1u);
    EXPECT_TRUE(prompter_.Shown()[0].text.startsWith("Can't load Device Gone"))
        << prompter_.Shown()[0].text.toStdString();
    // Looked up by name, so the test does not rely on the order in which the folder was listed.
    const std::int32_t gone = f.Tree.FindDevIndex(u"Gone");
    // Compares the whole field and not just the bit: a failed read must leave no other flag
    // behind.
    EXPECT_EQ(gDevices[gone].Flags, kListed) << "retried on the next click, never written as a blank";
    EXPECT_EQ(gDevices[gone].Name.Str(), u"Gone");
    EXPECT_EQ(f.Tree.SelectedNode(), Node(f, "c_17"));
    EXPECT_EQ(f.Tree.OrgTree->currentItem(), Node(f, "c_17"));
    EXPECT_EQ(f.Details.TxtName->text(), "Spot");
    EXPECT_EQ(f.devIndex, f.Tree.FindDevIndex(u"Spot"));
}

// Both files hold ID 5. The first one loaded takes the key c_5, so loading the second would give
// two nodes the same key; it is refused instead.
TEST_F(TreeClick, ASecondDeviceWithTheSameIdStaysListed) {
    Install();
    WriteDevice(Folder(true), "Arc", 5, true);
    WriteDevice(Folder(true), "Bolt", 5, true);
    MainForm& f = Start(true);
    Click(f, "c_0_1");
    // The node was found as c_0_1 before the click and is found as c_5 after it.
    EXPECT_EQ(Key(Node(f, "c_5")), "c_5");
    prompter_.AnswerMsg(qtkit::vbOK);
    QTreeWidgetItem* bolt = Node(f, "c_1_2");
    Click(f, bolt);
    EXPECT_EQ(Messages(prompter_), (QStringList{"Device ID 5 is not unique.\r\nCan't load Device Bolt"}));
    EXPECT_EQ(gDevices[1].Flags, kListed);
    EXPECT_EQ(gDevices[1].Name.Str(), u"Bolt");
    // The refused device keeps its listing key, so it can still be found and clicked again.
    EXPECT_EQ(Key(bolt), "c_1_2");
    EXPECT_EQ(f.Tree.OrgTree->currentItem(), Node(f, "c_5")) << "the selection goes back to the device shown";
    EXPECT_EQ(f.Details.TxtName->text(), "Arc");
}

// A click on a node that is no device empties and locks the pages, yet the device shown before
// stays the selected one for saving.
TEST_F(TreeClick, RootAndFamilyClicksLockThePagesAndToggleTheFamily) {
    Install();
    WriteDevice(Folder(false), "Spot", 17, false, 3);
    WriteDevice(Folder(false), "Beam", 19, false, 3);
    MainForm& f = Start(false);
    Click(f, "c_17");
    const QString status = f.StatusBar1Panels[1]->text();
    QTreeWidgetItem* family = Node(f, "FId_3");
    // Taken before the loop, in which only the click on the family node toggles it; the click on
    // the root must not.
    const bool expanded = family->isExpanded();
    for (QTreeWidgetItem* node : {family, f.Tree.Root()}) {
        SCOPED_TRACE(node->text(0).toStdString());
        Click(f, node);
        EXPECT_FALSE(f.TabDeviceProp->isEnabled());
        EXPECT_FALSE(f.Details.FrameDeviceDetails->isEnabled());
        EXPECT_FALSE(f.SaveButton->isEnabled());
        EXPECT_FALSE(f.DeleteButton->isEnabled());
        EXPECT_FALSE(f.Details.ButtonBrowseDevPic->isEnabled());
        EXPECT_EQ(f.Details.TxtName->text(), "");
        EXPECT_EQ(f.Tree.SelectedNode(), Node(f, "c_17")) << "the device shown stays the one to save";
        EXPECT_EQ(f.StatusBar1Panels[1]->text(), status);
        EXPECT_EQ(f.Tree.iCurrentNodeInList, 0);
    }
    EXPECT_NE(family->isExpanded(), expanded);
    // A second click on the family brings back the state it had before the loop.
    Click(f, family);
    EXPECT_EQ(family->isExpanded(), expanded);
}

// The prompt of a click for the device shown before.
struct PromptCase {
    // Becomes part of the test's name through the generator below, so it must be unique and hold
    // only letters, digits and underscores.
    const char* name;
    // "1" marks a changed device, "New" one that was never saved, and an empty text one with
    // nothing to save.
    const char* tag;
    bool readOnly;
    bool clickRoot;
    int answer; // 0: no prompt expected
};

class TreeClickPrompt : public TreeFixture, public testing::WithParamInterface<PromptCase> {};

// Shows Spot, marks it as the row says, then clicks Wash or the root and checks who was asked
// about, what was saved and where the selection ends.
TEST_P(TreeClickPrompt, AsksOnlyForAChangedDeviceAndSavesTheOneItAskedAbout) {
    const PromptCase& c = GetParam();
    Install();
    WriteDevice(Folder(false), "Spot", 17, false, 3);
    WriteDevice(Folder(false), "Wash", 18, false, 3);
    MainForm& f = Start(false);
    Click(f, "c_17");
    QTreeWidgetItem* spot = Node(f, "c_17");
    spot->setData(0, kNodeTagRole, QString::fromLatin1(c.tag));
    // Set only after Spot is loaded and shown, so just the click under test runs against a
    // read-only library.
    gLibraryReadOnly = c.readOnly;

    // What the save road sees when the prompt presses Save.
    int saves = 0;
    QTreeWidgetItem* selectedAtSave = nullptr;
    std::int16_t indexAtSave = -1;
    // Records the selection during the press. Once the click is over the target is current, and a
    // save aimed at the wrong device could no longer be noticed.
    QObject::connect(f.SaveButton, &QPushButton::clicked, [&] {
        ++saves;
        selectedAtSave = f.Tree.OrgTree->currentItem();
        indexAtSave = f.devIndex;
    });
    // The scripted answer goes to the question, which comes first; the default set next serves the
    // boxes that may follow it.
    if (c.answer != 0) prompter_.AnswerMsg(c.answer);
    prompter_.SetDefaultMsgAnswer(qtkit::vbOK); // whatever the save road itself shows
    QTreeWidgetItem* target = c.clickRoot ? f.Tree.Root() : Node(f, "c_18");
    Click(f, target);

    if (c.answer == 0) {
        // Other boxes are allowed here, only the save question is not. The empty check comes
        // first, so the first entry is read only when there is one.
        EXPECT_TRUE(prompter_.Shown().empty() || prompter_.Shown()[0].text != "Save Device Spot ?");
    } else {
        ASSERT_FALSE(prompter_.Shown().empty());
        EXPECT_EQ(prompter_.Shown()[0].text, "Save Device Spot ?");
        EXPECT_EQ(prompter_.Shown()[0].title, "Quorbel") << "no title of its own";
    }
    EXPECT_EQ(saves, c.answer == qtkit::vbYes ? 1 : 0);
    if (saves == 1) {
        // Qt has already moved the current item to the clicked node when the click is handled, so
        // the form must put Spot back before it presses Save.
        EXPECT_EQ(selectedAtSave, spot) << "the save road sees the device asked about, never the root";
        EXPECT_EQ(indexAtSave, 0);
    }
    // After the question the selection must still arrive at the clicked node, whichever of Yes and
    // No was given.
    EXPECT_EQ(f.Tree.OrgTree->currentItem(), target);
    if (c.answer == qtkit::vbNo) {
        EXPECT_EQ(Tag(spot), QString::fromLatin1(c.tag)) << "a declined save keeps the mark";
    }
}

// The read-only rows carry a mark and still expect no question, so the lock is shown to count for
// more than the mark.
INSTANTIATE_TEST_SUITE_P(Cases, TreeClickPrompt,
                         testing::Values(PromptCase{"changed_yes", "1", false, false, qtkit::vbYes},
                                         PromptCase{"changed_no", "1", false, false, qtkit::vbNo},
                                         PromptCase{"new_no", "New", false, false, qtkit::vbNo},
                                         PromptCase{"root_yes", "1", false, true, qtkit::vbYes},
                                         PromptCase{"root_no", "New", false, true, qtkit::vbNo},
                                         PromptCase{"unchanged", "", false, false, 0},
                                         PromptCase{"read_only", "1", true, false, 0},
                                         PromptCase{"read_only_root", "New", true, true, 0}),
                         [](const testing::TestParamInfo<PromptCase>& info) { return std::string(info.param.name); });

// Neither showing a marked device nor leaving it with No may clear its mark.
TEST_F(TreeClick, AClickKeepsTheMarksOfChangedAndNewDevices) {
    Install();
    WriteDevice(Folder(false), "Spot", 17, false, 3);
    WriteDevice(Folder(false), "Wash", 18, false, 3);
    MainForm& f = Start(false);
    QTreeWidgetItem* wash = Node(f, "c_18");
    for (const char* tag : {"1", "New"}) {
        wash->setData(0, kNodeTagRole, QString::fromLatin1(tag));
        Click(f, wash);
        EXPECT_EQ(Tag(wash), tag) << "only a successful write clears it";
        // Queued only for leaving Wash. Coming to it asks nothing, since no device is shown in the
        // first round and Spot has no mark in the second.
        prompter_.AnswerMsg(qtkit::vbNo);
        Click(f, "c_17");
        EXPECT_EQ(Tag(wash), tag);
        EXPECT_EQ(Messages(prompter_), (QStringList{"Save Device Wash ?"}));
        // Empties the record, so the next round again compares with exactly one question.
        prompter_.Clear();
    }
}

// A pointer move over the tree as the window system delivers it.
void MoveOver(QWidget* viewport, QPoint at) {
    // No button is held, so the highlight has to react to plain movement. The event carries both
    // the viewport position and the matching global one.
    QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // Delivered at once and not queued, so the highlight can be read right after the call.
    QApplication::sendEvent(viewport, &move);
}

TEST_F(TreeClick, TheDropHighlightFollowsThePointer) {
    Install();
    WriteDevice(Folder(true), "Arc", 5, true);
    MainForm& f = Start(true);
    f.show();
    QTreeWidget* tree = f.Tree.OrgTree;
    QTreeWidgetItem* arc = Node(f, "c_0_1");
    MoveOver(tree->viewport(), tree->visualItemRect(arc).center());
    EXPECT_EQ(f.Tree.DropHighlight(), arc);
    MoveOver(tree->viewport(), tree->visualItemRect(f.Tree.Root()).center());
    EXPECT_EQ(f.Tree.DropHighlight(), f.Tree.Root());
    // Three pixels above the lower edge, below the few nodes of this tree: over empty space the
    // highlight must go away and not stay on the last node.
    MoveOver(tree->viewport(), QPoint(5, tree->viewport()->height() - 3));
    EXPECT_EQ(f.Tree.DropHighlight(), nullptr);
}

} // namespace
