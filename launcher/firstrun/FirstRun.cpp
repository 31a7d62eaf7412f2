#include "FirstRun.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "qtkit/Settings.h"

namespace firstrun {
namespace {

const QString kApp = QStringLiteral("Quorbel");
// Stands for an absent key: no stored value is a single NUL.
const QString kAbsent = QString(QChar(0));

bool Present(const Setting& s) { return qtkit::GetSetting(kApp, s.section, s.key, kAbsent) != kAbsent; }

} // namespace

InstallFolders InstallFolders::Under(const QString& dataDir) {
    const QDir d(dataDir);
    return InstallFolders{
        d.filePath(QStringLiteral("Talvek")),
        d.filePath(QStringLiteral("Orvalis/Library")),
        d.filePath(QStringLiteral("Orvalis/Work")),
        d.filePath(QStringLiteral("Orvalis/Show")),
        d.filePath(QStringLiteral("Families.ini")),
        d.filePath(QStringLiteral("Pictures")),
    };
}

std::vector<Setting> InstallSettings(const InstallFolders& f) {
    const QString devicePath = QStringLiteral("DevicePath");
    return {
        {devicePath, QStringLiteral("TalvekDirPath"), f.talvekLibrary},
        {devicePath, QStringLiteral("OrvalisDirPath"), f.orvalisLibrary},
        {devicePath, QStringLiteral("OrvalisWorkDirPath"), f.orvalisWork},
        {devicePath, QStringLiteral("OrvalisShowDevicePath"), f.orvalisShow},
        {devicePath, QStringLiteral("IniFilePath"), f.familyFile},
        {QStringLiteral("Path"), QStringLiteral("IconPath"), f.pictures},
        // The editor's own first-start default, written out so the store is complete.
        {QStringLiteral("Setting"), QStringLiteral("WorkInTalvek"), QStringLiteral("True")},
    };
}

QStringList WriteMissingSettings(const InstallFolders& folders) {
    QStringList written;
    for (const Setting& s : InstallSettings(folders)) {
        if (Present(s))
            continue;
        if (qtkit::SaveSetting(kApp, s.section, s.key, s.value))
            written << s.section + QLatin1Char('/') + s.key;
    }
    return written;
}

QStringList RemoveInstalledSettings(const InstallFolders& folders) {
    QStringList removed;
    for (const Setting& s : InstallSettings(folders)) {
        if (qtkit::GetSetting(kApp, s.section, s.key, kAbsent) != s.value)
            continue;
        if (qtkit::DeleteSetting(kApp, s.section, s.key))
            removed << s.section + QLatin1Char('/') + s.key;
    }
    return removed;
}

const std::vector<Family>& SampleFamilies() {
    static const std::vector<Family> families{
        {QStringLiteral("Aurex"), 1},
        {QStringLiteral("Brightwell"), 2},
        {QStringLiteral("Castellan"), 3},
        {QStringLiteral("Dunmore"), 4},
        {QStringLiteral("Elstar"), 5},
    };
    return families;
}

FileResult WriteFamilyFile(const QString& path) {
    if (QFileInfo::exists(path))
        return FileResult::Kept;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QByteArray text = "[FamilyIDs]\r\n";
    for (const Family& f : SampleFamilies())
        text += f.name.toLatin1() + '=' + QByteArray::number(f.id) + "\r\n";
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        return FileResult::Failed;
    return FileResult::Written;
}

} // namespace firstrun
