// A rename as a person makes it: a device of the library renamed on the
// details page, saved, and found after a restart under its new name only,
// with its picture.
#include <QImage>
#include <QLabel>

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include "commands/CommandsFixture.h"
#include "model/DeviceChecks.h"

namespace {

class RenameAndSave : public CommandsFixture {
protected:
    void TearDown() override {
        // Closes without the save question.
        model::gLibraryReadOnly = true;
        CommandsFixture::TearDown();
    }
};

TEST_F(RenameAndSave, TheDeviceComesBackUnderItsNewNameWithItsPicture) {
    for (const bool talvek : {true, false}) {
        SCOPED_TRACE(talvek ? "Talvek" : "Orvalis");
        Install();
        // The device folder beside the library entry (Talvek) or in the work folder (Orvalis).
        const QString folders = talvek ? LibraryFolder(true) : Path(QStringLiteral("orvalis-work"));
        QDir().mkpath(folders + QStringLiteral("/Bar"));
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        ASSERT_TRUE(picture.save(folders + QStringLiteral("/Bar/Device.bmp"), "BMP"));
        MainForm& f = Open(talvek, {{QStringLiteral("Bar"), 11}, {QStringLiteral("Spot"), 12}});

        ClickNode(f, QStringLiteral("Bar"));
        model::MarkDeviceModified();
        f.Details.TxtName->selectAll();
        QTest::keyClicks(f.Details.TxtName, QStringLiteral("Pole"));
        prompter_.Clear();
        prompter_.AnswerMsg(qtkit::vbOK); // the success box
        Click(f.SaveButton);
        ASSERT_EQ(prompter_.Shown().size(), 1u);
        EXPECT_EQ(prompter_.Shown()[0].title, QStringLiteral("Success"));

        const QString entry = talvek ? QStringLiteral("%1/%2.dev") : QStringLiteral("%1/%2.kfx");
        EXPECT_TRUE(QFileInfo::exists(entry.arg(LibraryFolder(talvek), QStringLiteral("Pole"))));
        EXPECT_FALSE(QFileInfo::exists(entry.arg(LibraryFolder(talvek), QStringLiteral("Bar"))));
        EXPECT_TRUE(QFileInfo::exists(folders + QStringLiteral("/Pole/Device.bmp")));
        EXPECT_FALSE(QFileInfo::exists(folders + QStringLiteral("/Bar")));

        // A restart: the window goes, a new one loads the library.
        form_.reset();
        MainForm& again = Load(SM_NORMAL);
        RunTimer(again);
        EXPECT_EQ(DeviceTexts(again), (QStringList{QStringLiteral("Pole"), QStringLiteral("Spot")}));
        ClickNode(again, QStringLiteral("Pole"));
        EXPECT_EQ(again.Details.TxtName->text(), QStringLiteral("Pole"));
        EXPECT_EQ(again.Details.TxtId->text(), QStringLiteral("11"));
        EXPECT_FALSE(again.Details.ImageDevPic->pixmap().isNull()) << "with its picture";
        TearDown();
        SetUp();
    }
}

} // namespace
