/*
 * Puts a device's control into a known state and compares that state before and after a call. A
 * test fills the control with SetCommands or SetBroadcast, builds the dialog's input with
 * ListInput or BroadInput, and puts Take and ExpectUnchanged around a call that must change
 * nothing. The state is spread over the device record, the grid map, the form's nodeTag and
 * gPrevControlOffset, so a check of the record alone would miss changes.
 */
#pragma once
// A device with a control channel, laid on the grid map as a load lays it,
// selected in a fake main window: what the control dialog opens on.
#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <vector>

#include "ControlFormRules.h"
#include "RulesFixture.h"
#include "model/DeviceChecks.h"

namespace params::testing {

using model::DeviceControl;
using model::GridBlock;

// One step of a control's command list. Members after the name may be left out, giving value 0,
// time 0 and no icon.
struct Command {
    std::u16string name;
    std::uint8_t value = 0;
    std::int16_t time = 0;
    std::u16string icon{};
};

class ControlTest : public model::testing::RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        form.nodeTag = u"0";
        model::gPrevControlOffset = model::kNoOffset;
        Dev().Control.Count = 255; // no control yet
        Dev().UseControl = 0;
    }

    // Gives the device a command list on the 0-based offset (255 none) and
    // lays it on the map as BuildMyGrid does; the dialog then opens on it.
    void SetCommands(int offset, const std::vector<Command>& commands, std::uint8_t useControl = 1) {
        DeviceControl& c = Dev().Control;
        c.Offset = static_cast<std::uint8_t>(offset);
        c.Count = static_cast<std::int32_t>(commands.size());
        // Steps past the new list keep what an earlier call put there, and SameControl compares
        // those too.
        for (std::size_t i = 0; i < commands.size(); ++i) {
            c.Steps[static_cast<long long>(i)].Name = commands[i].name;
            c.Steps[static_cast<long long>(i)].Value = commands[i].value;
            c.Steps[static_cast<long long>(i)].Time = commands[i].time;
            c.Steps[static_cast<long long>(i)].IconFile = commands[i].icon;
        }
        Dev().UseControl = useControl;
        LayControl();
    }
    // A broadcast stands on no single offset, so no grid cell is laid; the remembered offset is
    // still set.
    void SetBroadcast(const std::u16string& name, std::uint8_t value, std::int16_t time) {
        DeviceControl& c = Dev().Control;
        c.Offset = model::kAllOffsets;
        c.Count = 1;
        c.Steps[0].Name = name;
        c.Steps[0].Value = value;
        c.Steps[0].Time = time;
        Dev().UseControl = 1;
        model::gPrevControlOffset = model::kAllOffsets;
    }
    void LayControl() {
        const int offset = Dev().Control.Offset;
        model::gPrevControlOffset = static_cast<std::int16_t>(offset);
        // Offsets from kParamSlots up, such as 255 for none, have no cell to lay.
        if (offset < model::kParamSlots) {
            const std::int16_t row = model::OffsetRow(offset);
            const std::int16_t col = model::OffsetCol(offset);
            // This must run before the control takes the cell: something already there is recorded
            // by the mark one row below, and once overwritten it could no longer be told from an
            // empty cell.
            if (Grid().Cells(row, col) != model::kEmptyCell) Grid().Cells(row + 1, col) = model::kSharedMark;
            Grid().Cells(row, col) = model::kControlCell;
        }
    }

    // Input as the dialog reads it: the command list with these rows.
    ControlFormInput ListInput(const QString& offset, std::vector<ControlRowTexts> rows,
                               const QString& returnValue = QStringLiteral("0")) {
        ControlFormInput in;
        in.offset = offset;
        in.returnValue = returnValue;
        in.controlName = QStringLiteral("Control");
        // Missing rows become blank and surplus ones are cut: 8 rows for Talvek, 24 otherwise.
        // Choose the family before building the input.
        rows.resize(form.talvek ? 8 : 24);
        in.rows = std::move(rows);
        return in;
    }
    ControlFormInput BroadInput(const QString& name, const QString& value, const QString& time) {
        ControlFormInput in = ListInput(QString(), {});
        in.broadcast = true;
        in.broadName = name;
        in.broadValue = value;
        in.broadTime = time;
        return in;
    }

    // The device as it stands, for "nothing changed" checks.
    struct Snapshot {
        DeviceControl control;
        std::uint8_t useControl;
        GridBlock grid;
        std::u16string tag;
        std::int16_t prev;
    };
    // Filled in the order of the members, so change both together. The control and the grid are
    // copies, which later changes to the device do not reach.
    Snapshot Take() { return {Dev().Control, Dev().UseControl, Grid(), form.nodeTag, model::gPrevControlOffset}; }
    void ExpectUnchanged(const Snapshot& s) {
        EXPECT_TRUE(SameControl(Dev().Control, s.control));
        EXPECT_EQ(Dev().UseControl, s.useControl);
        // ASSERT leaves just this function at the first differing cell: the tag and offset checks
        // below are then skipped, but the calling test goes on.
        for (int i = 0; i < GridBlock::kRows * GridBlock::kCols; ++i)
            ASSERT_EQ(Grid().CellData[i], s.grid.CellData[i]) << "grid cell " << i;
        EXPECT_EQ(form.nodeTag, s.tag);
        EXPECT_EQ(model::gPrevControlOffset, s.prev);
    }
    static bool SameControl(const DeviceControl& a, const DeviceControl& b) {
        if (a.Offset != b.Offset || a.ReturnValue != b.ReturnValue || a.Count != b.Count ||
            a.ControlName != b.ControlName)
            return false;
        for (int i = 0; i < model::kControlSteps; ++i) {
            const auto& x = a.Steps[i];
            const auto& y = b.Steps[i];
            if (x.Value != y.Value || x.Time != y.Time || x.Name != y.Name || x.IconFile != y.IconFile) return false;
        }
        return true;
    }
};

} // namespace params::testing
