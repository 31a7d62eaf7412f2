#pragma once
// What the installation provides before the editor's first start: the
// settings only it writes, the library folders and the family list file.
// Nothing that exists already is changed.
#include <QString>
#include <QStringList>

#include <vector>

namespace firstrun {

// The installation's data folders, all under one data folder.
struct InstallFolders {
    QString talvekLibrary;
    QString orvalisLibrary;
    QString orvalisWork;
    QString orvalisShow;
    QString familyFile;

    static InstallFolders Under(const QString& dataDir);
};

struct Setting {
    QString section, key, value;
};

// The settings that only the installation writes, with its values. The
// editor's own keys (picture folder, work family) keep their defaults.
std::vector<Setting> InstallSettings(const InstallFolders& folders);

// Writes each installation setting that is absent from the store; the keys
// written, as "Section/Key". An existing key keeps its value, even empty.
QStringList WriteMissingSettings(const InstallFolders& folders);

// Removes each installation setting whose value is still the installation's,
// and the settings file when nothing else is left in it.
QStringList RemoveInstalledSettings(const InstallFolders& folders);

struct Family {
    QString name;
    int id;
};
const std::vector<Family>& SampleFamilies();

enum class FileResult { Written, Kept, Failed };

// Writes the family list (section "FamilyIDs", "Name=Id" lines, CR LF)
// unless a file is there already. Written whole or not at all.
FileResult WriteFamilyFile(const QString& path);

// The whole first use: the absent settings, the library and work folders
// that are missing, a sample library in each library folder this run
// created (a folder that exists is the user's), and the family list when
// absent. Every step is written to log; the number of failures.
int RunFirstUse(const InstallFolders& folders, QStringList& log);

} // namespace firstrun
