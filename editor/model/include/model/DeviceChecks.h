#pragma once
// Small checks and marks shared by the windows. No handler of their own:
// failures go to the caller's handler.
#include <cstdint>
#include <string_view>

#include "model/Records.h"

namespace model {

// True when a device in gDevices has the name, both trimmed of blanks and
// compared without regard to case; false without looking while gNoDevices is set.
bool IsDeviceNameUsed(std::u16string_view name);

// Index 0..68 of the first type name equal to name (case counts), else 255.
std::uint8_t GetParTypeByName(std::u16string_view name);

// -1 when every step of gDevices(deviceIndex).Params(slot) starts above the
// end of the step before it (or there are fewer than two steps), else the
// index of the first step whose successor does not. The parameter dialog's
// resolution list chooses 8-bit (index 0) or 16-bit values.
std::int16_t CheckStepsOrder(std::int16_t deviceIndex, std::int16_t slot);
// The same check on steps about to be written, in the width of the
// resolution being applied (the parameter dialog checks its working copy).
std::int16_t CheckStepsOrder(const ParamStepList& steps, bool sixteenBit);

// Marks the selected tree node's device as changed: tag "1" unless it is "New".
// No selected node (or no window) is error 91. The argument is not used.
void MarkDeviceModified(std::int16_t deviceIndex = 0);

// A trace hook that does nothing and returns 0.
std::int32_t EmptyStringFunc(std::u16string_view text);

} // namespace model
