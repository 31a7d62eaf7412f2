#include "FamilyFolders.h"

#include "qtkit/Settings.h"

namespace {

std::u16string DevicePath(const char* key) {
    return qtkit::GetSetting(QStringLiteral("Quorbel"), QStringLiteral("DevicePath"), QString::fromLatin1(key))
        .toStdU16String();
}

} // namespace

FamilyFolders ReadFamilyFolders(bool talvek) {
    FamilyFolders f;
    if (talvek) {
        f.dirPath = DevicePath("TalvekDirPath");
        f.workDirPath = f.dirPath;
        f.showDevicePath = f.dirPath;
    } else {
        f.dirPath = DevicePath("OrvalisDirPath");
        f.workDirPath = DevicePath("OrvalisWorkDirPath");
        f.showDevicePath = DevicePath("OrvalisShowDevicePath");
    }
    return f;
}
