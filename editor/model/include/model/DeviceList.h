#pragma once
// Creating, clearing, sizing and copying device records in gDevices.
// InitHex, ClearPar and InitDeviceForLoadData trap their failures (report and
// return); the others pass failures to their caller.
#include <cstdint>
#include <string_view>

#include "model/Records.h"

namespace model {

// Index of the first device whose Name equals name exactly (case counts,
// no trimming), or -1.
std::int32_t FindDevIndexByName(std::u16string_view name);

// Turns a record into a new, empty device; fields it does not name are kept.
void InitHex(DeviceRecord& device);

// Frees one parameter slot (0..127); name, home, bank, wheels and the like stay.
void ClearPar(DeviceRecord& device, std::int16_t slot);

// Prepares gBlankDevice as the receive template for the work family.
void InitDeviceForLoadData();

// gDevices(index) becomes a copy of gBlankDevice.
void StoreLoadedDevice(std::int16_t index);

// Every slot gets an empty step list of one zeroed step, Count 0.
void InitDeviceSteps(DeviceRecord& device);

// gDevices becomes one empty record (index 0).
void ResetDeviceList();

// gDevices gets the bounds 0..n, keeping the records that remain; new records
// are zero with empty step lists. n = 32767 overflows (error 6), n < 0 is
// error 9; either leaves the table as it was.
void ResizeDeviceList(std::int16_t n);

} // namespace model
