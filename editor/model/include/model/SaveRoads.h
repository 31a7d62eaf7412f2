#pragma once
// The roads of a device to the disk: where each write goes (the target path,
// the device folder and the file type handed to Stelvar's write call), and
// the write of one device through the conversion, the preparation and the
// call itself. No widgets: the main window decides which road and reports.
#include <cstdint>
#include <string>
#include <string_view>

#include "model/Records.h"

namespace model {

// The file types of the write call.
inline constexpr std::uint8_t kTalvekFileType = 0;
inline constexpr std::uint8_t kOrvalisFileType = 1;

// Where one write goes.
struct WriteTarget {
    std::u16string targetPath; // the folder written into, joined with the name
    std::u16string folderPath; // the device folder (pictures, icons)
    std::uint8_t fileType = 0;
    bool toShow = false; // the show-folder row: reported as "Saved to Show."
    // Toward a folder other than the one whose files refer to the device
    // folder's picture and icons: the device folder of the target, which gets
    // copies of them. Empty when the target folder is that file's own.
    std::u16string iconFolder;
    // Where the record's icon files lie, when not in the device folder of
    // its name (a rename not yet written keeps them under the old name).
    std::u16string iconSource;
    // The whole-tree export reads nothing of gWriteDevices(0) after a write:
    // a record written in place is lent to it and taken back, not copied.
    bool lendRecord = false;
};

// The work family's file type: 0 for Talvek, 1 for Orvalis.
std::uint8_t WorkFileType();

// A record's name as it reaches a path: up to its first NUL.
std::u16string WriteName(const DeviceRecord& device);

// The single-device roads. saveAs: the Save-In state when the write starts;
// then targetType is the file type. Raises error 52 before anything is
// written when the name is not one path component.
WriteTarget SingleDeviceTarget(std::u16string_view name, bool toLibrary, bool saveAs, std::int32_t targetType);
// The whole-tree export's roads (the show folder is never used).
WriteTarget TreeExportTarget(std::u16string_view name, bool saveAs, std::int32_t targetType);

// A record that holds a device worth writing: loaded (bit 31 clear) and
// named. The placeholder of an empty library and listed records are not.
bool IsLoadedDevice(const DeviceRecord& device);
// A named record the library listing preset and nothing has read whole yet (bit 31 set).
bool IsListedDevice(const DeviceRecord& device);

// One write of gDevices(index) along target: when convert, the record is
// converted on a copy (gWriteDevices(1) keeps the original) and gDevices(index)
// and gWheelCells(index) are restored on every way out, failures included;
// a conversion that fails is reported and nothing is written (result -1).
// Then the record is prepared and copied into gWriteDevices(0) (lent for the
// write alone when target.lendRecord and the write is in place: then
// gWriteDevices(0) keeps what it held). When the file
// written is the one that refers to the device folder's files (same family,
// no iconFolder), the picture is placed there and the step icons follow
// renumbered parameters in place; else the device folder is left alone and
// the file written gets copies in its own device folder (iconFolder, or for a
// Talvek file the folder of its name beside it): the picture, and for an
// Orvalis file of the Orvalis work family the icons. Then it is written.
// targetPath takes back what the library left in its copy. Returns the
// library's result (0 success).
std::int32_t WriteDeviceAlong(std::int16_t index, WriteTarget& target, bool convert);

// The result WriteDeviceAlong gives when the conversion failed.
inline constexpr std::int32_t kConversionFailed = -1;

} // namespace model
