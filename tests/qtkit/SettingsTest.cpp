/*
 * Checks that settings survive a round trip through one INI file for each application, by section
 * and key. The fixture points the store at a temporary folder before each test and back to its
 * default afterwards, so the tests do not share values or touch the user's own settings. Its Get
 * and Save helpers fix the application name; tests that need another application, or deletion,
 * call the functions directly.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "qtkit/Settings.h"

using namespace qtkit;

namespace {

class qtkitSettings : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        SetSettingsFolder(dir.path());
    }
    // The folder setting is global, so it must be reset before the temporary folder is deleted
    // with the fixture. An empty string selects the default place.
    void TearDown() override { SetSettingsFolder(QString()); }

    // The default is a text that no test stores, so a missing key can be told from one stored with
    // an empty value.
    QString Get(const char* section, const char* key, const char* def = "<absent>") {
        return GetSetting(QStringLiteral("Quorbel"), QString::fromUtf8(section), QString::fromUtf8(key),
                          QString::fromUtf8(def));
    }
    bool Save(const char* section, const char* key, const QString& value) {
        return SaveSetting(QStringLiteral("Quorbel"), QString::fromUtf8(section), QString::fromUtf8(key), value);
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(qtkitSettings, EachApplicationHasItsOwnFile) {
    EXPECT_EQ(SettingsFilePath(QStringLiteral("Quorbel")), dir.path() + QStringLiteral("/Quorbel.ini"));
    ASSERT_TRUE(
        SaveSetting(QStringLiteral("Other"), QStringLiteral("Path"), QStringLiteral("IconPath"), QStringLiteral("/o")));
    // The same section and key were written for the other application only, so the default must
    // come back.
    EXPECT_EQ(Get("Path", "IconPath"), QStringLiteral("<absent>"));
    EXPECT_TRUE(QFile::exists(dir.path() + QStringLiteral("/Other.ini")));

    // In the default place each application also has a folder of its own; in a chosen folder the
    // file lies directly inside.
    SetSettingsFolder(QString());
    EXPECT_TRUE(SettingsFilePath(QStringLiteral("Quorbel")).endsWith(QStringLiteral("/Quorbel/Quorbel.ini")));
}

TEST_F(qtkitSettings, ValuesComeBackExactlyBySectionAndKey) {
    // These are values an INI file could spoil: separators, quotes and comment signs, outer
    // spaces, letters beyond ASCII, and an empty text.
    const QString values[] = {
        QStringLiteral("/home/u/Quorbel Library"),
        QStringLiteral("/a, b;c=d \"q\" #x"),
        QStringLiteral("  padded  "),
        QString::fromUtf8("B\xc3\xbchne \xe2\x82\xac"),
        QString(),
    };
    // All values go to the same key, so each pass also shows that saving replaces the earlier
    // value.
    for (const QString& value : values) {
        ASSERT_TRUE(Save("DevicePath", "TalvekDirPath", value));
        EXPECT_EQ(Get("DevicePath", "TalvekDirPath"), value);
    }
    EXPECT_EQ(Get("DevicePath", "OrvalisDirPath"), QStringLiteral("<absent>"));

    // Sections and keys are kept apart and keep their case.
    ASSERT_TRUE(Save("DevicePath", "path", QStringLiteral("lower")));
    ASSERT_TRUE(Save("Path", "IconPath", QStringLiteral("/icons")));
    ASSERT_TRUE(Save("Setting", "WorkInTalvek", QStringLiteral("1")));
    EXPECT_EQ(Get("DevicePath", "path"), QStringLiteral("lower"));
    // Only "path" was stored in this section, so a lookup that ignored case would wrongly find
    // "lower".
    EXPECT_EQ(Get("DevicePath", "Path"), QStringLiteral("<absent>"));
    EXPECT_EQ(Get("Path", "path"), QStringLiteral("<absent>"));
    EXPECT_EQ(Get("Path", "IconPath"), QStringLiteral("/icons"));
    EXPECT_EQ(Get("Setting", "IconPath"), QStringLiteral("<absent>"));
}

TEST_F(qtkitSettings, ReadsAHandWrittenFile) {
    QFile file(SettingsFilePath(QStringLiteral("Quorbel")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One value with a comma is quoted and the other is not. Both must be read as a single string,
    // not split into a list, and the outer quotes must go.
    file.write(
        "[DevicePath]\nOrvalisDirPath=/lib/orvalis\nIniFilePath=\"/lib/a, b.ini\"\n"
        "TalvekDirPath=/lib/x, y\n[Setting]\nWorkInTalvek=1\n");
    // Closing writes out the buffered text, which the reads below depend on.
    file.close();
    EXPECT_EQ(Get("DevicePath", "OrvalisDirPath"), QStringLiteral("/lib/orvalis"));
    EXPECT_EQ(Get("DevicePath", "IniFilePath"), QStringLiteral("/lib/a, b.ini"));
    EXPECT_EQ(Get("DevicePath", "TalvekDirPath"), QStringLiteral("/lib/x, y"));
    EXPECT_EQ(Get("Setting", "WorkInTalvek"), QStringLiteral("1"));
}

TEST_F(qtkitSettings, DeletesAKeyOrAWholeSection) {
    ASSERT_TRUE(Save("DevicePath", "TalvekDirPath", QStringLiteral("/t")));
    ASSERT_TRUE(Save("DevicePath", "OrvalisDirPath", QStringLiteral("/o")));
    ASSERT_TRUE(Save("Path", "IconPath", QStringLiteral("/i")));

    EXPECT_TRUE(
        DeleteSetting(QStringLiteral("Quorbel"), QStringLiteral("DevicePath"), QStringLiteral("TalvekDirPath")));
    EXPECT_EQ(Get("DevicePath", "TalvekDirPath"), QStringLiteral("<absent>"));
    EXPECT_EQ(Get("DevicePath", "OrvalisDirPath"), QStringLiteral("/o"));
    // Deleting a key that does not exist counts as success.
    EXPECT_TRUE(DeleteSetting(QStringLiteral("Quorbel"), QStringLiteral("DevicePath"), QStringLiteral("Missing")));

    // Without a key the whole section goes, while other sections stay.
    EXPECT_TRUE(DeleteSetting(QStringLiteral("Quorbel"), QStringLiteral("DevicePath")));
    EXPECT_EQ(Get("DevicePath", "OrvalisDirPath"), QStringLiteral("<absent>"));
    EXPECT_EQ(Get("Path", "IconPath"), QStringLiteral("/i"));

    // No section names no part of the file.
    EXPECT_TRUE(DeleteSetting(QStringLiteral("Quorbel"), QString()));
    EXPECT_EQ(Get("Path", "IconPath"), QStringLiteral("/i"));
}

TEST_F(qtkitSettings, AFailedWriteIsReported) {
    // The store's folder is a file, so nothing can be written under it.
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    // Opening for writing creates the file.
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    SetSettingsFolder(blocker);
    // The failure must show in the return value, as a caller has no other sign of it here.
    EXPECT_FALSE(Save("Path", "IconPath", QStringLiteral("/i")));
}
