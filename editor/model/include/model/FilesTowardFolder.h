#pragma once
// The device folder's files (picture, step icons) of a write toward another
// folder. They belong to the file that refers to them (the library's or the
// show's); a write of the device elsewhere must leave them as they are. The
// file written there gets copies, the icons under the numbers it is written
// with, in its own device folder.
#include <string>

#include "model/Records.h"

namespace model {

// Places written's picture and, when withIcons (an Orvalis file written in
// the Orvalis work family), the icons of its steps and control steps in the
// device folder to (made when there is something to put in it). The picture
// is written.PicturePath when chosen, none when pictureRemoved, else the
// picture of from; no picture removes the one in to. An icon name that is
// bare is a file of from, a path a file the user chose; a step without an
// icon loses the file of its number in to, and written's icon names become
// the bare names placed (empty where a copy failed, after its report).
// Nothing in from changes.
void PlaceFilesToward(DeviceRecord& written, bool pictureRemoved, const std::u16string& from, const std::u16string& to,
                      bool withIcons);

} // namespace model
