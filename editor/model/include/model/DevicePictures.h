#pragma once
// The device picture of a device folder: "Device.bmp" or "Device.ico".
// Each reports its own failures under its own name.
#include <string>
#include <string_view>

namespace model {

// Full path of the folder's device picture ("Device.bmp" before
// "Device.ico"), or empty when there is none.
std::u16string GetDevPicPath(std::u16string_view folder);

// Stores the chosen picture (an absolute path) as the folder's device
// picture. A bmp or ico file (extension in any letter case) is copied as
// "Device.bmp" or "Device.ico"; a picture of any other format (jpg, jpeg,
// gif, png, ...) is converted to "Device.bmp". The other of the two names is
// then removed, so the chosen picture is the one found next time. Choosing
// the folder's own picture copies nothing. A missing or unreadable source or
// a failed copy is reported and leaves the old picture in place. True when
// the chosen picture is the folder's picture now.
bool CopyDevPicPath(std::u16string_view folder, std::u16string_view source);

// Removes the folder's device picture under both names, so no older picture
// shows up in its place. No handler of its own.
void DeleteDevPic(std::u16string_view folder);

} // namespace model
