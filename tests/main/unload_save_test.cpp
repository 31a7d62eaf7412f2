// Closing with a changed device and answering Yes: a save that is refused or
// fails keeps the window open with the change.
#include <QDir>
#include <QLineEdit>

#include "saving/SaveWindowFixture.h"

namespace {

using CloseWithSave = SaveWindowFixture;

TEST_F(CloseWithSave, ARefusedOrFailedSaveKeepsTheWindowAndTheChange) {
    struct Case {
        const char* title;
        bool emptyId;        // the ID field emptied, else the short name changed
        bool libraryGone;    // the library folder removed before closing
        const char* refusal; // the box after the question
    };
    const Case cases[] = {
        {"an empty ID", true, false, "Please Enter Device ID !"},
        {"a write that fails", false, true, nullptr},
    };
    for (const bool talvek : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(talvek ? "Talvek" : "Orvalis", c.title).toStdString());
            MainForm& f = Open(talvek, {{QStringLiteral("Spot"), 5}});
            ClickNode(f, QStringLiteral("Spot"));
            QLineEdit* field = c.emptyId ? f.Details.TxtId : f.Details.TxtSname;
            field->setFocus(Qt::MouseFocusReason);
            field->selectAll();
            if (c.emptyId) {
                QTest::keyClick(field, Qt::Key_Backspace);
            } else {
                QTest::keyClicks(field, QStringLiteral("Zq"));
            }
            const QString typed = field->text();
            if (c.libraryGone) {
                ASSERT_TRUE(QDir(LibraryFolder(talvek)).removeRecursively());
            }
            prompter_.Clear();
            prompter_.AnswerMsg(qtkit::vbYes);

            f.close();
            const std::vector<QString> shown = Messages();
            ASSERT_GE(shown.size(), 2u);
            EXPECT_EQ(shown[0], QStringLiteral("Save Device Spot ?"));
            if (c.refusal) {
                EXPECT_EQ(shown[1], QString::fromLatin1(c.refusal));
            }
            EXPECT_TRUE(f.IsFormLoaded()) << "the window stays";
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(field->text(), typed) << "with the change on its page";
            EXPECT_EQ(TagOf(f, QStringLiteral("Spot")), QStringLiteral("1"));
            TearDown();
            SetUp();
        }
    }
}

} // namespace
