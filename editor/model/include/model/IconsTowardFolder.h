#pragma once
// Step icons of a write toward another folder. The icons of the device folder
// belong to the file that refers to them (the library's or the show's), under
// the numbers that file holds; a write of the device elsewhere must leave
// them as they are. The file written there gets copies, under the numbers it
// is written with, in its own device folder. Orvalis only.
#include <string>

#include "model/Records.h"

namespace model {

// Copies the icons of written's steps and control steps into the device
// folder to (made when there is an icon to put in it): a bare name is a file
// of the device folder from, a path a file the user chose. A step without an
// icon loses the file of its number in to. written's icon names become the
// bare names placed (empty where a copy failed, after its report); nothing in
// from changes.
void PlaceIconsToward(DeviceRecord& written, const std::u16string& from, const std::u16string& to);

} // namespace model
