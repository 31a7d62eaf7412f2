// The library commands one after another, as a person works: a new device
// named, given an ID and parameters, saved, found again after a restart,
// an import from another folder deleted again, and another library folder.
#include <QAbstractItemModel>
#include <QMimeData>
#include <QTableWidget>
#include <memory>

#include "commands/CommandsFixture.h"
#include "grid/DragPayload.h"
#include "model/GridRules.h"

namespace {

class PersonTest : public CommandsFixture {
protected:
    static int UsedSlots(std::int32_t index) {
        int n = 0;
        for (int i = 0; i < model::kParamSlots; ++i) n += std::as_const(gDevices)[index].Params[i].Type != 255;
        return n;
    }
    void Restart() {
        form_->UnloadForm();
        form_.reset();
        gDeviceCount = 0;
        RunTimer(Load(SM_NORMAL));
    }
};

TEST_F(PersonTest, NewSaveRestartImportDeleteAndAnotherFolder) {
    MainForm* f = &Open(false, {{QStringLiteral("Spot"), 5, 3}});

    // New, named, an ID typed, two parameters laid, saved.
    prompter_.AnswerInput(QStringLiteral("Mover"));
    Click(f->NewButton);
    QLineEdit* id = f->Details.TxtId;
    id->selectAll();
    QTest::keyClicks(id, QStringLiteral("77"));
    ClickTab(f->TabDeviceProp, 1);
    ASSERT_TRUE(DropType(*f, 1, 0));
    ASSERT_TRUE(DropType(*f, 2, 1));
    prompter_.AnswerMsg(qtkit::vbOK);
    Click(f->SaveButton);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].startsWith(QStringLiteral("Save Succesfull"))) << Messages()[0].toStdString();
    EXPECT_TRUE(QFileInfo::exists(LibraryFolder(false) + QStringLiteral("/Mover.kfx")));

    // Closed and started again: the device is in the tree, with its parameters.
    Restart();
    f = form_.get();
    EXPECT_EQ(DeviceTexts(*f), (QStringList{QStringLiteral("Mover"), QStringLiteral("Spot")}));
    ClickNode(*f, QStringLiteral("Mover"));
    const std::int32_t mover = LibraryTree::FindDevIndex(u"Mover");
    ASSERT_GE(mover, 0);
    EXPECT_EQ(std::as_const(gDevices)[mover].Id, 77);
    EXPECT_EQ(UsedSlots(mover), 2);

    // Imported from another folder, then deleted again.
    const QString elsewhere = Path("elsewhere");
    QDir().mkpath(elsewhere);
    WriteDeviceFile(elsewhere, {QStringLiteral("Wash"), 55, 12}, false);
    prompter_.Clear();
    prompter_.AnswerFile(elsewhere + QStringLiteral("/Wash.kfx"));
    prompter_.AnswerMsg(qtkit::vbOK);
    Click(f->ImportToLibButton);
    EXPECT_TRUE(QFileInfo::exists(LibraryFolder(false) + QStringLiteral("/Wash.kfx")));
    ASSERT_EQ(f->Tree.SelectedNode()->text(0), QStringLiteral("Wash"));
    ASSERT_TRUE(f->DeleteButton->isEnabled());
    prompter_.AnswerMsg(qtkit::vbYes);
    Click(f->DeleteButton);
    EXPECT_FALSE(QFileInfo::exists(LibraryFolder(false) + QStringLiteral("/Wash.kfx")));
    EXPECT_EQ(DeviceTexts(*f), (QStringList{QStringLiteral("Mover"), QStringLiteral("Spot")}));
    EXPECT_EQ(f->Tree.FindFamilyItem(12), nullptr);
    ExpectTablesAligned(*f);

    // Another library folder, kept after a restart.
    const QString other = Path("other");
    QDir().mkpath(other);
    WriteDeviceFile(other, {QStringLiteral("Beam"), 6, 3}, false);
    prompter_.AnswerFolder(other);
    Click(f->DirectoryButton);
    RunTimer(*f);
    EXPECT_EQ(DeviceTexts(*f), QStringList{QStringLiteral("Beam")});
    Restart();
    EXPECT_EQ(DeviceTexts(*form_), QStringList{QStringLiteral("Beam")});
}

} // namespace
