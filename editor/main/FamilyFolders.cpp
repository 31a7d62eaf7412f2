/*
 * Looks up a work family's folders in the settings store afresh on each call and passes empty
 * values on unchanged, which Complete() then reports.
 */
#include "FamilyFolders.h"

#include "qtkit/SettingNames.h"
#include "qtkit/Settings.h"

namespace {

std::u16string DevicePath(const QString& key) {
    return qtkit::GetSetting(qtkit::settings::kApp, qtkit::settings::kDevicePath, key).toStdU16String();
}

} // namespace

FamilyFolders ReadFamilyFolders(bool talvek) {
    FamilyFolders f;
    // A single lookup fills the three fields, so Complete() depends on that one setting.
    if (talvek) {
        f.dirPath = DevicePath(qtkit::settings::kTalvekDirPath);
        f.workDirPath = f.dirPath;
        f.showDevicePath = f.dirPath;
    } else {
        f.dirPath = DevicePath(qtkit::settings::kOrvalisDirPath);
        f.workDirPath = DevicePath(qtkit::settings::kOrvalisWorkDirPath);
        f.showDevicePath = DevicePath(qtkit::settings::kOrvalisShowDevicePath);
    }
    return f;
}
