/*
 * Puts a real QtPrompter through its input, file and folder dialogs and answers them from code. A
 * prompter call does not return until its dialog closes, so a test builds an OnModal driver first
 * and makes the call afterwards; the driver's callback then inspects the live dialog, fills it in,
 * and accepts or rejects it. Most of what a callback reads is copied into locals of the test and
 * compared once the call has returned. Tests that need files build them in a temporary folder,
 * while the home folder is redirected once for the whole process.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QTemporaryDir>

#include "ModalDriver.h"
#include "qtkit/QtPrompter.h"

using namespace qtkit;

namespace {

// Qt's file dialog keeps its history in the user's configuration; these
// tests give it a home of their own.
class IsolatedHome : public ::testing::Environment {
public:
    // googletest calls this before the first test, so both variables are in place before a dialog
    // looks for its configuration.
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        qputenv("HOME", home_.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral(".config")).toUtf8());
    }

private:
    // Must last as long as the environment object: the folder is removed when this member is
    // destroyed.
    QTemporaryDir home_;
};
// The initialiser registers the environment during static initialisation, before the tests start.
// googletest takes ownership of the object, so nothing here may delete it.
[[maybe_unused]] ::testing::Environment* const isolatedHome = ::testing::AddGlobalTestEnvironment(new IsolatedHome);

// Creates an empty file, or empties an existing one. The fatal assertion leaves only this
// function, so the calling test carries on after a failure.
void Touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// As the dialog's Open or Save button does: checks the chosen name, then
// closes. A dialog that refuses is closed all the same, so the test fails
// instead of waiting for ever.
void Accept(QFileDialog* dialog) {
    // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the file
    // dialog's own checks still run.
    static_cast<QDialog*>(dialog)->accept();
    // A refused name leaves the dialog open, and visibility is the sign of it, since accept()
    // returns nothing.
    if (dialog->isVisible()) {
        ADD_FAILURE() << "the file dialog refused " << dialog->selectedFiles().join(u',').toStdString();
        dialog->reject();
    }
}

// Chooses a file or folder as the user does, typing its name when the
// dialog's view has not taken the selection yet.
void Choose(QFileDialog* dialog, const QString& path) {
    dialog->selectFile(path);
    // value(0) yields an empty string for an empty list, where an index of 0 would be out of
    // range.
    if (!dialog->selectedFiles().value(0).isEmpty()) return;
    // This is the object name inside Qt's own dialog, so it is found only when the native one is
    // not used. Just the bare name is typed, so the path has to lie in the folder the dialog is
    // showing.
    if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        edit->setText(QFileInfo(path).fileName());
}

// The names the dialog's list shows once its folder has been read.
QStringList ListedNames(QFileDialog* dialog) {
    auto* view = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
    if (!view) return {};
    QStringList names;
    // The model holds a whole file tree; only the rows below this index belong to the folder on
    // show.
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(root); ++row)
        names << view->model()->index(row, 0, root).data().toString();
    // The default sort is case-sensitive, with capitals before small letters: "Wash.Bmp" comes
    // before "spot.ico".
    names.sort();
    return names;
}

} // namespace

TEST(qtkitQtInputBox, ReturnsTheTypedTextOrNothingWhenCancelled) {
    QtPrompter prompter;
    QString title, label, preset;
    OnModal<QInputDialog> typeAndAccept([&](QInputDialog* dialog) {
        title = dialog->windowTitle();
        label = dialog->labelText();
        preset = dialog->textValue();
        // No object name is given, so this takes the first line edit found in the dialog.
        dialog->findChild<QLineEdit*>()->setText(QStringLiteral("Spot 1"));
        dialog->accept();
    });
    // The empty title has to come out as the default one, and the CR LF in the prompt as a single
    // LF.
    EXPECT_EQ(prompter.InputBox(QStringLiteral("Enter the name\r\nup to 12"), QString(), QStringLiteral("x")),
              QStringLiteral("Spot 1"));
    EXPECT_EQ(title, QStringLiteral("Quorbel"));
    EXPECT_EQ(label, QStringLiteral("Enter the name\nup to 12"));
    EXPECT_EQ(preset, QStringLiteral("x"));

    OnModal<QInputDialog> cancel([](QInputDialog* dialog) { dialog->reject(); });
    // Cancelling gives nullopt, which a caller can tell apart from an empty text that was
    // accepted.
    EXPECT_EQ(prompter.InputBox(QStringLiteral("p"), QStringLiteral("New Device"), QString()), std::nullopt);
}

TEST(qtkitQtFileDialog, OpenFiltersByExtensionInAnyCase) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The extensions are in upper, lower and mixed case, and notes.txt is the one file the filter
    // has to hide.
    for (const char* name : {"LAMP.BMP", "spot.ico", "Wash.Bmp", "notes.txt"})
        Touch(dir.filePath(QString::fromUtf8(name)));

    QStringList filters, listed;
    QString title, start;
    // Starts as true so that the check below fails if the callback never sets it.
    bool native = true;
    OnModal<QFileDialog> driver([&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        start = dialog->directory().absolutePath();
        native = !dialog->testOption(QFileDialog::DontUseNativeDialog);
        // The folder is read in the background, so the list can be empty at first. Waiting for
        // three names or more lets a wrongly listed fourth one reach the exact comparison below.
        WaitUntil([&] { return ListedNames(dialog).size() >= 3; });
        listed = ListedNames(dialog);
        Choose(dialog, dir.filePath(QStringLiteral("Wash.Bmp")));
        Accept(dialog);
    });
    QtPrompter prompter;
    const QString chosen = prompter.OpenFile({.title = QStringLiteral("Load Device Icon..."),
                                              .filter = QStringLiteral("Pictures (*.bmp;*.ico)|*.bmp;*.ico"),
                                              .initialDir = dir.path()});
    ASSERT_TRUE(driver.Acted());
    EXPECT_EQ(chosen, dir.filePath(QStringLiteral("Wash.Bmp")));
    EXPECT_EQ(title, QStringLiteral("Load Device Icon..."));
    // The part after the bar supplies the patterns, and Qt wants them separated by spaces, not
    // semicolons.
    EXPECT_EQ(filters, QStringList{QStringLiteral("Pictures (*.bmp *.ico)")});
    EXPECT_EQ(start, QDir(dir.path()).absolutePath());
    EXPECT_FALSE(native);
    EXPECT_EQ(listed,
              (QStringList{QStringLiteral("LAMP.BMP"), QStringLiteral("Wash.Bmp"), QStringLiteral("spot.ico")}));
}

TEST(qtkitQtFileDialog, CancelGivesNothingAndADriveRootStartsAtHome) {
    QtPrompter prompter;
    QString start, title;
    OnModal<QFileDialog> cancel([&](QFileDialog* dialog) {
        start = dialog->directory().absolutePath();
        title = dialog->windowTitle();
        dialog->reject();
    });
    // A drive root has no meaning as a start folder here, so the home folder takes its place. The
    // filter also has spaces around its bar.
    EXPECT_EQ(
        prompter.OpenFile({.filter = QStringLiteral("Dev (*.kfx) | *.kfx"), .initialDir = QStringLiteral("C:\\")}),
        QString());
    EXPECT_EQ(start, QDir::home().absolutePath());
    EXPECT_EQ(title, QStringLiteral("Quorbel"));
}

TEST(qtkitQtFileDialog, SaveAddsTheDefaultSuffix) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    OnModal<QFileDialog> driver([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        // Nothing is typed: the preset name "spot" is accepted as it stands.
        Accept(dialog);
    });
    QtPrompter prompter;
    // The suffix is passed with its dot, yet the result has just one: "spot" and ".kfx" give
    // "spot.kfx".
    EXPECT_EQ(prompter.SaveFile({QStringLiteral("Save"), QStringLiteral("Dev|*.kfx"), dir.path(),
                                 QStringLiteral("spot"), QStringLiteral(".kfx")}),
              dir.filePath(QStringLiteral("spot.kfx")));
}

TEST(qtkitQtFileDialog, BrowseFolderGivesTheChosenFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Show")));
    QtPrompter prompter;
    OnModal<QFileDialog> choose([&](QFileDialog* dialog) {
        // The first argument of BrowseFolder is only shown as the title; the dialog starts in the
        // second.
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("/old/library"));
        EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
        EXPECT_EQ(dialog->directory().absolutePath(), QDir(dir.path()).absolutePath());
        Choose(dialog, dir.filePath(QStringLiteral("Show")));
        Accept(dialog);
    });
    EXPECT_EQ(prompter.BrowseFolder(QStringLiteral("/old/library"), dir.path()), dir.filePath(QStringLiteral("Show")));

    OnModal<QFileDialog> cancel([](QFileDialog* dialog) { dialog->reject(); });
    EXPECT_EQ(prompter.BrowseFolder(QString(), dir.path()), QString());
}
