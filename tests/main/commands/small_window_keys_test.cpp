// Enter and Escape in the main window's small windows: neither presses a
// button nor closes a window; they close by their buttons and close box.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <vector>

#include "ButtonWatch.h"
#include "saving/SaveWindowFixture.h"
#include "windows/AboutForm.h"
#include "windows/HelpForm.h"
#include "windows/SendDevicesForm.h"

namespace {

// Enter (both keys) and Escape reach each of the window's controls as a
// person's keys do; the window stays open and no button is pressed.
void ExpectKeysChangeNothing(QWidget& window, const std::vector<QWidget*>& controls) {
    ButtonWatch watch(window);
    for (QWidget* w : controls) {
        const std::string name = w->objectName().toStdString();
        QTest::keyClick(w, Qt::Key_Return);
        EXPECT_TRUE(window.isVisible()) << name;
        QTest::keyClick(w, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_TRUE(window.isVisible()) << name;
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_TRUE(window.isVisible()) << name;
    }
    EXPECT_FALSE(watch.AnyPressed());
}

using SmallWindowKeys = SaveWindowFixture;

TEST_F(SmallWindowKeys, SaveInClosesOnlyByItsButtonsAndFrame) {
    Open(false);
    SaveAsForm dialog(form_.get());
    dialog.show();
    const QString folder = dialog.TextCurrentDirectory->text();
    ExpectKeysChangeNothing(dialog, {dialog.TextCurrentDirectory, dialog.Drive1, dialog.CommandSelectFolder,
                                     dialog.facetButtonCreateTypeTalvek, dialog.facetButton2, &dialog});
    EXPECT_FALSE(gSaveAsOk);
    EXPECT_TRUE(prompter_.Shown().empty()) << "the folder browser did not open";
    EXPECT_EQ(dialog.TextCurrentDirectory->text(), folder);
    Click(dialog.CancelButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(gSaveAsOk);
}

TEST_F(SmallWindowKeys, SendDevicesClosesOnlyByItsButtonAndFrame) {
    Open(false, {{QStringLiteral("Alpha"), 5, 3}});
    SendDevicesForm dialog(form_.get());
    dialog.show();
    ExpectKeysChangeNothing(dialog, {dialog.ListSelectDevices, dialog.BtnSelectAll, &dialog});
    Click(dialog.BtnOK);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(SmallWindowKeys, AboutAndHelpCloseOnlyByTheirFrame) {
    AboutForm about;
    about.show();
    ExpectKeysChangeNothing(about, {&about});
    about.close();
    EXPECT_FALSE(about.isVisible());
    HelpForm help;
    help.show();
    ExpectKeysChangeNothing(help, {&help});
}

} // namespace
