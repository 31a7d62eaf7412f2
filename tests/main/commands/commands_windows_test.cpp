// The send dialog, the About window and the help window, used as a person
// uses them, and the rules they follow.
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QRegularExpression>
#include <QTimer>

#include "commands/CommandsFixture.h"
#include "component/Version.h"
#include "windows/AboutForm.h"
#include "windows/HelpForm.h"
#include "windows/SendDevicesForm.h"
#include "windows/SendDevicesRules.h"
#include "windows/ShrinkRules.h"

namespace {

// Opens the send dialog, the About window and the help window, directly or from the main form, and
// checks what they show, what they send and how they close. The send dialog lists the global
// gDevices table and leaves its result in a JSON file in the library folder, which SentIds reads
// back. The About window fades inside close() and is hidden when that returns, whereas the help
// window only starts a timer there and its test must wait. The send_rules and shrink_rules tests
// check the decisions and the arithmetic without any window.
class SendDialogTest : public CommandsFixture {
protected:
    // The IDs 5, 6 and 7 differ, so a list of sent IDs tells which devices were chosen.
    MainForm& OpenThree() {
        return Open(false,
                    {{QStringLiteral("Alpha"), 5, 3}, {QStringLiteral("Beam"), 6, 3}, {QStringLiteral("Cyan"), 7, 3}});
    }
    static void ClickItem(QListWidget* list, int row) {
        QListWidgetItem* item = list->item(row);
        ASSERT_NE(item, nullptr);
        // visualItemRect is in viewport coordinates, so the click has to go to the viewport and
        // not to the list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
    }
    // What the last send handed to the library: the IDs in order.
    QList<int> SentIds() const {
        QFile file(LibraryFolder(false) + QStringLiteral("/StelvarSend.json"));
        // No file gives an empty list, the same as a send that named no device.
        if (!file.open(QIODevice::ReadOnly)) return {};
        const QJsonObject send = QJsonDocument::fromJson(file.readAll()).object();
        QList<int> ids;
        for (const QJsonValue& d : send.value(QStringLiteral("devices")).toArray())
            ids << d.toObject().value(QStringLiteral("id")).toInt();
        // These IDs follow the ones found in the library, so the result is in list order only when
        // no device is missing.
        for (const QJsonValue& id : send.value(QStringLiteral("notInLibrary")).toArray()) ids << id.toInt();
        return ids;
    }
};

TEST_F(SendDialogTest, SendsTheSelectedIdsInListOrder) {
    MainForm& f = OpenThree();
    SendDevicesForm dialog(&f);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Send Devices To RT"));
    QStringList items;
    for (int i = 0; i < dialog.ListSelectDevices->count(); ++i) items << dialog.ListSelectDevices->item(i)->text();
    // Item i is device i of the table.
    QStringList records;
    // UBound is the last index and not a count, hence the <=.
    for (int i = 0; i <= std::as_const(gDevices).UBound(); ++i) records << RecordName(i);
    EXPECT_EQ(items, records);
    EXPECT_FALSE(dialog.BtnSend->isEnabled()) << "nothing selected, nothing to send";

    const int alpha = static_cast<int>(LibraryTree::FindDevIndex(u"Alpha"));
    const int cyan = static_cast<int>(LibraryTree::FindDevIndex(u"Cyan"));
    // Cyan is clicked first so that click order and list order can differ. Plain clicks without
    // Ctrl must add to the selection, or only Alpha would be sent.
    ClickItem(dialog.ListSelectDevices, cyan);
    ClickItem(dialog.ListSelectDevices, alpha);
    ASSERT_TRUE(dialog.BtnSend->isEnabled());
    prompter_.AnswerMsg(qtkit::vbOK);
    Click(dialog.BtnSend);

    // Sorting by index avoids assuming how the table was loaded. With Alpha in row 0 and Cyan in
    // row 2 the result is 5, 7, although Cyan was clicked first.
    QList<int> expected{std::as_const(gDevices)[std::min(alpha, cyan)].Id,
                        std::as_const(gDevices)[std::max(alpha, cyan)].Id};
    EXPECT_EQ(SentIds(), expected);
    ASSERT_EQ(prompter_.Shown().size(), 1u);
    EXPECT_EQ(prompter_.Shown()[0].text, QStringLiteral("All selected devices loaded to RT"));
    EXPECT_EQ(prompter_.Shown()[0].title, QStringLiteral("Error"));
    EXPECT_TRUE(f.isEnabled()) << "the wait is over";
    EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
}

// Mover is never saved, so it has a record and a list row but no file in the library.
TEST_F(SendDialogTest, ADeviceTheLibraryLacksIsReported) {
    MainForm& f = OpenThree();
    prompter_.AnswerInput(QStringLiteral("Mover")); // a new device, not in the library
    Click(f.NewButton);
    SendDevicesForm dialog(&f);
    dialog.show();
    Click(dialog.BtnSelectAll);
    for (int i = 0; i < dialog.ListSelectDevices->count(); ++i)
        EXPECT_TRUE(dialog.ListSelectDevices->item(i)->isSelected());
    prompter_.AnswerMsg(qtkit::vbOK);
    Click(dialog.BtnSend);
    // Three loaded devices plus Mover: the missing one is still named in the send, and SentIds
    // counts both groups.
    EXPECT_EQ(SentIds().size(), 4);
    EXPECT_EQ(Messages().back(), QStringLiteral("Some devices Could not be loaded"));
}

TEST_F(SendDialogTest, AnEmptyLibraryListsNothingAndSendsNothing) {
    MainForm& f = Open(false);
    SendDevicesForm dialog(&f);
    dialog.show();
    EXPECT_EQ(dialog.ListSelectDevices->count(), 0);
    Click(dialog.BtnSelectAll);
    EXPECT_FALSE(dialog.BtnSend->isEnabled());
    // A disabled button ignores the click, so there must be neither a message box nor a send file.
    Click(dialog.BtnSend);
    EXPECT_TRUE(prompter_.Shown().empty());
    EXPECT_FALSE(QFile::exists(LibraryFolder(false) + QStringLiteral("/StelvarSend.json")));
    Click(dialog.BtnOK);
    EXPECT_FALSE(dialog.isVisible());
}

// Positive and negative results alike count as a partial send, so a test for "less than zero"
// would not do.
TEST(SendRules, OnlyZeroMeansEverythingWasSent) {
    for (const std::int32_t r : {0, 1, 3, -1, -7}) {
        EXPECT_EQ(send_rules::AllSent(r), r == 0) << r;
        EXPECT_EQ(send_rules::ResultText(r), r == 0 ? send_rules::kAllSent : send_rules::kSomeNotSent) << r;
    }
}

class CloseTest : public CommandsFixture {};

TEST_F(CloseTest, TheCloseButtonUnloadsUnlessTheSaveOfferIsCancelled) {
    MainForm& f = Open(false, {{QStringLiteral("Spot"), 5, 3}});
    ClickNode(f, QStringLiteral("Spot"));
    // The tag marks Spot as changed, which is what brings the save offer on closing.
    f.Tree.SelectedNode()->setData(0, kNodeTagRole, QStringLiteral("1"));
    prompter_.AnswerMsg(qtkit::vbCancel);
    Click(f.CloseButton);
    EXPECT_EQ(Messages(), std::vector<QString>{QStringLiteral("Save Device Spot ?")});
    EXPECT_TRUE(f.IsFormLoaded());
    EXPECT_TRUE(f.isVisible());

    // The cancelled close left the change in place, so this click needs an answer too; No lets the
    // form unload without saving.
    prompter_.AnswerMsg(qtkit::vbNo);
    Click(f.CloseButton);
    EXPECT_FALSE(f.IsFormLoaded());
    EXPECT_FALSE(f.isVisible());
}

class AboutTest : public CommandsFixture {};

TEST_F(AboutTest, TheAboutButtonShowsTheVersionModally) {
    MainForm& f = Open(false);
    QString title;
    QString version;
    QString product;
    bool modal = false;
    // The click on AboutButton doesn't return while the modal window is open, so the check is
    // queued first and runs in that window's event loop. It copies the values out for the checks
    // below and closes the window, which lets the click return.
    QTimer::singleShot(0, &f, [&] {
        QWidget* shown = QApplication::activeModalWidget();
        ASSERT_NE(shown, nullptr);
        auto* about = dynamic_cast<AboutForm*>(shown);
        ASSERT_NE(about, nullptr);
        modal = about->isModal();
        title = about->windowTitle();
        version = about->lblVersion->text();
        product = about->Label1->text();
        about->close();
    });
    Click(f.AboutButton);
    EXPECT_TRUE(modal);
    EXPECT_EQ(title, QStringLiteral("About Quorbel"));
    EXPECT_EQ(product, QStringLiteral("Lumivane Quorbel "));
    EXPECT_EQ(version, EditorVersionText());
    // The second and third numbers may not have a leading zero: "Version 1.0.12" matches, "Version
    // 1.02.3" does not.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Version [1-9]?[0-9]+\\.(0|[1-9][0-9]*)\\.(0|[1-9][0-9]*)$"))
                    .match(version)
                    .hasMatch())
        << version.toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(AboutWindow, FadesTowardItsTopLeftCornerWhenItCloses) {
    AboutForm about;
    about.setGeometry(300, 200, 360, 160);
    about.show();
    const QRect before = about.geometry();
    about.close();
    EXPECT_FALSE(about.isVisible());
    // Only the size may change, and the fade must be over when close() returns, as nothing here
    // waits for it.
    EXPECT_EQ(about.geometry().topLeft(), before.topLeft());
    EXPECT_LT(about.geometry().width(), before.width());
    EXPECT_LT(about.geometry().height(), before.height());
}

// Corner names count in either case, and an unknown one such as "xx" is treated as the top left.
TEST(AboutWindow, FadeScreenKeepsTheCornerItNames) {
    struct Case {
        const char* corner;
        bool right;
        bool bottom;
    };
    for (const Case c :
         {Case{"br", true, true}, Case{"TR", true, false}, Case{"bl", false, true}, Case{"xx", false, false}}) {
        QWidget w;
        w.setGeometry(300, 200, 400, 300);
        w.show();
        const QRect before = w.geometry();
        AboutForm::FadeScreen(&w, QString::fromLatin1(c.corner));
        const QRect after = w.geometry();
        EXPECT_FALSE(w.isVisible()) << c.corner;
        EXPECT_LT(after.width(), before.width() / 4) << c.corner;
        // Compares the edges that should stand still, right() for "br" and "TR" and left() for the
        // others. Two pixels are allowed because window geometry is in whole pixels.
        EXPECT_NEAR(c.right ? after.right() : after.left(), c.right ? before.right() : before.left(), 2) << c.corner;
        EXPECT_NEAR(c.bottom ? after.bottom() : after.top(), c.bottom ? before.bottom() : before.top(), 2) << c.corner;
    }
}

TEST(ShrinkRules, TheFadeTakesOneHundredthPerStep) {
    using shrink_rules::Corner;
    EXPECT_EQ(shrink_rules::ParseCorner(QStringLiteral("Br")), Corner::BottomRight);
    EXPECT_EQ(shrink_rules::ParseCorner(QStringLiteral("tr")), Corner::TopRight);
    EXPECT_EQ(shrink_rules::ParseCorner(QStringLiteral("BL")), Corner::BottomLeft);
    EXPECT_EQ(shrink_rules::ParseCorner(QStringLiteral("TL")), Corner::TopLeft);
    EXPECT_EQ(shrink_rules::ParseCorner(QStringLiteral("")), Corner::TopLeft);

    const shrink_rules::Geometry start{1500, 900, 6000, 3000};
    const shrink_rules::Fade fade(start, Corner::BottomRight);
    shrink_rules::Geometry g = start;
    // After the last step a hundredth of each side is left, 6000 down to 60 and 3000 down to 30.
    // The bottom right corner stays at 7500, 3900, so left ends near 7440 and top near 3870.
    for (int i = 0; i < shrink_rules::Fade::kSteps; ++i) g = fade.Next(g);
    EXPECT_NEAR(g.width, 60, 0.1);
    EXPECT_NEAR(g.height, 30, 0.1);
    EXPECT_NEAR(g.left + g.width, start.left + start.width, 0.1);
    EXPECT_NEAR(g.top + g.height, start.top + start.height, 0.1);
}

// One side below its limit is enough. Sixty ticks bring 3600 to 600, which does not end it, and
// the next gives 550; 1200 is at 1000 after four ticks and 950 after five. A width of 999 still
// takes one tick.
TEST(ShrinkRules, TheHelpWindowGoesAtTheFirstTickBelowItsLimits) {
    struct Case {
        long long width, height;
        int ticks;
    };
    // 3600 high: 61 ticks of 50 bring it to 550; 1200 wide: 5 ticks to 950.
    for (const Case c : {Case{4800, 3600, 61}, Case{1200, 9000, 5}, Case{999, 5000, 1}}) {
        shrink_rules::HelpShrink s{c.width, c.height, 1200, 1500};
        int ticks = 0;
        while (!s.Tick()) ++ticks;
        // The tick that returns true ends the loop before it is counted.
        ++ticks;
        EXPECT_EQ(ticks, c.ticks) << c.width << "x" << c.height;
        // The label moves 20 on every tick, the last included. After 61 ticks its left is 1200 -
        // 1220 = -20, so the position must be able to go negative.
        EXPECT_EQ(s.labelLeft, 1200 - 20LL * ticks);
        EXPECT_EQ(s.labelTop, 1500 - 20LL * ticks);
    }
}

TEST(HelpWindow, OneCloseShrinksItAwayStepByStep) {
    // The interval is static and shared by all help windows, so it is shortened just for this
    // constructor and put back to 10 right after.
    HelpForm::SetTimerIntervalMs(1);
    HelpForm help;
    HelpForm::SetTimerIntervalMs(10);
    EXPECT_EQ(help.windowTitle(), QStringLiteral("Quorbel Help"));
    EXPECT_EQ(help.Label1->text(), QStringLiteral("Nothing Here Yet"));
    help.show();
    const QSize before = help.size();
    const QPoint label = help.Label1->pos();
    help.close();
    EXPECT_TRUE(help.isVisible()) << "the first close starts the shrink";
    EXPECT_TRUE(help.Timer1->isActive());
    // Waits while running the event loop, without which the timer would never tick.
    QTRY_VERIFY_WITH_TIMEOUT(!help.isVisible(), 5000);
    EXPECT_LT(help.width(), before.width());
    EXPECT_LT(help.height(), before.height());
    EXPECT_LT(help.Label1->x(), label.x());
    EXPECT_LT(help.Label1->y(), label.y());
    // The timer must stop with the last step, or it would go on ticking for a hidden window.
    EXPECT_FALSE(help.Timer1->isActive());
}

} // namespace
