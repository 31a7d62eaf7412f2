#pragma once
// The editor's calls into Stelvar, the device input/output library, under the
// names the procedures use. libStelvar.so is opened by name on the first call
// (the folder of the editor library first, then the usual search path; the
// environment variable QUORBEL_STELVAR names another file instead), and each
// entry point is looked up on its first call and kept.
//
// A missing library raises error 53 ("File not found: libStelvar.so"), a
// missing entry point error 453 ("Can't find DLL entry point <name> in
// Stelvar"); the calling procedure's handler reports them.
//
// Texts go to the library as temporary single-byte (Windows-1252) copies.
// When the library changed a copy, the copy is converted back into the
// variable passed; an unchanged copy leaves the variable exactly as it was.
// Results are the library's (0 success; see stelvar/FORMAT.md).
#include <cstdint>
#include <string>
#include <string_view>

#include "automation/SafeArray.h"
#include "model/LoadProgress.h"
#include "model/Records.h"

namespace model {

// A text argument: a variable (which takes back what the library left in its
// copy) or a value.
class StelvarText {
public:
    StelvarText(std::u16string& variable) : variable_(&variable), value_(variable) {} // NOLINT
    StelvarText(const std::u16string& value) : value_(value) {}                       // NOLINT
    StelvarText(std::u16string&& value) : value_(std::move(value)) {}                 // NOLINT
    StelvarText(const char16_t* value) : value_(value) {}                             // NOLINT

    std::u16string_view Value() const { return value_; }
    std::u16string* Variable() const { return variable_; }

private:
    std::u16string* variable_ = nullptr;
    std::u16string value_;
};

std::int32_t SetLoadStatusFunc(StatusChangeFunc func);
std::int32_t LoadDeviceList(StelvarText path, std::uint8_t family, SafeArray<DeviceRecord>& devices);
std::int32_t LoadDevice(StelvarText path, StelvarText path2, std::uint8_t family, SafeArray<DeviceRecord>& devices);
std::int32_t LoadSingleDevice(StelvarText libraryFolder, StelvarText workFolder, StelvarText name, std::uint8_t family,
                              SafeArray<DeviceRecord>& devices, std::int16_t index);
std::int32_t WriteDevice(std::int32_t path1Len, StelvarText path1, StelvarText path2, std::uint8_t fileType,
                         SafeArray<DeviceRecord>& devices);
std::int32_t SendDeviceToRt(std::int32_t addToExisting, StelvarText libraryFolder, SafeArray<std::int32_t>& ids);
std::int32_t CheckNameExist(StelvarText folder, StelvarText name);
std::int32_t CheckIdExist(StelvarText folder, std::int32_t id, StelvarText name);
// CheckNameExist and CheckIdExist: the name or the ID is taken.
inline constexpr std::int32_t kStelvarInUse = 1;
std::int32_t DeleteDeviceFromTable(StelvarText folder, StelvarText name);
std::uint8_t ConvertTalvekToOrvalisId(std::uint8_t type);

// For tests: forgets the opened library and the bound entry points (the
// library itself stays loaded), and counts the entry-point lookups made.
void StelvarBindingReset();
int StelvarLookupCount();

} // namespace model
