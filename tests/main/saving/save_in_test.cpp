// Save In: the save-location dialog, the write at the timer's tick, the
// conversion to the other family on a copy, and Cancel.
#include <QDir>
#include <QFile>
#include <QImage>

#include "model/InstanceMarks.h"
#include "saving/SaveWindowFixture.h"

namespace {

using SaveIn = SaveWindowFixture;
using model::testing::RecordImage;

// Where two images part, for the failure message (the images are long).
std::string FirstDifference(const std::string& a, const std::string& b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    // Both ends must be reached together: a string that is only the beginning of the other also
    // ends the loop, and it still counts as different.
    if (i == a.size() && i == b.size()) return "equal";
    // The excerpt starts up to 40 bytes before the difference, so one at byte 100 shows bytes 60
    // to 139. The test for i > 40 keeps the unsigned subtraction from wrapping, and as from never
    // exceeds i, substr cannot throw.
    const std::size_t from = i > 40 ? i - 40 : 0;
    return "at byte " + std::to_string(i) + " of " + std::to_string(a.size()) + "/" + std::to_string(b.size()) +
           ": ..." + a.substr(from, 80) + " | " + b.substr(from, 80);
}

std::string WheelImage(std::int16_t index) {
    const model::WheelGrid& w = std::as_const(gWheelCells)[index];
    // The length is passed along because the grid's bytes may hold zeros, at which a plain C
    // string would end. The result is a copy, so it keeps the state from before a save.
    return std::string(reinterpret_cast<const char*>(&w), sizeof w);
}

TEST_F(SaveIn, DialogOpensWithTheWorkFamilyAndTheCurrentFolderAndCancelWritesNothing) {
    for (const bool talvek : {true, false}) {
        SCOPED_TRACE(talvek ? "Talvek" : "Orvalis");
        MainForm& f = Open(talvek, {{QStringLiteral("Bar"), 11}});
        ClickNode(f, QStringLiteral("Bar"));
        QDir().mkpath(Path("elsewhere"));
        // Starts as true so that the false expected after Cancel shows a reset and not just an
        // untouched flag.
        gSaveAsOk = true; // from an earlier Save In
        prompter_.Clear();
        // The -1 leaves the family as the dialog opened it, and the false ends the dialog with
        // Cancel.
        const SaveInSeen seen = ClickSaveIn(f, {Path("elsewhere"), -1, false});
        EXPECT_EQ(seen.title, QStringLiteral("Save In..."));
        EXPECT_EQ(seen.folder, QDir::currentPath());
        EXPECT_EQ(seen.folder, LibraryFolder(talvek)) << "the library folder is the current one";
        EXPECT_EQ(seen.talvekPressed, talvek);
        EXPECT_EQ(seen.orvalisPressed, !talvek);
        EXPECT_FALSE(gSaveAsOk);
        EXPECT_EQ(gStartLoadAction, 2);
        EXPECT_TRUE(f.isEnabled()) << "nothing to wait for";
        // A write would come only at the tick, so the folder is looked at after it; an empty
        // folder right after the click would prove nothing.
        WaitForTick(f);
        EXPECT_TRUE(QDir(Path("elsewhere")).isEmpty());
        EXPECT_TRUE(prompter_.Shown().empty());
        // The framework calls this pair only around the whole test, so each pass renews the
        // fixture itself. Ending on SetUp leaves the fixture ready for the next family, or for the
        // framework's own teardown.
        TearDown();
        SetUp();
    }
}

TEST_F(SaveIn, OtherFamilyGetsTheConvertedDeviceAndMemoryStaysAsItWas) {
    Install();
    // 18 stands twice in the list so that the fourth parameter is a second wheel of the same kind;
    // it is read back below as Params[3] with its own name.
    WriteDeviceWithParams(Path("talvek"), QStringLiteral("Bar"), 11, true, {0, 6, 18, 18});
    MainForm& f = Open(true);
    ClickNode(f, QStringLiteral("Bar"));
    // A plain Save first, and the device opened again: what the page then
    // stores is what the record holds, so the Save In's own store changes nothing.
    Click(f.SaveButton);
    ClickNode(f, QStringLiteral("Bar"));
    // Kept in a variable because the images before and after must come from the same record.
    const std::int16_t index = f.devIndex;
    const std::string before = RecordImage(std::as_const(gDevices)[index]);
    const std::string wheelsBefore = WheelImage(index);
    const QByteArray libraryFile = Bytes(Path("talvek/Bar.dev/Device.json"));
    QDir().mkpath(Path("elsewhere"));
    prompter_.Clear();

    // The window works in Talvek, so 1 presses the other family, Orvalis, and the conversion has
    // to run.
    ClickSaveIn(f, {Path("elsewhere"), 1, true});
    // Has to stand before the wait: the write is put off to the timer, and the window is enabled
    // again once it is done.
    EXPECT_FALSE(f.isEnabled()) << "the window waits for the tick";
    WaitForTick(f);
    EXPECT_TRUE(f.isEnabled());

    ASSERT_EQ(prompter_.Shown().size(), 1u);
    EXPECT_EQ(prompter_.Shown()[0].text,
              QStringLiteral("Save Succesfull\r\nDevice ") + Path("elsewhere/Bar") + QStringLiteral(" Saved."));
    EXPECT_EQ(FirstDifference(RecordImage(std::as_const(gDevices)[index]), before), "equal");
    // Compared inside EXPECT_TRUE, so a failure does not print the raw bytes of both images.
    EXPECT_TRUE(WheelImage(index) == wheelsBefore);
    EXPECT_EQ(Bytes(Path("talvek/Bar.dev/Device.json")), libraryFile) << "the library's device is untouched";
    const model::DeviceRecord back = ReadBack(Path("elsewhere"), QStringLiteral("Bar"), false);
    EXPECT_EQ(back.ParCount, 4);
    EXPECT_EQ(back.Params[3].Name, u"Gobo Wheel 2");
    EXPECT_FALSE(gSaveAsOk);

    // The file opens in the other family's library.
    ASSERT_TRUE(QFile::copy(Path("elsewhere/Bar.kfx"), Path("orvalis/Bar.kfx")));
    model::gLibraryReadOnly = true;
    form_.reset();
    // The setting has to be in place before Load, so that the new window starts in the Orvalis
    // library, where the file was just copied.
    SetSetting("Setting", "WorkInTalvek", "0");
    model::gLibraryReadOnly = false;
    MainForm& orvalis = Load(SM_NORMAL);
    RunTimer(orvalis);
    ClickNode(orvalis, QStringLiteral("Bar"));
    EXPECT_EQ(orvalis.Details.TxtName->text(), QStringLiteral("Bar"));
    // The index is taken from the new window; the one kept above belongs to the Talvek library.
    EXPECT_EQ(std::as_const(gDevices)[orvalis.devIndex].ParCount, 4);
}

TEST_F(SaveIn, OwnFamilyWritesWithoutConversionIntoTheChosenFolder) {
    MainForm& f = Open(false, {{QStringLiteral("Spot"), 21}});
    ClickNode(f, QStringLiteral("Spot"));
    QDir().mkpath(Path("elsewhere"));
    ClickSaveIn(f, {Path("elsewhere"), -1, true});
    WaitForTick(f);
    // Read with false for Talvek: a window opened on Orvalis with the family left alone writes an
    // Orvalis file.
    EXPECT_EQ(ReadBack(Path("elsewhere"), QStringLiteral("Spot"), false).Id, 21);
}

TEST_F(SaveIn, FailedConversionReportsRestoresAndEndsTheWait) {
    MainForm& f = Open(false, {{QStringLiteral("Spot"), 21}});
    ClickNode(f, QStringLiteral("Spot"));
    const std::int16_t index = f.devIndex;
    model::DeviceRecord& d = gDevices[index];
    // A valid entry of the table is copied first and only its type spoiled afterwards, so that
    // nothing else in the parameter can be the cause of the failure.
    d.Params[0] = model::gParamTypes[3];
    d.Params[0].Type = 100; // no type of the table: the conversion fails on it
    d.Params[0].Instance = 1;
    d.Offsets[0] = {0, 255};
    d.ParCount = 1;
    // Saved and opened again before the image is taken, as in the conversion test; otherwise the
    // page's store during Save In could show up as a change to the record.
    Click(f.SaveButton);
    ClickNode(f, QStringLiteral("Spot"));
    const std::string before = RecordImage(std::as_const(gDevices)[index]);
    QDir().mkpath(Path("elsewhere"));
    prompter_.Clear();
    // Here the window works in Orvalis, so 0 presses Talvek and forces the conversion.
    ClickSaveIn(f, {Path("elsewhere"), 0, true});
    WaitForTick(f);
    EXPECT_TRUE(f.isEnabled());
    EXPECT_FALSE(prompter_.Shown().empty()) << "the failure is reported";
    EXPECT_EQ(FirstDifference(RecordImage(std::as_const(gDevices)[index]), before), "equal");
    // The folder was made empty just before, so even a half-written device would show up here.
    EXPECT_TRUE(QDir(Path("elsewhere")).isEmpty());
}

// A Save In of a device renamed on the details page, before the rename is
// written: its step icons still lie under the old name, and the file written
// elsewhere gets them; the library's device keeps its own.
TEST_F(SaveIn, RenamedDeviceTakesItsIconsToTheChosenFolder) {
    Install();
    // The device and its icon are laid out before Open, so that the start already finds them in
    // the library.
    WriteDeviceWithParams(LibraryFolder(false), QStringLiteral("Bar"), 11, false, {14});
    QDir().mkpath(Path("orvalis-work/Bar"));
    QImage icon(5, 3, QImage::Format_RGB32);
    icon.fill(Qt::red);
    ASSERT_TRUE(icon.save(Path("orvalis-work/Bar/1400_001.bmp"), "BMP"));
    // Taken from the file and not from the QImage, since the icon is expected to arrive byte for
    // byte.
    const QByteArray iconBytes = Bytes(Path("orvalis-work/Bar/1400_001.bmp"));
    MainForm& f = Open(false);
    ClickNode(f, QStringLiteral("Bar"));
    // Only typed and not saved, so the folder on disk is still called Bar when Save In runs.
    Type(f.Details.TxtName, QStringLiteral("Pole"));
    QDir().mkpath(Path("elsewhere"));
    prompter_.Clear();

    ClickSaveIn(f, {Path("elsewhere"), -1, true});
    WaitForTick(f);

    ASSERT_EQ(prompter_.Shown().size(), 1u) << prompter_.Shown()[0].text.toStdString();
    EXPECT_EQ(prompter_.Shown()[0].title, QStringLiteral("Success"));
    EXPECT_EQ(Bytes(Path("elsewhere/Pole/1400_001.bmp")), iconBytes);
    EXPECT_EQ(Bytes(Path("orvalis-work/Bar/1400_001.bmp")), iconBytes) << "the library's device keeps its icon";
    EXPECT_EQ(ReadBack(Path("elsewhere"), QStringLiteral("Pole"), false).Id, 11);
}

} // namespace
