/*
 * Picks the folders of device files by gLoadMode: the show and new-device modes use the show path
 * for both base and owner, while other modes split them between gWorkDirPath and gDirPath.
 */
#include "model/DeviceFolder.h"

#include <filesystem>

#include "model/Globals.h"
#include "model/NameText.h"
#include "model/Paths.h"
#include "runtime/RuntimeError.h"
#include "runtime/Text.h"

namespace model {

const std::u16string& DeviceFolderBase() {
    return (gLoadMode == SM_SHOW_DEVICE || gLoadMode == SM_NEW_DEVICE) ? gShowDevicePath : gWorkDirPath;
}

const std::u16string& DeviceFolderOwner() {
    return (gLoadMode == SM_SHOW_DEVICE || gLoadMode == SM_NEW_DEVICE) ? gShowDevicePath : gDirPath;
}

std::u16string GetDeviceFolder(std::u16string_view deviceName) {
    const std::u16string& base = DeviceFolderBase();
    // A relative base would depend on the process's current directory.
    if (base.empty() || !std::filesystem::path(rt::ToUtf8(base)).is_absolute()) rt::Raise(rt::ErrPathNotFound);
    return JoinPath(base, TrimAtNull(deviceName));
}

} // namespace model
