/*
 * Checks what a first use writes to the settings and the data folder, and that whatever the user
 * already has there is kept. Each case gets two temporary folders, and qtkit is pointed at the
 * settings one before any setting is read or written. The firstrun steps are tried singly first
 * and then together through RunFirstUse. When the sample libraries are built in, the devices
 * written are also loaded back through Stelvar.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FirstRun.h"
#include "qtkit/Settings.h"
#ifdef QUORBEL_SAMPLE_LIBRARIES
#include <utility>

#include "model/Records.h"
#include "runtime/Text.h"
#include "stelvar/Stelvar.h"
#endif

namespace {

const QString kApp = QStringLiteral("Quorbel");

class FirstRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(settings_.isValid() && data_.isValid());
        qtkit::SetSettingsFolder(settings_.path());
        folders_ = firstrun::InstallFolders::Under(data_.path());
    }
    // The redirection is not held by the fixture object, so it has to be taken back by hand or it
    // would reach into later tests.
    void TearDown() override { qtkit::SetSettingsFolder(QString()); }
    // Answers "<absent>" for a missing key, so that a key present with an empty value can be told
    // from one that is not there.
    static QString Get(const char* section, const char* key) {
        return qtkit::GetSetting(kApp, QString::fromLatin1(section), QString::fromLatin1(key),
                                 QStringLiteral("<absent>"));
    }
    QTemporaryDir settings_, data_;
    firstrun::InstallFolders folders_;
};

TEST_F(FirstRunTest, WritesOnlyTheAbsentSettingsThatOnlyItWrites) {
    // Two of the five keys exist beforehand, one of them with an empty value, so three are left to
    // write.
    qtkit::SaveSetting(kApp, QStringLiteral("DevicePath"), QStringLiteral("TalvekDirPath"), QStringLiteral("/mine"));
    qtkit::SaveSetting(kApp, QStringLiteral("DevicePath"), QStringLiteral("OrvalisWorkDirPath"), QString());

    const QStringList written = firstrun::WriteMissingSettings(folders_);
    EXPECT_EQ(written,
              (QStringList{"DevicePath/OrvalisDirPath", "DevicePath/OrvalisShowDevicePath", "DevicePath/IniFilePath"}));
    const std::pair<const char*, QString> expected[] = {
        {"TalvekDirPath", QStringLiteral("/mine")}, // the user's
        {"OrvalisWorkDirPath", QString()},          // present, even empty
        {"OrvalisDirPath", folders_.orvalisLibrary}, {"OrvalisShowDevicePath", folders_.orvalisShow},
        {"IniFilePath", folders_.familyFile},
    };
    for (const auto& [key, value] : expected) EXPECT_EQ(Get("DevicePath", key), value) << key;
    // The editor's own keys are left to the editor and their defaults.
    EXPECT_EQ(Get("Path", "IconPath"), QStringLiteral("<absent>"));
    EXPECT_EQ(Get("Setting", "WorkInTalvek"), QStringLiteral("<absent>"));
    // Now that all five keys are present, a second call has nothing to write.
    EXPECT_TRUE(firstrun::WriteMissingSettings(folders_).isEmpty());

    // Taking back removes only what still holds the installation's values.
    qtkit::SaveSetting(kApp, QStringLiteral("DevicePath"), QStringLiteral("IniFilePath"), QStringLiteral("/my.ini"));
    // Of the five keys, two never held the installation's value and IniFilePath has just been
    // changed, so two are removed.
    EXPECT_EQ(firstrun::RemoveInstalledSettings(folders_),
              (QStringList{"DevicePath/OrvalisDirPath", "DevicePath/OrvalisShowDevicePath"}));
    EXPECT_EQ(Get("DevicePath", "TalvekDirPath"), QStringLiteral("/mine"));
    EXPECT_EQ(Get("DevicePath", "IniFilePath"), QStringLiteral("/my.ini"));
    EXPECT_EQ(Get("DevicePath", "OrvalisDirPath"), QStringLiteral("<absent>"));
}

TEST_F(FirstRunTest, TakingBackAFreshInstallationLeavesNoSettingsFile) {
    const QString file = qtkit::SettingsFilePath(kApp);
    ASSERT_EQ(firstrun::WriteMissingSettings(folders_).size(), 5);
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(firstrun::RemoveInstalledSettings(folders_).size(), 5);
    // With all five values gone the file itself has to go as well, not stay behind empty.
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(FirstRunTest, FamilyFileIsWrittenOnceAndNeverReplaced) {
    ASSERT_EQ(firstrun::WriteFamilyFile(folders_.familyFile), firstrun::FileResult::Written);
    QFile file(folders_.familyFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    file.close();
    EXPECT_TRUE(text.startsWith("[FamilyIDs]\r\nAurex=1\r\nBrightwell=2\r\n")) << text.toStdString();
    // A new Orvalis device made with no family selected is filed under family 10.
    EXPECT_TRUE(text.contains("\r\nGeneric=10\r\n")) << text.toStdString();
    // One line end for the section header and one for each family, so a blank or doubled line
    // would be noticed.
    EXPECT_EQ(text.count("\r\n"), 1 + static_cast<int>(firstrun::SampleFamilies().size()));

    // The content is swapped for a list that differs from the samples, so that any rewriting by
    // the next call would show.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[FamilyIDs]\r\nMine=9\r\n");
    file.close();
    EXPECT_EQ(firstrun::WriteFamilyFile(folders_.familyFile), firstrun::FileResult::Kept);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[FamilyIDs]\r\nMine=9\r\n"));

    // A place that cannot hold a file: a failure, and nothing left behind.
    QFile(data_.filePath(QStringLiteral("plain"))).open(QIODevice::WriteOnly);
    // "plain" is a file, so no folder of that name can be made to hold Families.ini.
    EXPECT_EQ(firstrun::WriteFamilyFile(data_.filePath(QStringLiteral("plain/Families.ini"))),
              firstrun::FileResult::Failed);
}

#ifdef QUORBEL_SAMPLE_LIBRARIES
// CheckNameExist is given pointers to char in the code page, so both names are converted into
// local strings that live until the call returns.
int InLibrary(const QString& folder, const char16_t* name) {
    std::string f = rt::ToCodePage(folder.toStdU16String());
    std::string n = rt::ToCodePage(name);
    return CheckNameExist(f.data(), n.data());
}

struct SampleCase {
    const char16_t* name;
    int params;
    bool movingHead;
    const char* family; // its name in the family list
};

// An unknown id gives an empty name, which matches no sample's family and so fails the comparison
// in ExpectLoadable.
QString FamilyName(int id) {
    for (const firstrun::Family& f : firstrun::SampleFamilies())
        if (f.id == id) return f.name;
    return QString();
}

// Every sample device of a library read back whole through Stelvar.
void ExpectLoadable(const QString& folder, bool orvalis) {
    // The expected values are the same for both libraries; only the folder and the device kind
    // passed to Stelvar differ.
    const SampleCase samples[] = {
        {u"Spot 300", 7, true, "Aurex"}, {u"Par RGBW", 6, false, "Brightwell"}, {u"Dimmer 1ch", 1, false, "Castellan"}};
    for (const SampleCase& c : samples) {
        SCOPED_TRACE(QString::fromStdU16String(c.name).toStdString() + (orvalis ? " Orvalis" : " Talvek"));
        // STELVAR_IN_USE is the good answer here: the name is already taken in this folder, so the
        // device was written.
        EXPECT_EQ(InLibrary(folder, c.name), STELVAR_IN_USE);
        model::SafeArray<model::DeviceRecord> devices(0, 0);
        std::string f = rt::ToCodePage(folder.toStdU16String());
        std::string n = rt::ToCodePage(c.name);
        // The loaded device is put into element 0 of devices through RefSlot. A failed load ends
        // the function, as the record would hold nothing worth comparing.
        ASSERT_EQ(::LoadSingleDevice(f.data(), f.data(), n.data(), orvalis ? STELVAR_ORVALIS : STELVAR_TALVEK,
                                     devices.RefSlot(), 0),
                  STELVAR_OK);
        const model::DeviceRecord& d = std::as_const(devices)[0];
        EXPECT_EQ(d.Name, c.name);
        EXPECT_EQ(d.ParCount, c.params);
        // The lowest bit of Flags marks a moving head. It is compared as a bool, so the other bits
        // do not matter.
        EXPECT_EQ((d.Flags & 1) != 0, c.movingHead);
        // Also in Talvek's file, which the editor may save as Orvalis.
        EXPECT_EQ(FamilyName(d.FamilyId).toStdString(), c.family);
        // Only Spot 300 goes on from here; the one-channel dimmer, for example, has no pan, tilt
        // or wheels to check.
        if (!c.movingHead) continue;
        // Pan and tilt 16-bit on two offsets each; wheels with their steps.
        for (int slot : {0, 1}) {
            EXPECT_TRUE(d.Params[slot].Flags & 32);
            // The fine offset comes straight after the coarse one, so a coarse offset of 3 would
            // need a fine offset of 4.
            EXPECT_EQ(d.Offsets[slot].Fine, d.Offsets[slot].Coarse + 1);
        }
        EXPECT_EQ(d.Params[2].Steps.Count, 7);
        EXPECT_EQ(d.Params[3].Steps.Count, 7);
    }
}
#endif

TEST_F(FirstRunTest, FirstUseFillsAFreshInstallation) {
    QStringList log;
    EXPECT_EQ(firstrun::RunFirstUse(folders_, log), 0) << log.join(QLatin1Char('\n')).toStdString();
    // These three folders have to exist even in a build without the sample libraries, where
    // nothing is put into them.
    for (const QString& folder : {folders_.talvekLibrary, folders_.orvalisLibrary, folders_.orvalisWork})
        EXPECT_TRUE(QDir(folder).exists()) << folder.toStdString();
    EXPECT_FALSE(QDir(folders_.orvalisShow).exists()); // the editor creates it at its first Orvalis start
    EXPECT_TRUE(QFile::exists(folders_.familyFile));
#ifdef QUORBEL_SAMPLE_LIBRARIES
    ExpectLoadable(folders_.talvekLibrary, false);
    ExpectLoadable(folders_.orvalisLibrary, true);
#endif
}

TEST_F(FirstRunTest, FirstUseLeavesTheUsersLibrariesAlone) {
    const QString mine = data_.filePath(QStringLiteral("MyTalvek"));
    ASSERT_TRUE(QDir().mkpath(mine));
    // The setting now names a folder outside folders_. RunFirstUse must respect it in two ways:
    // put no samples into the user's folder, and not create the default Talvek folder that nothing
    // would use.
    qtkit::SaveSetting(kApp, QStringLiteral("DevicePath"), QStringLiteral("TalvekDirPath"), mine);
    QStringList log;
    EXPECT_EQ(firstrun::RunFirstUse(folders_, log), 0);
    EXPECT_TRUE(QDir(mine).isEmpty());
    EXPECT_EQ(Get("DevicePath", "TalvekDirPath"), mine);
    EXPECT_FALSE(QDir(folders_.talvekLibrary).exists());

    // A second first use finds everything in place and writes nothing.
    log.clear();
    EXPECT_EQ(firstrun::RunFirstUse(folders_, log), 0);
    // The log gets a line only when something is done, so an empty one shows that the second run
    // changed nothing.
    EXPECT_TRUE(log.isEmpty()) << log.join(QLatin1Char('\n')).toStdString();
}

} // namespace
