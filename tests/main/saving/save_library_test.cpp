// Save to library: the ID test first, then the name test, both on what the
// page stored; a free ID and name are written into the library.
#include <QDir>
#include <QFile>

#include "saving/SaveWindowFixture.h"

namespace {

using SaveToLibrary = SaveWindowFixture;

TEST_F(SaveToLibrary, RefusalsComeIdFirstAndWriteNothing) {
    struct Case {
        const char* what;
        const char* device; // opened from the library, or empty for a new device
        std::int32_t id;    // typed into the ID field
        const char* message;
        const char* title;
    };
    const Case cases[] = {
        {"a new device with an ID in use", "", 8,
         "Device ID 8 is already in use.\r\nPlease select different Device ID.", "Quorbel"},
        {"the library's own device", "Spot", 7, "Device Spot exists.\r\nSet new device name.", "Error"},
        {"ID and name both taken: the ID first", "Spot", 8,
         "Device ID 8 is already in use.\r\nPlease select different Device ID.", "Quorbel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Spot is listed in the tree; Wash only on disk (the ID check of the
        // page would refuse the ID of a listed device before the library is asked).
        QFile::remove(LibraryFolder(false) + QStringLiteral("/Wash.kfx")); // from the case before
        MainForm& f = Open(false, {{QStringLiteral("Spot"), 7}});
        WriteDeviceFile(LibraryFolder(false), {QStringLiteral("Wash"), 8}, false);
        const QStringList before = QDir(Path("orvalis")).entryList(QDir::Files);
        const QByteArray spot = Bytes(Path("orvalis/Spot.kfx"));
        if (*c.device) {
            ClickNode(f, QString::fromLatin1(c.device));
        } else {
            AddShownDevice(f, QStringLiteral("Other"), 1);
        }
        Type(f.Details.TxtId, QString::number(c.id));
        f.SaveToLibButton->setEnabled(true);
        prompter_.Clear();
        Click(f.SaveToLibButton);
        ASSERT_EQ(prompter_.Shown().size(), 1u);
        EXPECT_EQ(prompter_.Shown()[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(prompter_.Shown()[0].title, QString::fromLatin1(c.title));
        EXPECT_EQ(QDir(Path("orvalis")).entryList(QDir::Files), before);
        EXPECT_EQ(Bytes(Path("orvalis/Spot.kfx")), spot);
        TearDown();
        SetUp();
    }
}

TEST_F(SaveToLibrary, TestsTheTypedIdOnceThePageIsStored) {
    MainForm& f = Open(false);
    WriteDeviceFile(LibraryFolder(false), {QStringLiteral("Spot"), 7}, false); // on disk, not listed
    AddShownDevice(f, QStringLiteral("Fresh"), 1);
    Type(f.Details.TxtId, QStringLiteral("7"));
    f.SaveToLibButton->setEnabled(true);
    prompter_.Clear();
    Click(f.SaveToLibButton);
    EXPECT_EQ(
        prompter_.MessageTexts(),
        std::vector<QString>{QStringLiteral("Device ID 7 is already in use.\r\nPlease select different Device ID.")});
    EXPECT_FALSE(QFile::exists(Path("orvalis/Fresh.kfx")));
}

TEST_F(SaveToLibrary, FreeIdAndNameAreWrittenIntoTheLibraryInAShowStart) {
    MainForm& f = Open(false, {{QStringLiteral("Spot"), 7}});
    AddShownDevice(f, QStringLiteral("Fresh"), 30);
    gLoadMode = SM_SHOW_DEVICE;
    f.SaveToLibButton->setEnabled(true);
    prompter_.Clear();
    Click(f.SaveToLibButton);
    gLoadMode = SM_NORMAL;
    ASSERT_EQ(prompter_.Shown().size(), 1u);
    EXPECT_EQ(prompter_.Shown()[0].text,
              QStringLiteral("Save Succesfull\r\nDevice ") + Path("orvalis/Fresh") + QStringLiteral(" Saved."));
    EXPECT_EQ(ReadBack(Path("orvalis"), QStringLiteral("Fresh"), false).Id, 30);
    EXPECT_EQ(TagOf(f, QStringLiteral("Fresh")), QString());
}

} // namespace
