#pragma once
// Step icon files follow their parameter's number. A step's icon file is
// named by the parameter's type and Instance; a write that gives a parameter
// another Instance (the numbering of repeated parameters after one of them
// was removed, a pasted parameter) would otherwise leave its icons under the
// old number, where another parameter finds them. Orvalis only: Talvek keeps
// no step icons.
#include <cstdint>
#include <string>
#include <vector>

#include "model/Records.h"

namespace model {

// Before the preparation of gDevices(index), for a write of the file that
// refers to the device folder's icons: a step whose icon file carries
// another number than its parameter has now gets that file as its chosen
// source, so the preparation copies it under the right name (it reads every
// source before it replaces a file). Returns the bare names so handed over.
std::vector<std::u16string> FollowRenumberedIcons(std::int16_t index);

// After the write: the files handed over that no step of gDevices(index)
// names any more are removed from the device folder. Failures are reported;
// the write stands. Only for a write of the file that refers to those icons.
void DropLeftIcons(std::int16_t index, const std::vector<std::u16string>& handedOver);

} // namespace model
