#pragma once
// Numbering of repeated parameters, written with a device: before a write the
// parameters of one type are numbered in slot order in the work family's form;
// after every load and write the marks are cleared again, so that in memory a
// Type is always the plain type number. No handler of their own.
#include <cstdint>

namespace model {

// Clears InstanceMark and Type bit 7 of the first ParCount used slots.
void ClearParInstanceMarks(std::int16_t device);
// Numbers every type; a Talvek device with five or more parameters of one
// type gets a warning and no marks for that type.
void CheckParRepeats(std::int16_t device);
// Numbers the parameters of type 0..68: Talvek k = 2 sets Type bit 7, k = 3
// InstanceMark 1, k = 4 both; Orvalis Instance = k - 1.
void MarkParInstances(std::int16_t device, std::int16_t type);

} // namespace model
