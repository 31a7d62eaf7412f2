#pragma once
// The two sides of the exchange with the device library: cleaning a record
// that the library has just filled, and making a record (and its device
// folder) ready for the library's write call. Both work on gDevices by index
// and report their own failures under their own names; the caller carries on.
#include <cstdint>

namespace model {

// Cuts the texts at their first non-keyboard character, gives missing spans
// their defaults, counts the Dimmer, Pan and Tilt parameters into the
// device's wheel grid (Orvalis; the counts are added to), reads the step icon
// names from the device folder (Orvalis), cuts each step list to its count and
// clears the slots from ParCount on.
void PrepareDeviceAfterLoadData(std::int16_t index);

// Fills every empty text with one blank, stores the chosen picture in the
// device folder and forgets the choice (PicturePath empty) once it is there
// (or removes the picture when the user took it away) and, for Orvalis,
// creates the device folder and stores the step and control icons; a control
// name without letters becomes "Control". filesInPlace false: the file
// written is not the one that refers to the device folder's picture and icons
// (a write toward another folder or family), so no folder is made, nothing
// in it is placed, renamed or removed, and the record keeps its picture and
// icon choices (and the picture-removed mark stays set).
void PrepareDeviceForWriteData(std::int16_t index, bool filesInPlace = true);

} // namespace model
