#pragma once
// Reading and filling the editor's device records, which reach the library
// as raw 9552-byte elements of an array reference. Every access goes through
// the automation functions and checks bounds, element sizes and references
// first; a record is changed only after all its references were found sound.
#include <cstdint>
#include <string>

#include "Model.h"
#include "Status.h"
#include "automation/oleauto.h"

namespace stelvar {

// Checks that ref points to a live one-dimensional array of device records.
Status CheckDeviceArray(const SAFEARRAY* ref);
// Number of records in the array (0 when it is not a sound device array).
std::uint32_t DeviceCount(SAFEARRAY arr);

// Reads record pos (0-based position) as the file will hold it: used
// parameter slots and used wheel slots packed to the front, ExternPar
// following its slot. name receives the record's Name; notLoaded its "listed
// but not loaded" flag.
Status ReadRecord(SAFEARRAY arr, std::uint32_t pos, Device& out, std::u16string& name, bool& notLoaded);

Status ReadRecordName(SAFEARRAY arr, std::uint32_t pos, std::u16string& name);
Status WriteRecordName(SAFEARRAY arr, std::uint32_t pos, std::u16string_view name);

// Sets Id and FamilyId only.
Status FillRecordHeader(SAFEARRAY arr, std::uint32_t pos, const Header& header);
// Fills the whole record from a device, except Name and PicturePath. Slots
// past the device's parameters become free; a step list that is too short
// grows.
Status FillRecord(SAFEARRAY arr, std::uint32_t pos, const Device& device);

} // namespace stelvar
