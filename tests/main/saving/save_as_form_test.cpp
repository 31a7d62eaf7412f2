// The save-location dialog on its own: family buttons, the folder browser,
// Save and the ways out, the drive list and the folder commands of the frame
// the user never sees.
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QListWidget>

#include "saving/SaveWindowFixture.h"

namespace {

using SaveInDialog = SaveWindowFixture;

// The presses go Orvalis, Talvek, Orvalis, so the expected type is 1. With the pair acting as one
// choice, pressing either button has to release the other as well as set gCreationType.
TEST_F(SaveInDialog, FamilyButtonsLeaveTheLastOnePressed) {
    Open(true);
    SaveAsForm dialog(form_.get());
    EXPECT_EQ(model::gCreationType, 0);
    EXPECT_TRUE(dialog.facetButtonCreateTypeTalvek->isChecked());
    QTest::mouseClick(dialog.facetButtonCreateTypeOrvalis, Qt::LeftButton);
    QTest::mouseClick(dialog.facetButtonCreateTypeTalvek, Qt::LeftButton);
    QTest::mouseClick(dialog.facetButtonCreateTypeOrvalis, Qt::LeftButton);
    EXPECT_EQ(model::gCreationType, 1);
    EXPECT_TRUE(dialog.facetButtonCreateTypeOrvalis->isChecked());
    EXPECT_FALSE(dialog.facetButtonCreateTypeTalvek->isChecked());
    // The button is already down here. A plain checkable button would pop up on this click and
    // leave neither family chosen.
    QTest::mouseClick(dialog.facetButtonCreateTypeOrvalis, Qt::LeftButton);
    EXPECT_TRUE(dialog.facetButtonCreateTypeOrvalis->isChecked()) << "a second press keeps it pressed";
}

TEST_F(SaveInDialog, BrowsedFolderReachesTheBoxOnlyWhenItIsThereAndSaveReturnsItExactly) {
    Open(false);
    QDir().mkpath(Path("picked"));
    SaveAsForm dialog(form_.get());
    // Both refused answers below are compared with this starting text, so a box that was emptied
    // or half changed fails as well.
    const QString start = dialog.TextCurrentDirectory->text();
    prompter_.AnswerFolder(QString()); // cancelled
    QTest::mouseClick(dialog.CommandSelectFolder, Qt::LeftButton);
    EXPECT_EQ(dialog.TextCurrentDirectory->text(), start);
    // Unlike "picked", this folder is not created, so the browser returns a path that does not
    // exist on the disk.
    prompter_.AnswerFolder(Path("not-there"));
    QTest::mouseClick(dialog.CommandSelectFolder, Qt::LeftButton);
    EXPECT_EQ(dialog.TextCurrentDirectory->text(), start);
    prompter_.AnswerFolder(Path("picked"));
    QTest::mouseClick(dialog.CommandSelectFolder, Qt::LeftButton);
    EXPECT_EQ(dialog.TextCurrentDirectory->text(), Path("picked"));
    // facetButton2 is the Save button. It has to set the flag, hand over the folder exactly as the
    // box shows it, and close the dialog as accepted.
    QTest::mouseClick(dialog.facetButton2, Qt::LeftButton);
    EXPECT_TRUE(gSaveAsOk);
    EXPECT_EQ(QString::fromStdU16String(gSaveAsFolder), Path("picked"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(SaveInDialog, CancelAndTheFrameReturnFalseAfterAnEarlierSave) {
    Open(true);
    for (const bool byFrame : {false, true}) {
        // Set before the dialog is built, because only then does a false afterwards show that the
        // constructor clears what an earlier Save left behind.
        gSaveAsOk = true;
        SaveAsForm dialog(form_.get());
        EXPECT_FALSE(gSaveAsOk) << "each showing starts afresh";
        // Without this the flag would still be false from the constructor, and the last check
        // would pass even if leaving the dialog reset nothing.
        gSaveAsOk = true; // as if set again meanwhile
        if (byFrame) {
            // reject() is where QDialog sends the Escape key, so this covers leaving without the
            // Cancel button.
            dialog.reject();
        } else {
            QTest::mouseClick(dialog.CancelButton, Qt::LeftButton);
        }
        EXPECT_FALSE(gSaveAsOk);
    }
}

TEST_F(SaveInDialog, UnreadableDriveIsReportedAndLeavesTheBoxAlone) {
    Open(true);
    SaveAsForm dialog(form_.get());
    EXPECT_GE(dialog.Drive1->count(), 1) << "the mounted volumes";
    const QString box = dialog.TextCurrentDirectory->text();
    // The second argument is the item's data, the path behind the drive's label. The item is
    // appended, so it is the last index, and selecting it is a real index change that makes the
    // combo box signal.
    dialog.Drive1->addItem(QStringLiteral("gone"), Path("no-medium"));
    prompter_.Clear();
    dialog.Drive1->setCurrentIndex(dialog.Drive1->count() - 1);
    ASSERT_EQ(prompter_.Shown().size(), 1u);
    EXPECT_EQ(prompter_.Shown()[0].title, QStringLiteral("Unavaiable Path"));
    EXPECT_EQ(dialog.TextCurrentDirectory->text(), box);
    // The hidden folder list must also be on the library folder after the failed change, not on
    // the drive that could not be read.
    EXPECT_EQ(dialog.Dir1Path(), QString::fromStdU16String(gDirPath));
    EXPECT_FALSE(dialog.Frame2->geometry().intersects(dialog.rect())) << "the frame stays out of view";
}

TEST_F(SaveInDialog, HiddenFolderCommandsCreateDeleteAndReportBadNames) {
    Open(true);
    SaveAsForm dialog(form_.get());
    // The answer is queued first because the command asks for the folder name while it runs. The
    // command is called directly, as its button lies in the frame out of view.
    prompter_.AnswerInput(QStringLiteral("Sub"));
    dialog.facetButton3_Click();
    EXPECT_TRUE(QDir(Path("talvek/Sub")).exists());
    EXPECT_EQ(dialog.Dir1->findItems(QStringLiteral("Sub"), Qt::MatchExactly).size(), 1);

    // Taken from the talvek folder, this name would lead to "escape" beside it, which is the path
    // checked below.
    prompter_.AnswerInput(QStringLiteral("../escape"));
    prompter_.Clear();
    dialog.facetButton3_Click();
    EXPECT_FALSE(QDir(Path("escape")).exists());
    EXPECT_EQ(prompter_.Shown().size(), 2u) << "the question and the report of the bad name";

    // Delete: Dir1 on the new folder, Yes.
    prompter_.AnswerMsg(qtkit::vbYes);
    // The drive list serves here as a way to move Dir1: an item whose data is the new folder is
    // added and then selected.
    dialog.Drive1->addItem(QStringLiteral("sub"), Path("talvek/Sub"));
    dialog.Drive1->setCurrentIndex(dialog.Drive1->count() - 1);
    // This check is fatal on purpose: the next command deletes the folder Dir1 stands on, so the
    // test must stop if that is not Sub.
    ASSERT_EQ(dialog.Dir1Path(), Path("talvek/Sub"));
    dialog.facetButton4_Click();
    EXPECT_FALSE(QDir(Path("talvek/Sub")).exists());
    // The deleted folder can no longer be shown, so Dir1 has to move up to its parent.
    EXPECT_EQ(dialog.Dir1Path(), Path("talvek"));
}

} // namespace
