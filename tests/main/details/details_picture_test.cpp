// The device picture on the details page: choosing, removing, cancelling,
// and the removal kept with the device it was meant for.
#include <QLabel>
#include <QPushButton>

#include "details/DetailsFixture.h"

namespace {

// A label without a picture returns a null pixmap, so no separate flag is needed.
bool ShowsPicture(const QLabel* label) { return !label->pixmap().isNull(); }

TEST_F(DetailsFixture, ChoosingAPictureKeepsItsPathAndMarksTheDevice) {
    MainForm& f = Open(false);
    const std::int16_t spot = AddDevice(f, QStringLiteral("Spot"), 10);
    Show(f, spot);
    // The folder is a global that an earlier test may have set. Empty, it makes the dialog start
    // in the library folder, as checked below.
    gIconPath.clear();
    const QString picture = MakePicture(QStringLiteral("chosen.bmp"));
    // The answer must be waiting before the click, since the dialog is asked for while the click
    // is handled.
    prompter_.AnswerFile(picture);
    QTest::mouseClick(f.Details.ButtonBrowseDevPic, Qt::LeftButton);

    ASSERT_EQ(prompter_.Shown().size(), 1u);
    const qtkit::ShownPrompt& dialog = prompter_.Shown()[0];
    EXPECT_EQ(dialog.kind, qtkit::ShownPrompt::OpenFile);
    EXPECT_EQ(dialog.title, QStringLiteral("Load Device Icon..."));
    EXPECT_EQ(dialog.startDir, QString::fromStdU16String(gDirPath));
    EXPECT_EQ(gDevices[spot].PicturePath.Str(), picture.toStdU16String());
    // The folder is stored with a slash at its end and without the file name.
    EXPECT_EQ(gIconPath, (QFileInfo(picture).absolutePath() + QLatin1Char('/')).toStdU16String());
    EXPECT_TRUE(ShowsPicture(f.Details.ImageDevPic));
    EXPECT_TRUE(f.Details.ButtonDeleteDevPic->isEnabled());
    EXPECT_EQ(NodeTag(NodeOf(f, 10)), QStringLiteral("1"));

    // An empty answer stands for a cancelled dialog. It is opened again just to see where it
    // starts.
    prompter_.AnswerFile(QString());
    QTest::mouseClick(f.Details.ButtonBrowseDevPic, Qt::LeftButton);
    EXPECT_EQ(prompter_.Shown()[1].startDir, QString::fromStdU16String(gIconPath)) << "the last folder";
}

TEST_F(DetailsFixture, CancellingOrAMissingFileChangesNothingButTheFolder) {
    MainForm& f = Open(false);
    const std::int16_t spot = AddDevice(f, QStringLiteral("Spot"), 10);
    Show(f, spot);
    // A made-up folder makes it visible whether cancelling leaves the value alone.
    gIconPath = u"/nowhere/";
    prompter_.AnswerFile(QString());
    QTest::mouseClick(f.Details.ButtonBrowseDevPic, Qt::LeftButton);
    EXPECT_EQ(gIconPath, u"/nowhere/");

    prompter_.AnswerFile(Path(QStringLiteral("gone/missing.bmp")));
    QTest::mouseClick(f.Details.ButtonBrowseDevPic, Qt::LeftButton);
    // The chosen file does not exist, yet its folder is remembered. The picture path and the
    // changed mark stay as they were.
    EXPECT_EQ(gIconPath, (Path(QStringLiteral("gone")) + QLatin1Char('/')).toStdU16String());
    EXPECT_TRUE(gDevices[spot].PicturePath.IsEmpty());
    EXPECT_EQ(NodeTag(NodeOf(f, 10)), QString());
    // The two prompts are the two file dialogs, so the missing file brought up no message of its
    // own.
    EXPECT_EQ(prompter_.Shown().size(), 2u);
}

TEST_F(DetailsFixture, AFileThatIsNoPictureIsRefused) {
    MainForm& f = Open(false);
    const std::int16_t spot = AddDevice(f, QStringLiteral("Spot"), 10);
    Show(f, spot);
    const QString text = Path(QStringLiteral("notes.bmp"));
    // The name ends in .bmp but the content is plain text, so the refusal has to come from reading
    // the file and not from its extension.
    WriteFile(text, "no picture at all");
    prompter_.AnswerFile(text);
    prompter_.AnswerMsg(qtkit::vbOK);
    QTest::mouseClick(f.Details.ButtonBrowseDevPic, Qt::LeftButton);
    ASSERT_EQ(prompter_.Shown().size(), 2u);
    EXPECT_EQ(prompter_.Shown()[1].text,
              QStringLiteral("The file ") + text +
                  QStringLiteral(" is not a picture.\r\nChoose a bmp, jpg, jpeg or gif file."));
    EXPECT_EQ(prompter_.Shown()[1].title, QStringLiteral("Error"));
    EXPECT_TRUE(gDevices[spot].PicturePath.IsEmpty());
    EXPECT_FALSE(ShowsPicture(f.Details.ImageDevPic));
}

TEST_F(DetailsFixture, RemovingThenChoosingKeepsBoth) {
    MainForm& f = Open(false);
    const std::int16_t spot = AddDevice(f, QStringLiteral("Spot"), 10);
    Show(f, spot);
    // The record has no picture, so the button is enabled by hand; a click on a disabled button
    // would do nothing.
    f.Details.ButtonDeleteDevPic->setEnabled(true);
    QTest::mouseClick(f.Details.ButtonDeleteDevPic, Qt::LeftButton);
    EXPECT_TRUE(f.Details.GetDelDevPic(spot));
    EXPECT_TRUE(f.Details.ButtonDeleteDevPic->isEnabled());
    EXPECT_EQ(NodeTag(NodeOf(f, 10)), QStringLiteral("1"));

    const QString picture = MakePicture(QStringLiteral("again.bmp"));
    prompter_.AnswerFile(picture);
    QTest::mouseClick(f.Details.ButtonBrowseDevPic, Qt::LeftButton);
    EXPECT_EQ(gDevices[spot].PicturePath.Str(), picture.toStdU16String());
    // Choosing a new picture does not withdraw the removal asked for before: the record then holds
    // the new path and the pending removal together.
    EXPECT_TRUE(f.Details.GetDelDevPic(spot)) << "removing and choosing: the new path and the removal";

    QTest::mouseClick(f.Details.ButtonDeleteDevPic, Qt::LeftButton);
    // A second removal also takes back the path that was chosen but not yet written.
    EXPECT_TRUE(gDevices[spot].PicturePath.IsEmpty());
    EXPECT_FALSE(ShowsPicture(f.Details.ImageDevPic));
}

TEST_F(DetailsFixture, ARemovalReachesOnlyTheDeviceItWasMeantFor) {
    MainForm& f = Open(false);
    const std::int16_t spot = AddDevice(f, QStringLiteral("Spot"), 10);
    const std::int16_t wash = AddDevice(f, QStringLiteral("Wash"), 11);
    for (const std::int16_t d : {spot, wash}) {
        gDevices[d].PicturePath = MakePicture(QStringLiteral("p%1.bmp").arg(d)).toStdU16String();
        ASSERT_EQ(WriteToLibrary(d), 0);
        // Once the picture is in the library the path is emptied, so the later writes bring no new
        // picture and a pending removal is what decides about the file.
        gDevices[d].PicturePath = u"";
    }
    ASSERT_TRUE(Exists(Work(QStringLiteral("Spot/Device.bmp"))));
    ASSERT_TRUE(Exists(Work(QStringLiteral("Wash/Device.bmp"))));

    Show(f, spot);
    f.Details.ButtonDeleteDevPic->setEnabled(true);
    QTest::mouseClick(f.Details.ButtonDeleteDevPic, Qt::LeftButton);
    // Wash is shown and written while the removal for Spot is still pending. If the request
    // belonged to the page and not to the device, this write would delete the wrong picture.
    Show(f, wash);
    EXPECT_EQ(WriteToLibrary(wash), 0);
    EXPECT_TRUE(Exists(Work(QStringLiteral("Wash/Device.bmp")))) << "the other device keeps its picture";
    EXPECT_TRUE(f.Details.GetDelDevPic(spot));

    // Writing Spot carries out the removal and clears the request, so a later write would not
    // repeat it.
    EXPECT_EQ(WriteToLibrary(spot), 0);
    EXPECT_FALSE(Exists(Work(QStringLiteral("Spot/Device.bmp"))));
    EXPECT_FALSE(f.Details.GetDelDevPic(spot)) << "consumed by its write";
}

} // namespace
