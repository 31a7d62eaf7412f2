#pragma once
// Devices edited the way the configuration and wheel pages edit them: a
// fixture with the parameter types filled, one new device selected in the
// tree, and helpers that drop, paste and remove as the pages do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelFixture.h"
#include "model/GridRules.h"
#include "model/ParamTypes.h"
#include "model/WheelRules.h"
#include "runtime/Convert.h"

namespace model::testing {

// Parameter types used by the tests.
enum : std::int16_t { kDimmer = 0, kPan = 1, kTilt = 2, kMovType = 5, kCyan = 6, kGobo = 18, kFocus = 43 };

class RulesTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        InitParamTypeNames();
        InitParamTypes();
        gGridBlocks.Erase();
        gWheelCells.Erase();
        gLoadMode = SM_NORMAL;
        gCurrentBank = 1;
        gDropOnOccupied = false;
        gParamClipboard = DeviceParam{};
        gOffsetClipboard = ParamOffset{};
        UseFamily(false);
        dev = NewDevice(u"Spot");
    }
    void TearDown() override {
        gGridBlocks.Erase();
        gWheelCells.Erase();
        EraseParamTypes();
        ModelTest::TearDown();
    }

    void UseFamily(bool talvek) {
        form.talvek = talvek;
        form.consoleWheels = talvek ? 3 : 5;
    }

    // Adds a new, empty device as the new-device command does, and selects it.
    std::int16_t NewDevice(const std::u16string& name) {
        std::int16_t index = 0;
        if (gGridBlocks.IsSized()) {
            index = static_cast<std::int16_t>(gDevices.UBound() + 1);
            ResizeDeviceList(index);
        }
        InitHex(gDevices[index]);
        gDevices[index].Name = name;
        gGridBlocks.ReDimPreserve(index);
        gWheelCells.ReDimPreserve(index);
        GridReset(index);
        InitWheelsPatch(index);
        Select(index);
        return index;
    }
    void Select(std::int16_t index) {
        form.nodeText = gDevices[index].Name;
        form.devIndex = index;
    }

    DeviceRecord& Dev() { return gDevices[dev]; }
    DeviceParam& Par(int slot) { return gDevices[dev].Params[slot]; }
    ParamOffset& Off(int slot) { return gDevices[dev].Offsets[slot]; }
    GridBlock& Grid() { return gGridBlocks[dev]; }
    WheelGrid& Wheels() { return gWheelCells[dev]; }
    std::int16_t Cell(int offset) { return Grid().Cells(OffsetRow(offset), OffsetCol(offset)); }
    std::int16_t Label(int offset) { return Grid().Cells(OffsetRow(offset) + 1, OffsetCol(offset)); }

    // A drop on the grid cell of a 1-based offset, as the page makes it.
    void Drop(std::int16_t kind, int offset1) {
        gDropRow = OffsetRow(offset1 - 1);
        gDropCol = OffsetCol(offset1 - 1);
        gDropOnOccupied = Grid().Cells(gDropRow, gDropCol) != kEmptyCell;
        AddParToDevice(dev, kind, static_cast<std::int16_t>(offset1));
    }
    // Places a palette type on a 1-based offset; returns the slot it took.
    int Place(std::int16_t type, int offset1) {
        Drop(static_cast<std::int16_t>(type + 1), offset1);
        return gCurParamIndex;
    }
    // Copies slot to the clipboard and pastes it on a 1-based offset.
    int Paste(int fromSlot, int offset1) {
        gParamClipboard = Par(fromSlot);
        gOffsetClipboard = Off(fromSlot);
        Drop(kPasteKind, offset1);
        return gCurParamIndex;
    }
    void Remove(int offset) { RemoveParFromDevice(OffsetRow(offset), OffsetCol(offset)); }

    // The texts of reported failures ("... Extra Info :<context> ...").
    std::vector<std::u16string> Reports() const {
        std::vector<std::u16string> out;
        for (const auto& m : Messages())
            if (m.find(u"Extra Info :") != std::u16string::npos) out.push_back(m);
        return out;
    }
    bool Reported(std::u16string_view context) const {
        for (const auto& m : Reports())
            if (m.find(u"Extra Info :" + std::u16string(context) + u"\r\n") != std::u16string::npos) return true;
        return false;
    }

    std::int16_t dev = 0;
};

} // namespace model::testing
