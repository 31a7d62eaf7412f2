/*
 * Fills in what the editor's settings store and data folders lack, and takes the settings back on
 * removal. One table of section, key and value, built from the folder paths, drives both writing
 * and removing. The first use writes the absent settings first, then reads the paths back from the
 * store and works with those, so a path the user chose earlier wins over the installed one.
 * Folders come next, then samples for the libraries just made, then the family list.
 */
#include "FirstRun.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>

#include "qtkit/SettingNames.h"
#include "qtkit/Settings.h"
#ifdef QUORBEL_SAMPLE_LIBRARIES
#include "SampleLibrary.h"
#endif

namespace firstrun {
namespace {

using qtkit::settings::kApp;
namespace names = qtkit::settings;
// Stands for an absent key: no stored value is a single NUL.
const QString kAbsent = QString(QChar(0));

// An empty stored value differs from the marker, so it counts as present and is left alone.
bool Present(const Setting& s) { return qtkit::GetSetting(kApp, s.section, s.key, kAbsent) != kAbsent; }

QString Get(const QString& section, const QString& key) { return qtkit::GetSetting(kApp, section, key); }

// Creates a folder that is not there yet; true when this call made it.
bool MadeFolder(const QString& folder) {
    // The existence test comes first because mkpath also succeeds on a folder that is already
    // there, which would then pass for one made here.
    if (folder.isEmpty() || QFileInfo::exists(folder)) return false;
    return QDir().mkpath(folder);
}

} // namespace

InstallFolders InstallFolders::Under(const QString& dataDir) {
    const QDir d(dataDir);
    // Filled by position, so the order must follow the struct's fields. Only paths are built;
    // nothing is created on disk.
    return InstallFolders{
        d.filePath(QStringLiteral("Talvek")),       d.filePath(QStringLiteral("Orvalis/Library")),
        d.filePath(QStringLiteral("Orvalis/Work")), d.filePath(QStringLiteral("Orvalis/Show")),
        d.filePath(QStringLiteral("Families.ini")),
    };
}

std::vector<Setting> InstallSettings(const InstallFolders& f) {
    const QString& devicePath = names::kDevicePath;
    return {
        {devicePath, names::kTalvekDirPath, f.talvekLibrary},
        {devicePath, names::kOrvalisDirPath, f.orvalisLibrary},
        {devicePath, names::kOrvalisWorkDirPath, f.orvalisWork},
        {devicePath, names::kOrvalisShowDevicePath, f.orvalisShow},
        {devicePath, names::kIniFilePath, f.familyFile},
    };
}

QStringList WriteMissingSettings(const InstallFolders& folders) {
    QStringList written;
    for (const Setting& s : InstallSettings(folders)) {
        if (Present(s)) continue;
        if (qtkit::SaveSetting(kApp, s.section, s.key, s.value)) written << s.section + QLatin1Char('/') + s.key;
    }
    return written;
}

QStringList RemoveInstalledSettings(const InstallFolders& folders) {
    QStringList removed;
    for (const Setting& s : InstallSettings(folders)) {
        // An absent key reads as the marker, which matches no path, so it is skipped just like a
        // value the user changed. The folders must be the ones used at installation: another data
        // folder gives other values to compare with.
        if (qtkit::GetSetting(kApp, s.section, s.key, kAbsent) != s.value) continue;
        if (qtkit::DeleteSetting(kApp, s.section, s.key)) removed << s.section + QLatin1Char('/') + s.key;
    }
    // A store that holds nothing else goes too.
    const QString file = qtkit::SettingsFilePath(kApp);
    // The temporary QSettings is destroyed at the end of the condition, before the file is
    // removed.
    if (QFileInfo::exists(file) && QSettings(file, QSettings::IniFormat).allKeys().isEmpty()) QFile::remove(file);
    return removed;
}

const std::vector<Family>& SampleFamilies() {
    static const std::vector<Family> families{
        {QStringLiteral("Aurex"), 1},
        {QStringLiteral("Brightwell"), 2},
        {QStringLiteral("Castellan"), 3},
        {QStringLiteral("Dunmore"), 4},
        {QStringLiteral("Elstar"), 5},
        // The family a new device starts in when no family is selected.
        {QStringLiteral("Generic"), 10},
    };
    return families;
}

FileResult WriteFamilyFile(const QString& path) {
    if (QFileInfo::exists(path)) return FileResult::Kept;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QByteArray text = "[FamilyIDs]\r\n";
    for (const Family& f : SampleFamilies()) text += f.name.toLatin1() + '=' + QByteArray::number(f.id) + "\r\n";
    // QSaveFile writes to a temporary file and puts it in place on commit; a return before that
    // discards it.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        return FileResult::Failed;
    return FileResult::Written;
}

int RunFirstUse(const InstallFolders& folders, QStringList& log) {
    for (const QString& key : WriteMissingSettings(folders)) log << QStringLiteral("wrote setting ") + key;

    // The folders in force, which may be the user's own.
    const QString& dp = names::kDevicePath;
    const QString talvek = Get(dp, names::kTalvekDirPath);
    const QString orvalis = Get(dp, names::kOrvalisDirPath);
    QStringList madeLibraries;
    for (const QString& folder : {talvek, orvalis, Get(dp, names::kOrvalisWorkDirPath)}) {
        if (!MadeFolder(folder)) continue;
        log << QStringLiteral("created folder ") + folder;
        // If both library settings name one path, only the first pass creates it, so it is listed
        // once.
        if (folder == talvek || folder == orvalis) madeLibraries << folder;
    }

    int failures = 0;
#ifdef QUORBEL_SAMPLE_LIBRARIES
    for (const QString& folder : madeLibraries) {
        QStringList problems;
        const int written = WriteSampleLibrary(folder, folder == orvalis, problems);
        log << QStringLiteral("wrote %1 sample devices into %2").arg(written).arg(folder);
        // The main program sends lines that start with "failed" to stderr, so the prefix must
        // stay.
        for (const QString& p : problems) log << QStringLiteral("failed: ") + p;
        failures += static_cast<int>(problems.size());
    }
#endif

    const QString familyFile = Get(dp, names::kIniFilePath);
    // An empty path is handled as Kept: nothing is written and no failure is counted.
    switch (familyFile.isEmpty() ? FileResult::Kept : WriteFamilyFile(familyFile)) {
        case FileResult::Written:
            log << QStringLiteral("wrote the family list ") + familyFile;
            break;
        case FileResult::Kept:
            break;
        case FileResult::Failed:
            log << QStringLiteral("failed: cannot write the family list ") + familyFile;
            ++failures;
            break;
    }
    return failures;
}

} // namespace firstrun
