#pragma once
// A device with parameters laid on the grid map as the configuration page lays
// them, selected in a fake main window: what the parameter dialog opens on.
#include <gtest/gtest.h>

#include <QString>
#include <sstream>
#include <string>
#include <vector>

#include "PropFormRules.h"
#include "RulesFixture.h"
#include "StepsModel.h"
#include "model/DeviceList.h"
#include "model/DevicePreparation.h"
#include "model/Globals.h"
#include "model/InstanceMarks.h"
#include "model/Stelvar.h"

namespace params::testing {

struct Step {
    int min = 0;
    int max = 0;
    bool discrete = false;
    bool stopper = false;
    std::u16string name = u"S";
    std::u16string icon{};
};

class PropTest : public model::testing::RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        form.nodeTag = u"0";
        model::gComboClickOn = true;
        Dev().Control.Offset = model::kNoOffset;
        Dev().Control.Count = 255;
    }

    void UseTalvek() { UseFamily(true); }

    // Places a parameter of the type on a 1-based offset; the dialog will open on it.
    int Add(int offset1, std::int16_t type = model::testing::kDimmer) {
        const int slot = Place(type, offset1);
        Par(slot).Bank = 1;
        return slot;
    }
    // What the configuration page does before it shows the dialog.
    void OpenOn(int slot) {
        model::gCurParamIndex = static_cast<std::int16_t>(slot);
        model::gParamBackup = Par(slot);
    }
    // Makes a slot 16-bit with its fine part on the 0-based offset.
    void MakeSixteen(int slot, int fine) {
        Par(slot).Flags |= 32;
        Off(slot).Fine = static_cast<std::uint8_t>(fine);
        Grid().Cells(model::OffsetRow(fine), model::OffsetCol(fine)) =
            static_cast<std::int16_t>(model::kFineCellBase + slot);
    }
    // Steps as bytes: 8-bit values in the low bytes, 16-bit values as 256 x high + low.
    void SetSteps(int slot, const std::vector<Step>& steps, bool sixteenBit = false) {
        model::ParamStepList& list = Par(slot).Steps;
        list.Count = static_cast<std::int32_t>(steps.size());
        list.Items.ReDim(0, static_cast<std::int32_t>(steps.size()) - 1);
        for (std::size_t k = 0; k < steps.size(); ++k) {
            model::ParamStep& s = list.Items[static_cast<std::int64_t>(k)];
            const Step& in = steps[k];
            s.MinLow = static_cast<std::uint8_t>(sixteenBit ? in.min % 256 : in.min);
            s.MinHigh = static_cast<std::uint8_t>(sixteenBit ? in.min / 256 : 0);
            s.MaxLow = static_cast<std::uint8_t>(sixteenBit ? in.max % 256 : in.max);
            s.MaxHigh = static_cast<std::uint8_t>(sixteenBit ? in.max / 256 : 0);
            s.Flags = (in.discrete ? 1 : 0) | (in.stopper ? 2 : 0);
            s.Mode = in.discrete ? 2 : 1;
            s.Name = in.name;
            s.IconFile = in.icon;
        }
        // A stopper shows as one when the next step is marked as after it.
        for (std::size_t k = 1; k < steps.size(); ++k)
            if (steps[k - 1].stopper) list.Items[static_cast<std::int64_t>(k)].Flags |= 4;
    }

    // The dialog's fields as they are when it opens.
    static ApplyInput InputOf(const PropFormView& v) {
        ApplyInput in;
        in.home = v.home;
        in.backHome = v.backHome;
        in.decimal = true;
        in.resolutionIndex = v.resolutionIndex;
        in.fine = v.fine;
        in.typeName = v.typeName;
        in.libType = v.libType;
        in.bank = v.bankIndex;
        in.name = v.parName;
        in.profileIndex = v.profileIndex;
        in.invert = v.invert;
        in.excluded = v.excluded;
        in.tracking = v.tracking;
        in.priorityIndex = v.priorityIndex;
        return in;
    }
    // The steps table as the dialog fills it for the resolution of the input.
    StepsModel StepsOf(const PropFormRules& rules, int resolutionIndex) const {
        StepsModel m(rules.Talvek());
        m.Load(rules.Param().Steps, resolutionIndex == 1);
        return m;
    }

    // Saves the current device as the plain save command does and loads it
    // into a fresh record as the first click on its node does; the loaded
    // device becomes the selected one. Returns its index. Needs gDirPath.
    std::int16_t SaveAndLoadAgain() {
        const std::u16string name = Dev().Name.Str();
        model::CheckParRepeats(dev);
        model::PrepareDeviceForWriteData(dev);
        model::gWriteDevices[0] = model::gDevices[dev];
        const std::u16string target = model::gDirPath + u"/" + name;
        const std::uint8_t family = form.talvek ? 0 : 1;
        EXPECT_EQ(model::WriteDevice(static_cast<std::int32_t>(target.size()), target, model::gDirPath, family,
                                     model::gWriteDevices),
                  0);
        model::ClearParInstanceMarks(dev);
        const std::int16_t back = static_cast<std::int16_t>(model::gDevices.UBound() + 1);
        model::ResizeDeviceList(back);
        model::gGridBlocks.ReDimPreserve(back);
        model::gWheelCells.ReDimPreserve(back);
        model::InitDeviceForLoadData();
        model::StoreLoadedDevice(back);
        Dev().Name = u"Before the restart"; // names stay unique
        EXPECT_EQ(model::LoadSingleDevice(model::gDirPath, model::gWorkDirPath, name, family, model::gDevices, back),
                  0);
        model::PrepareDeviceAfterLoadData(back);
        model::ClearParInstanceMarks(back);
        model::GridReset(back);
        model::BuildMyGrid(back);
        Select(back);
        dev = back;
        return back;
    }
    // The slot of the first parameter of a type, -1 when there is none.
    int SlotOfType(std::uint8_t type) {
        for (int i = 0; i < model::kParamSlots; ++i)
            if (Par(i).Type == type) return i;
        return -1;
    }

    // Everything of the slot and the map that Apply may write, as one text.
    std::string State(int slot) {
        const model::DeviceParam& p = Par(slot);
        std::ostringstream os;
        os << "type " << int(p.Type) << " home " << int(p.HomeHigh) << "/" << int(p.HomeLow) << " flags " << p.Flags
           << " bank " << p.Bank << " profile " << int(p.Profile) << " coarse " << int(Off(slot).Coarse) << " fine "
           << int(Off(slot).Fine) << " steps " << p.Steps.Count << " :";
        for (std::int32_t k = 0; k < p.Steps.Count; ++k) {
            const model::ParamStep& s = p.Steps.Items[k];
            os << " " << int(s.MinHigh) << "." << int(s.MinLow) << "-" << int(s.MaxHigh) << "." << int(s.MaxLow) << "/"
               << s.Flags << "/" << int(s.Mode);
        }
        os << " map";
        for (const std::int16_t cell : Grid().CellData) os << " " << cell;
        return os.str();
    }
};

} // namespace params::testing
