// The delete command, as a person uses it: the refusals, the confirmation,
// and the tables, the tree and the library after a device has gone.
#include <QDir>
#include <QTabBar>

#include "commands/CommandsFixture.h"

namespace {

// Opens a window over a temporary library, queues the prompter's answers, presses the delete
// button, and compares the tree, the device tables and the library folder with what should remain.
// The answers must be queued before the press, because the click runs the command straight through
// its prompts. The base fixture supplies the window and the table checks, while this class adds
// the expected confirmation text and a folder listing. The three-device scenario runs once per
// family and position, and finishes by loading the library a second time.
class DeleteTest : public CommandsFixture {
protected:
    static QString Confirm(const QString& name) {
        return QStringLiteral("Are you sure you want to delete ") + name +
               QStringLiteral("\r\nDeleted devices cannot be restored !!!");
    }
    // The library's device entries.
    QStringList LibraryEntries(bool talvek) const {
        // Folders are listed along with files, so a directory left under a device's name would
        // show up in the comparison. The listing is sorted by name, and the expected lists have to
        // be in that order too.
        return QDir(LibraryFolder(talvek))
            .entryList(QStringList{talvek ? QStringLiteral("*.dev") : QStringLiteral("*.kfx")},
                       QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }
};

TEST_F(DeleteTest, TheRootAndFamilyNodesAreRefused) {
    MainForm& f = Open(false, {{QStringLiteral("Spot"), 5, 3}});
    const QStringList before = DeviceTexts(f);
    for (const QString& text : {QStringLiteral("Devices"), QStringLiteral("Acme")}) {
        ClickNode(f, text);
        f.DeleteButton->setEnabled(true); // a click on these leaves the command off; pressed all the same
        prompter_.AnswerMsg(qtkit::vbOK);
        Click(f.DeleteButton);
    }
    // The prompter is not cleared between the two presses, so both refusals are collected in loop
    // order: the root first, then the family.
    EXPECT_EQ(Messages(), (std::vector<QString>{QStringLiteral("You can not delete the Device folder"),
                                                QStringLiteral("You can not delete a Family folder")}));
    EXPECT_EQ(prompter_.Shown().at(0).title, qtkit::DefaultTitle());
    EXPECT_EQ(DeviceTexts(f), before);
    EXPECT_EQ(LibraryEntries(false), QStringList{QStringLiteral("Spot.kfx")});
}

TEST_F(DeleteTest, NoKeepsTheDevice) {
    MainForm& f = Open(false, {{QStringLiteral("Spot"), 5, 3}});
    ClickNode(f, QStringLiteral("Spot"));
    // Here the click on the node itself has to enable the command. This must hold before going on,
    // since a mouse click on a disabled button does nothing and the later checks would fail for
    // the wrong reason.
    ASSERT_TRUE(f.DeleteButton->isEnabled());
    prompter_.AnswerMsg(qtkit::vbNo);
    Click(f.DeleteButton);
    ASSERT_EQ(prompter_.Shown().size(), 1u);
    EXPECT_EQ(prompter_.Shown()[0].text, Confirm(QStringLiteral("Spot")));
    EXPECT_EQ(prompter_.Shown()[0].title, QStringLiteral("DELETE A DEVICE !"));
    EXPECT_EQ(prompter_.Shown()[0].buttons(), qtkit::vbYesNo);
    EXPECT_EQ(DeviceTexts(f), QStringList{QStringLiteral("Spot")});
    EXPECT_EQ(f.Tree.SelectedNode()->text(0), QStringLiteral("Spot"));
    EXPECT_EQ(LibraryEntries(false), QStringList{QStringLiteral("Spot.kfx")});
}

struct DeleteCase {
    bool talvek;
    int k; // which of the three devices, in load order
};

class DeleteOfThreeTest : public DeleteTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteOfThreeTest, TheOthersKeepTheirRecordsAndEntries) {
    const DeleteCase& c = GetParam();
    // Beam alone in family 12, so deleting it empties its family node.
    const std::vector<DeviceFile> files{
        {QStringLiteral("Alpha"), 5, 3}, {QStringLiteral("Beam"), 6, 12}, {QStringLiteral("Cyan"), 7, 3}};
    MainForm& f = Open(c.talvek, files);
    // Every device loaded, so their records are whole.
    for (const DeviceFile& d : files) ClickNode(f, d.name);
    const QString victim = files[static_cast<std::size_t>(c.k)].name;
    // Loading the devices left Cyan selected, so the victim is clicked again to make it the one
    // the command acts on.
    ClickNode(f, victim);
    // Taken just before the press and compared as a difference, so the test does not depend on how
    // the counter was reached during loading.
    const std::int16_t count = gDeviceCount;
    prompter_.AnswerMsg(qtkit::vbYes);
    Click(f.DeleteButton);

    EXPECT_EQ(Messages(), std::vector<QString>{Confirm(victim)});
    QStringList rest;
    for (const DeviceFile& d : files)
        if (d.name != victim) rest << d.name;
    EXPECT_EQ(DeviceTexts(f), rest);
    // Three devices occupy entries 0 to 2, so one deletion must leave an upper bound of 1.
    EXPECT_EQ(std::as_const(gDevices).UBound(), 1);
    EXPECT_EQ(gDeviceCount, count - 1);
    ExpectTablesAligned(f);
    for (const DeviceFile& d : files) {
        if (d.name == victim) continue;
        // Looked up again by name, because removing an entry can shift the ones behind it.
        // Checking the ID as well catches a record that kept its name but received another
        // device's data: with Beam gone, Cyan must still have ID 7.
        const std::int32_t index = LibraryTree::FindDevIndex(d.name.toStdU16String());
        ASSERT_GE(index, 0);
        EXPECT_EQ(std::as_const(gDevices)[index].Id, d.id) << d.name.toStdString();
    }
    const QString ext = c.talvek ? QStringLiteral(".dev") : QStringLiteral(".kfx");
    QStringList entries;
    for (const QString& name : rest) entries << name + ext;
    EXPECT_EQ(LibraryEntries(c.talvek), entries);

    if (!c.talvek) {
        // Two conditions that must agree: the node of family 12 is missing exactly when Beam was
        // deleted. For k = 1 both sides are true; for k = 0 or 2 the node remains and both are
        // false.
        EXPECT_EQ(f.Tree.FindFamilyItem(12) == nullptr, victim == QStringLiteral("Beam"));
    }
    EXPECT_EQ(f.Tree.OrgTree->currentItem(), f.Tree.Root());
    EXPECT_EQ(f.Tree.SelectedNode(), f.Tree.Root());
    EXPECT_FALSE(f.DeleteButton->isEnabled());
    EXPECT_FALSE(f.SaveButton->isEnabled());
    EXPECT_FALSE(f.SaveAsButton->isEnabled());
    EXPECT_FALSE(f.TabDeviceProp->isEnabled());

    // The library read again holds what the tree shows.
    form_->UnloadForm();
    // The old window is destroyed before Load builds its successor, so f must not be used from
    // here on. Load is called rather than Open to leave the settings and the family file as they
    // are, which means the device counter has to be reset by hand, as Open does.
    form_.reset();
    gDeviceCount = 0;
    MainForm& again = Load(SM_NORMAL);
    RunTimer(again);
    EXPECT_EQ(DeviceTexts(again), rest);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeleteOfThreeTest,
                         ::testing::Values(DeleteCase{false, 0}, DeleteCase{false, 1}, DeleteCase{false, 2},
                                           DeleteCase{true, 0}, DeleteCase{true, 2}),
                         [](const auto& info) {
                             // Joins family and position into the test's name, so {true, 2}
                             // becomes Talvek2. The names must be unique within the suite.
                             return std::string(info.param.talvek ? "Talvek" : "Orvalis") +
                                    std::to_string(info.param.k);
                         });

// Mover has a node and a record but no file yet. Deleting it must therefore clear the tree and the
// tables while the library listing stays at Spot.kfx.
TEST_F(DeleteTest, ANewDeviceLeavesOnlyMemory) {
    MainForm& f = Open(false, {{QStringLiteral("Spot"), 5, 3}});
    prompter_.AnswerInput(QStringLiteral("Mover"));
    Click(f.NewButton);
    ASSERT_EQ(f.Tree.SelectedNode()->text(0), QStringLiteral("Mover"));
    f.DeleteButton->setEnabled(true);
    prompter_.AnswerMsg(qtkit::vbYes);
    Click(f.DeleteButton);
    EXPECT_EQ(DeviceTexts(f), QStringList{QStringLiteral("Spot")});
    EXPECT_EQ(f.Tree.FindFamilyItem(10), nullptr) << "its family node had only it";
    EXPECT_EQ(LibraryEntries(false), QStringList{QStringLiteral("Spot.kfx")});
    ExpectTablesAligned(f);
}

} // namespace
