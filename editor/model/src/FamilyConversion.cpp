#include "model/FamilyConversion.h"

#include <QString>
#include <array>
#include <set>
#include <tuple>
#include <vector>

#include "model/Globals.h"
#include "model/GridRules.h"
#include "model/MainFormPort.h"
#include "model/Messages.h"
#include "model/NameText.h"
#include "model/ParamTypes.h"
#include "model/WheelRules.h"
#include "qtkit/Prompt.h"
#include "runtime/Convert.h"
#include "runtime/Text.h"
#include "runtime/Trap.h"

namespace model {

namespace {

constexpr std::int32_t kDiscreteStep = 1;
constexpr std::uint8_t kModeSingle = 0;
constexpr std::uint8_t kModeRange = 1;
constexpr std::uint8_t kModeDiscrete = 2;

void ToOrvalis(DeviceParam& p, std::uint8_t t) {
    if (TrimToLetters(p.Name.View()).empty() && t < kParamTypeCount) p.Name = TrimToLetters(gParamTypeNames[t]);
    p.Profile = (p.Flags & 1) ? 1 : 0;
    const bool second = (p.Type & 0x80) != 0;
    const int n = p.InstanceMark == 0 ? (second ? 2 : 1) : (second ? 4 : 3);
    p.Bank = ConvertBankType(true, t);
    p.Instance = static_cast<std::uint8_t>(n - 1);
    if (n > 1) p.Name = p.Name.Str() + u" " + rt::CStr(n);
    const std::int32_t count = p.Steps.Count;
    if (count == 1) {
        p.Steps.Items[0].Mode = kModeSingle;
    } else if (count > 1) {
        for (std::int32_t k = 0; k < count; ++k) {
            ParamStep& s = p.Steps.Items[k];
            s.Mode = (s.Flags & kDiscreteStep) ? kModeDiscrete : kModeRange;
        }
    }
}

// Talvek tells repeated parameters apart by two marks, so it has numbers for
// four of a type; with five or more none of that type is marked.
void ToTalvek(DeviceParam& p, std::uint8_t t, bool marked) {
    if (p.Profile == 1) {
        p.Flags |= 1;
    } else {
        p.Flags &= ~1;
    }
    const std::uint8_t bank = ConvertBankType(false, t);
    p.Bank = bank;
    // The type's own library type, as a parameter made in Talvek has it.
    p.LibType = gParamTypes[t].LibType;
    if (marked) {
        if (p.Instance == 1 || p.Instance > 2) p.Type = rt::ToU8(p.Type + 128);
        if (p.Instance >= 2) p.InstanceMark = 1;
    } else {
        p.InstanceMark = 0;
    }
    for (std::int32_t k = 0; k < p.Steps.Count; ++k) {
        ParamStep& s = p.Steps.Items[k];
        if (s.Mode == kModeDiscrete) {
            s.Flags |= kDiscreteStep;
        } else {
            s.Mode &= static_cast<std::uint8_t>(~1u);
        }
        if (s.Name.Len() > 6) s.Name = rt::Left(s.Name.View(), 6);
    }
}

// Toward Orvalis a parameter changes bank: its console-wheel assignments
// follow it there. One that would land on a cell already taken in the new
// bank is dropped, and a parameter left without any gets the automatic
// assignment afterwards. The special wheels lie in every bank and stay.
void MoveWheelsToNewBanks(DeviceRecord& d) {
    std::set<std::tuple<int, int, int>> taken;
    for (DeviceParam& p : d.Params) {
        if (p.Type == kFreeType) continue;
        std::uint8_t kept = 0;
        for (int k = 0; k < p.Wheels.Count && k < kWheelSlots; ++k) {
            WheelAssignSlot a = p.Wheels.Slots[k];
            if (a.Wheel == kFreeWheel) continue;
            const bool console = a.Wheel != kIntensityWheel && a.Wheel != kTrackballPan && a.Wheel != kTrackballTilt;
            if (console) {
                a.Bank = static_cast<std::uint8_t>(p.Bank);
                if (!taken.insert({a.Bank, a.Layer, a.Wheel}).second) continue;
            }
            p.Wheels.Slots[kept++] = a;
        }
        for (int k = kept; k < kWheelSlots; ++k) p.Wheels.Slots[k].Wheel = kFreeWheel;
        p.Wheels.Count = kept;
    }
}

// The lowest 1-based offset above limit that the device uses (coarse or
// fine offset of a parameter, the control channel's offset); 0 when none.
int FirstOffsetBeyond(const DeviceRecord& d, int limit) {
    int first = 0;
    auto look = [&](std::uint8_t offset) {
        if (offset >= kAllOffsets || offset < limit) return;
        if (first == 0 || offset + 1 < first) first = offset + 1;
    };
    for (int i = 0; i < kParamSlots; ++i) {
        if (d.Params[i].Type == kFreeType || i == d.ExternPar) continue;
        look(d.Offsets[i].Coarse);
        look(d.Offsets[i].Fine);
    }
    look(d.Control.Offset);
    return first;
}

// One message for the device, naming every parameter left without a wheel.
void ReportUnplaced(const DeviceRecord& d, const std::vector<std::int16_t>& unplaced) {
    if (unplaced.empty()) return;
    std::u16string names;
    for (const std::int16_t slot : unplaced) {
        if (!names.empty()) names += u", ";
        names += TrimAtNull(d.Params[slot].Name.View());
    }
    ShowError((u"Can't assign parameter to wheel \r\n" + TrimAtNull(d.Name.View()) + u": " + names).c_str());
}

} // namespace

std::uint8_t ConvertBankType(bool toOrvalis, std::uint8_t type) {
    std::uint8_t bank = 0;
    rt::Trap(u"ConvertBankType",
             [&] { bank = toOrvalis ? rt::ToU8(gParamTypeBanks[type]) : rt::ToU8(gParamTypes[type].Bank); });
    return bank;
}

bool UpdateOtherFileType(std::int16_t index) {
    bool refused = false;
    const bool done = rt::Trap(u"UpdateOtherFileType", [&] {
        const bool talvek = RequireMainForm().bTalvekOptionCreateType();
        DeviceRecord& d = gDevices[index];
        if (!talvek) {
            // A Talvek grid shows 48 offsets: a device that uses more cannot be one.
            const int beyond = FirstOffsetBeyond(d, FamilyOffsetCount(true));
            if (beyond > 0) {
                ShowError((u"Can't save the device as Talvek: offset " + rt::CStr(beyond) + u" is beyond its " +
                           rt::CStr(FamilyOffsetCount(true)) + u" offsets.")
                              .c_str());
                refused = true;
                return;
            }
        }
        std::array<int, kParamTypeCount> perType{};
        for (const DeviceParam& p : d.Params) {
            if (p.Type != kFreeType && TypeProper(p.Type) < kParamTypeCount) ++perType[TypeProper(p.Type)];
        }
        if (!talvek) {
            for (int t = 0; t < kParamTypeCount; ++t) {
                if (perType[t] >= 5)
                    qtkit::MsgBox(QStringLiteral("Parameter Apears more then 4 times"), qtkit::vbOKOnly);
            }
        }
        // Every used slot: while a device is edited a used slot can lie at or
        // above ParCount, and a free one below it.
        for (DeviceParam& p : d.Params) {
            if (p.Type == kFreeType) continue;
            const std::uint8_t t = TypeProper(p.Type);
            if (talvek) {
                ToOrvalis(p, t);
            } else {
                ToTalvek(p, t, t >= kParamTypeCount || perType[t] < 5);
            }
        }
        if (talvek) {
            // The wheels are Orvalis's now: its console has more of them.
            constexpr int wheels = FamilyWheelCount(false);
            MoveWheelsToNewBanks(d);
            WheelGrid& grid = gWheelCells[index];
            for (WheelCell& c : grid.CellData) c = WheelCell{};
            BuildWheelGridFor(index, wheels);
            ReportUnplaced(d, AssignMissingWheelsFor(index, wheels));
        }
    });
    return done && !refused;
}

} // namespace model
