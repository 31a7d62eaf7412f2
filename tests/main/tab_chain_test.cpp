// The Tab chain of every window of the main window's share: Tab and
// Shift+Tab reach only controls the user can see, and the Save-In dialog's
// folder commands, which lie out of view, are out of reach of the keys too.
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QListWidget>
#include <QTabBar>

#include "TabChain.h"
#include "saving/SaveWindowFixture.h"
#include "windows/AboutForm.h"
#include "windows/HelpForm.h"
#include "windows/SendDevicesForm.h"

namespace {

using TabChain = SaveWindowFixture;

void ExpectOnlySeenControls(QWidget* window, const char* where) {
    SCOPED_TRACE(where);
    for (const bool forward : {true, false}) {
        const std::vector<QWidget*> chain = tab_chain::Walk(window, forward);
        EXPECT_EQ(tab_chain::Unseen(chain, window), QStringList())
            << (forward ? "Tab: " : "Shift+Tab: ") << tab_chain::Names(chain).join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(TabChain, SaveInDialogGoesRoundItsSevenControlsBothWaysAndNeverReachesTheFolderCommands) {
    for (const bool talvek : {true, false}) {
        SCOPED_TRACE(talvek ? "Talvek" : "Orvalis");
        Open(talvek, {{QStringLiteral("Spot"), 5}});
        {
            SaveAsForm dialog(form_.get());
            dialog.show();
            dialog.CancelButton->setFocus(Qt::MouseFocusReason);
            const QStringList seven{
                "TextCurrentDirectory",         "CommandSelectFolder", "Drive1",      "facetButtonCreateTypeTalvek",
                "facetButtonCreateTypeOrvalis", "facetButton2",        "CancelButton"};
            EXPECT_EQ(tab_chain::Names(tab_chain::Walk(&dialog, true)), seven);
            dialog.CancelButton->setFocus(Qt::MouseFocusReason);
            QStringList back = seven;
            std::reverse(back.begin(), back.end());
            back.move(0, back.size() - 1); // from Cancel: Save first, Cancel last
            EXPECT_EQ(tab_chain::Names(tab_chain::Walk(&dialog, false)), back);

            // Tab from Cancel, then Space: the next control is the folder box, and no
            // command asks to delete the library folder.
            dialog.CancelButton->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(dialog.CancelButton, Qt::Key_Tab);
            EXPECT_EQ(dialog.focusWidget(), dialog.TextCurrentDirectory);
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Space);
            EXPECT_TRUE(prompter_.Shown().empty());
            EXPECT_TRUE(QDir(LibraryFolder(talvek)).exists());
            EXPECT_FALSE(dialog.Frame2->geometry().intersects(dialog.rect())) << "the frame stays out of view";
            dialog.reject();
        }
        form_->UnloadForm();
        form_.reset();
    }
}

TEST_F(TabChain, MainWindowReachesOnlyWhatItShowsOnEveryPage) {
    for (const bool talvek : {true, false}) {
        SCOPED_TRACE(talvek ? "Talvek" : "Orvalis");
        MainForm& f = Open(talvek, {{QStringLiteral("Spot"), 5}});
        ExpectOnlySeenControls(&f, "at the start, no device shown");
        ClickNode(f, QStringLiteral("Spot"));
        for (int tab = 0; tab < f.TabDeviceProp->count(); ++tab) {
            ClickTab(f.TabDeviceProp, tab);
            ExpectOnlySeenControls(&f, qPrintable(f.TabDeviceProp->tabText(tab)));
        }
        form_->UnloadForm();
        form_.reset();
    }
}

TEST_F(TabChain, SmallWindowsReachOnlyWhatTheyShow) {
    MainForm& f = Open(false, {{QStringLiteral("Spot"), 5}});
    SendDevicesForm send(&f);
    send.show();
    ExpectOnlySeenControls(&send, "Send Devices To RT");
    AboutForm about;
    about.show();
    ExpectOnlySeenControls(&about, "About");
    HelpForm help;
    help.show();
    ExpectOnlySeenControls(&help, "Help");
}

} // namespace
