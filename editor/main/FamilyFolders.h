#pragma once
// The library, work and show folders of a work family, as the settings store
// keeps them: Talvek has one folder for all three.
#include <string>

struct FamilyFolders {
    std::u16string dirPath;
    std::u16string workDirPath;
    std::u16string showDevicePath;
    bool Complete() const { return !dirPath.empty() && !workDirPath.empty() && !showDevicePath.empty(); }
};

FamilyFolders ReadFamilyFolders(bool talvek);
