#pragma once
// Where the adding commands put a device: the slot at the end of the four
// device tables (entry i of each belongs to device i), grown and shrunk
// together, the name checks against the devices in memory, and the tree key
// a device gets before it has an ID.
#include <QString>
#include <cstdint>
#include <string_view>

namespace qtkit {
class KeyedTree;
}

namespace device_slots {

// The name limit of a device.
inline constexpr int kNameLimit = 12;

// The slot a device added now takes: past the last record, or record 0 while
// it is the placeholder of a library without devices.
std::int16_t NextSlot();
// True while record 0 is the placeholder of a library without devices.
bool HoldsOnlyPlaceholder();
// gDevices, gGridBlocks, gWheelCells and gFileNames get the bounds 0..n,
// keeping what remains; the new records are empty.
void SizeTables(std::int16_t n);

// True when a device in memory other than the one at except has the name,
// both trimmed of blanks and NULs, compared without regard to case. Records
// of no device (empty names) never match.
bool NameInMemory(std::u16string_view name, std::int32_t except = -1);

// The typed name cut to the name limit.
QString CutName(const QString& typed);

// base when no node has it, else base + "_new" + k for the first free k: a
// form no loaded or imported device's key takes, so it never meets one.
QString ProvisionalKey(const qtkit::KeyedTree& tree, const QString& base);

} // namespace device_slots
