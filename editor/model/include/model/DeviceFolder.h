#pragma once
// The device folder: where a device's picture and step icons lie, the files
// that the device library does not keep.
//
// One rule serves the write, the load and the details page, for both
// families: the base folder (the show folder in the show-device and
// new-device start modes, the work folder otherwise), then the device name up
// to its first NUL. A Talvek device's picture lies there too, so for Talvek,
// whose work folder is its library folder, the folder "<name>" sits beside the
// library entry "<name>.dev"; it is created by the write only when there is a
// picture to put in it. Step and control icons are kept for Orvalis only.
#include <string>
#include <string_view>

namespace model {

// The base folder of the device folders for the current start mode.
const std::u16string& DeviceFolderBase();
// The folder whose device files refer to the icons of those device folders:
// the show folder in the show start modes, the library folder otherwise.
const std::u16string& DeviceFolderOwner();

// The device folder of a device name. Raises error 76 when the base folder
// is not an absolute path and error 52 when the name (up to its first NUL)
// is not one path component, so the folder can never lie outside its base.
std::u16string GetDeviceFolder(std::u16string_view deviceName);

} // namespace model
