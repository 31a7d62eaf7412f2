#include "model/FamilyConversion.h"

#include "model/Globals.h"
#include "model/MainFormPort.h"
#include "model/NameText.h"
#include "model/ParamTypes.h"
#include "model/WheelRules.h"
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

void ToTalvek(DeviceParam& p, std::uint8_t t) {
    if (p.Profile == 1) {
        p.Flags |= 1;
    } else {
        p.Flags &= ~1;
    }
    const std::uint8_t bank = ConvertBankType(false, t);
    p.Bank = bank;
    p.LibType = bank;
    if (p.Instance == 1 || p.Instance > 2) p.Type = rt::ToU8(p.Type + 128);
    if (p.Instance >= 2) p.InstanceMark = 1;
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

} // namespace

std::uint8_t ConvertBankType(bool toOrvalis, std::uint8_t type) {
    std::uint8_t bank = 0;
    rt::Trap(u"ConvertBankType",
             [&] { bank = toOrvalis ? rt::ToU8(gParamTypeBanks[type]) : rt::ToU8(gParamTypes[type].Bank); });
    return bank;
}

void UpdateOtherFileType(std::int16_t index) {
    rt::Trap(u"UpdateOtherFileType", [&] {
        const bool talvek = RequireMainForm().bTalvekOptionCreateType();
        // Every used slot: while a device is edited a used slot can lie at or
        // above ParCount, and a free one below it.
        for (DeviceParam& p : gDevices[index].Params) {
            if (p.Type == kFreeType) continue;
            const std::uint8_t t = TypeProper(p.Type);
            if (talvek) {
                ToOrvalis(p, t);
            } else {
                ToTalvek(p, t);
            }
        }
        if (talvek) MakeSureAllSpecialWHeelPAramsAsAsgnment(index, true);
    });
}

} // namespace model
