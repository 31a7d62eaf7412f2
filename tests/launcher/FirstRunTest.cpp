#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FirstRun.h"
#include "qtkit/Settings.h"
#ifdef QUORBEL_SAMPLE_LIBRARIES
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
    void TearDown() override { qtkit::SetSettingsFolder(QString()); }
    static QString Get(const char* section, const char* key) {
        return qtkit::GetSetting(kApp, QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("<absent>"));
    }
    QTemporaryDir settings_, data_;
    firstrun::InstallFolders folders_;
};

TEST_F(FirstRunTest, WritesOnlyTheAbsentSettings) {
    qtkit::SaveSetting(kApp, QStringLiteral("DevicePath"), QStringLiteral("TalvekDirPath"), QStringLiteral("/mine"));
    qtkit::SaveSetting(kApp, QStringLiteral("Path"), QStringLiteral("IconPath"), QString());

    const QStringList written = firstrun::WriteMissingSettings(folders_);
    EXPECT_EQ(written, (QStringList{"DevicePath/OrvalisDirPath", "DevicePath/OrvalisWorkDirPath",
                                    "DevicePath/OrvalisShowDevicePath", "DevicePath/IniFilePath",
                                    "Setting/WorkInTalvek"}));
    EXPECT_EQ(Get("DevicePath", "TalvekDirPath"), QStringLiteral("/mine"));
    EXPECT_EQ(Get("Path", "IconPath"), QString());
    EXPECT_EQ(Get("DevicePath", "OrvalisDirPath"), folders_.orvalisLibrary);
    EXPECT_EQ(Get("DevicePath", "OrvalisWorkDirPath"), folders_.orvalisWork);
    EXPECT_EQ(Get("DevicePath", "OrvalisShowDevicePath"), folders_.orvalisShow);
    EXPECT_EQ(Get("DevicePath", "IniFilePath"), folders_.familyFile);
    EXPECT_EQ(Get("Setting", "WorkInTalvek"), QStringLiteral("True"));
    EXPECT_TRUE(firstrun::WriteMissingSettings(folders_).isEmpty());

    // Taking back removes only what still holds the installation's values.
    qtkit::SaveSetting(kApp, QStringLiteral("Setting"), QStringLiteral("WorkInTalvek"), QStringLiteral("False"));
    EXPECT_EQ(firstrun::RemoveInstalledSettings(folders_).size(), 4);
    EXPECT_EQ(Get("DevicePath", "TalvekDirPath"), QStringLiteral("/mine"));
    EXPECT_EQ(Get("Setting", "WorkInTalvek"), QStringLiteral("False"));
    EXPECT_EQ(Get("DevicePath", "OrvalisDirPath"), QStringLiteral("<absent>"));
}

TEST_F(FirstRunTest, FamilyFileIsWrittenOnceAndNeverReplaced) {
    ASSERT_EQ(firstrun::WriteFamilyFile(folders_.familyFile), firstrun::FileResult::Written);
    QFile file(folders_.familyFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    file.close();
    EXPECT_TRUE(text.startsWith("[FamilyIDs]\r\nAurex=1\r\nBrightwell=2\r\n")) << text.toStdString();
    EXPECT_EQ(text.count("\r\n"), 1 + static_cast<int>(firstrun::SampleFamilies().size()));

    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[FamilyIDs]\r\nMine=9\r\n");
    file.close();
    EXPECT_EQ(firstrun::WriteFamilyFile(folders_.familyFile), firstrun::FileResult::Kept);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[FamilyIDs]\r\nMine=9\r\n"));

    // A place that cannot hold a file: a failure, and nothing left behind.
    QFile(data_.filePath(QStringLiteral("plain"))).open(QIODevice::WriteOnly);
    EXPECT_EQ(firstrun::WriteFamilyFile(data_.filePath(QStringLiteral("plain/Families.ini"))),
              firstrun::FileResult::Failed);
}

#ifdef QUORBEL_SAMPLE_LIBRARIES
int InLibrary(const QString& folder, const char16_t* name) {
    std::string f = rt::ToCodePage(folder.toStdU16String());
    std::string n = rt::ToCodePage(name);
    return CheckNameExist(f.data(), n.data());
}
#endif

TEST_F(FirstRunTest, FirstUseFillsAFreshInstallation) {
    QStringList log;
    EXPECT_EQ(firstrun::RunFirstUse(folders_, log), 0) << log.join(QLatin1Char('\n')).toStdString();
    for (const QString& folder : {folders_.talvekLibrary, folders_.orvalisLibrary, folders_.orvalisWork, folders_.pictures})
        EXPECT_TRUE(QDir(folder).exists()) << folder.toStdString();
    EXPECT_FALSE(QDir(folders_.orvalisShow).exists()); // the editor creates it at its first Orvalis start
    EXPECT_TRUE(QFile::exists(folders_.familyFile));
#ifdef QUORBEL_SAMPLE_LIBRARIES
    for (const QString& folder : {folders_.talvekLibrary, folders_.orvalisLibrary})
        for (const char16_t* name : {u"Spot 300", u"Par RGBW", u"Dimmer 1ch"})
            EXPECT_EQ(InLibrary(folder, name), STELVAR_IN_USE) << folder.toStdString();
#endif
}

TEST_F(FirstRunTest, FirstUseLeavesTheUsersLibrariesAlone) {
    const QString mine = data_.filePath(QStringLiteral("MyTalvek"));
    ASSERT_TRUE(QDir().mkpath(mine));
    qtkit::SaveSetting(kApp, QStringLiteral("DevicePath"), QStringLiteral("TalvekDirPath"), mine);
    QStringList log;
    EXPECT_EQ(firstrun::RunFirstUse(folders_, log), 0);
    EXPECT_TRUE(QDir(mine).isEmpty());
    EXPECT_EQ(Get("DevicePath", "TalvekDirPath"), mine);
    EXPECT_FALSE(QDir(folders_.talvekLibrary).exists());

    // A second first use finds everything in place and writes nothing.
    log.clear();
    EXPECT_EQ(firstrun::RunFirstUse(folders_, log), 0);
    EXPECT_TRUE(log.isEmpty()) << log.join(QLatin1Char('\n')).toStdString();
}

} // namespace
