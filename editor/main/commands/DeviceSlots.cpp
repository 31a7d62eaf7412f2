/*
 * Works out where a device goes in the four parallel device tables, and whether its name or tree
 * key is already in use. A caller takes NextSlot first and hands the result to SizeTables, because
 * the slot is derived from the current upper bound of gDevices. NameInMemory reads those same
 * records, while ProvisionalKey looks only at the tree.
 */
#include "commands/DeviceSlots.h"

#include <QString>
#include <utility>

#include "model/DeviceList.h"
#include "model/Globals.h"
#include "model/NameText.h"
#include "qtkit/KeyedTree.h"

namespace device_slots {

namespace {

QString Comparable(std::u16string_view name) {
    return QString::fromStdU16String(model::TrimAtNull(name)).trimmed().toUpper();
}

} // namespace

bool HoldsOnlyPlaceholder() {
    const auto& devices = std::as_const(model::gDevices);
    return model::gDeviceCount == 0 && (!devices.IsAllocated() || devices.UBound() <= 0);
}

// With records 0..4 the result is 5; with only the placeholder it is 0, so that record is reused.
std::int16_t NextSlot() {
    if (HoldsOnlyPlaceholder()) return 0;
    return static_cast<std::int16_t>(std::as_const(model::gDevices).UBound() + 1);
}

void SizeTables(std::int16_t n) {
    model::ResizeDeviceList(n);
    model::gGridBlocks.ReDimPreserve(n);
    model::gWheelCells.ReDimPreserve(n);
    model::gFileNames.ReDimPreserve(n);
}

bool NameInMemory(std::u16string_view name, std::int32_t except) {
    const QString wanted = Comparable(name);
    if (wanted.isEmpty()) return false;
    const auto& devices = std::as_const(model::gDevices);
    if (!devices.IsAllocated()) return false;
    for (std::int32_t i = devices.LBound(); i <= devices.UBound(); ++i) {
        if (i == except) continue;
        if (Comparable(devices[i].Name.View()) == wanted) return true;
    }
    return false;
}

QString CutName(const QString& typed) { return typed.left(kNameLimit); }

QString ProvisionalKey(const qtkit::KeyedTree& tree, const QString& base) {
    if (!tree.Contains(base)) return base;
    // If c_0 and c_0_new1 are both taken, the result is c_0_new2.
    for (int k = 1;; ++k) {
        const QString key = base + QStringLiteral("_new%1").arg(k);
        if (!tree.Contains(key)) return key;
    }
}

} // namespace device_slots
