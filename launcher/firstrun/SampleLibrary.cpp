/*
 * Builds sample devices from a constant table and writes each to its own file in a library folder.
 * The table holds the ids for both console families; the orvalis flag picks the id, the parameter
 * banks and the file format. Each entry becomes a device record whose parameters are filled slot
 * by slot from the model's global type tables plus the entry's own overrides, and the record goes
 * to Stelvar in a one-element array. The global tables must be initialised before the first record
 * is built.
 */
#include "SampleLibrary.h"

#include <string>
#include <vector>

#include "model/DeviceList.h"
#include "model/Globals.h"
#include "model/ParamTypes.h"
#include "runtime/Text.h"
#include "stelvar/Stelvar.h"

namespace firstrun {
namespace {
using namespace model;

// Parameter types used here.
constexpr std::uint8_t kDimmer = 0, kPan = 1, kTilt = 2, kMovSpd = 4, kRed = 9, kGreen = 10, kBlue = 11,
                       kColorWheel = 14, kGoboWheel = 18, kShutter = 47, kStrobe = 48, kUserDef = 52;
constexpr std::int32_t k16Bit = 32;       // DeviceParam.Flags
constexpr std::int32_t kDiscreteStep = 1; // ParamStep.Flags

// Bounds are inclusive, and each sample list runs without gaps from 1 to 255: 1 to 15, then 16 to
// 31, and so on.
struct StepDef {
    const char16_t* name; // at most six letters: the Talvek limit
    std::uint8_t min, max;
    bool discrete;
};

struct ParamDef {
    std::uint8_t type;
    const char16_t* name; // empty: the type's name
    int offset;           // 1-based
    bool sixteenBit;      // the fine part on the next offset
    std::vector<StepDef> steps;
};

struct DeviceDef {
    const char16_t* name;
    const char16_t* shortName;
    std::int32_t talvekId, orvalisId;
    std::uint8_t familyId; // in the installation's family list
    bool movingHead;
    const char16_t* comment;
    std::vector<ParamDef> params;
};

// A 16-bit parameter takes two offsets: pan at 1 also uses 2 and tilt at 3 also uses 4, so the
// colour wheel starts at 5. New entries must leave the same room.
const std::vector<DeviceDef>& Samples() {
    static const std::vector<DeviceDef> devices{
        {u"Spot 300",
         u"SP",
         101,
         201,
         1,
         true,
         u"Sample moving head: 16-bit pan and tilt, colour and gobo wheels.",
         {
             {kPan, u"", 1, true, {}},
             {kTilt, u"", 3, true, {}},
             {kColorWheel,
              u"",
              5,
              false,
              {{u"Open", 1, 15, true},
               {u"Red", 16, 31, true},
               {u"Blue", 32, 47, true},
               {u"Green", 48, 63, true},
               {u"Yellow", 64, 79, true},
               {u"Amber", 80, 95, true},
               {u"Spin", 96, 255, false}}},
             {kGoboWheel,
              u"",
              6,
              false,
              {{u"Open", 1, 15, true},
               {u"Gobo 1", 16, 31, true},
               {u"Gobo 2", 32, 47, true},
               {u"Gobo 3", 48, 63, true},
               {u"Gobo 4", 64, 79, true},
               {u"Gobo 5", 80, 95, true},
               {u"Shake", 96, 255, false}}},
             {kShutter,
              u"",
              7,
              false,
              {{u"Closed", 1, 31, true}, {u"Open", 32, 63, true}, {u"Strobe", 64, 255, false}}},
             {kDimmer, u"", 8, false, {}},
             {kMovSpd, u"", 9, false, {}},
         }},
        {u"Par RGBW",
         u"PR",
         102,
         202,
         2,
         false,
         u"Sample LED fixture: red, green, blue and white.",
         {
             {kDimmer, u"", 1, false, {}},
             {kRed, u"", 2, false, {}},
             {kGreen, u"", 3, false, {}},
             {kBlue, u"", 4, false, {}},
             {kUserDef, u"White", 5, false, {}},
             {kStrobe, u"", 6, false, {{u"Off", 1, 9, true}, {u"Slow", 10, 127, false}, {u"Fast", 128, 255, false}}},
         }},
        {u"Dimmer 1ch", u"DM", 103, 203, 3, false, u"Sample dimmer channel.", {{kDimmer, u"", 1, false, {}}}},
    };
    return devices;
}

void FillParam(DeviceRecord& device, int slot, const ParamDef& def, bool orvalis) {
    // Starts as a copy of the type's defaults; whatever the definition leaves open keeps them.
    DeviceParam p = gParamTypes[def.type];
    p.Name = def.name[0] ? std::u16string(def.name) : gParamTypeNames[def.type];
    if (orvalis) p.Bank = gParamTypeBanks[def.type];
    if (def.sixteenBit) {
        // The home value and the single step span the 16-bit range.
        p.Flags |= k16Bit;
        // The home value moves to the high byte, so it must be copied before the low byte is
        // cleared: a home of 127 becomes high 127 and low 0, or 127 * 256 = 32512.
        p.HomeHigh = p.HomeLow;
        p.HomeLow = 0;
        // Writable access un-shares the array first, so the step in the global table keeps its own
        // maximum. The type must bring at least one step, or the index is out of bounds.
        p.Steps.Items[0].MaxHigh = 255;
    }
    // Listed steps replace the type's own; with an empty list those stay.
    if (!def.steps.empty()) {
        const auto n = static_cast<std::int32_t>(def.steps.size());
        SafeArray<ParamStep> items(0, n - 1);
        for (std::int32_t i = 0; i < n; ++i) {
            const StepDef& s = def.steps[static_cast<std::size_t>(i)];
            ParamStep& step = items[i];
            step.MinLow = s.min;
            step.MaxLow = s.max;
            step.Flags = s.discrete ? kDiscreteStep : 0;
            // On the colour wheel, "Open" gets flag 1 and mode 2, while "Spin" gets flag 0 and
            // mode 1.
            step.Mode = s.discrete ? 2 : 1;
            step.Name = std::u16string(s.name);
        }
        p.Steps.Count = n;
        p.Steps.Items = std::move(items);
    }
    p.Wheels.Count = 0;
    for (auto& w : p.Wheels.Slots) w.Wheel = kFreeWheel;
    device.Params[slot] = std::move(p);
    // Stored offsets count from 0: pan at 1 gives coarse 0 and fine 1, the dimmer at 8 gives
    // coarse 7 and no fine part.
    device.Offsets[slot].Coarse = static_cast<std::uint8_t>(def.offset - 1);
    device.Offsets[slot].Fine = def.sixteenBit ? static_cast<std::uint8_t>(def.offset) : kNoOffset;
}

DeviceRecord MakeDevice(const DeviceDef& def, bool orvalis) {
    DeviceRecord d;
    InitDeviceSteps(d);
    InitHex(d);
    d.Id = orvalis ? def.orvalisId : def.talvekId;
    // Talvek shows no manufacturer, but its file keeps one: a device saved
    // from it as Orvalis is filed under its family.
    d.FamilyId = def.familyId;
    d.Flags = def.movingHead ? kMovingHeadFlag : 0;
    d.PanSpan = def.movingHead ? 540 : 0;
    d.TiltSpan = def.movingHead ? 270 : 0;
    d.Name = std::u16string(def.name);
    d.ShortName = std::u16string(def.shortName);
    d.Comment = std::u16string(def.comment);
    int slot = 0;
    // Slots fill from 0 in table order, so after the loop slot is also the parameter count.
    for (const ParamDef& p : def.params) FillParam(d, slot++, p, orvalis);
    d.ParCount = static_cast<std::uint8_t>(slot);
    d.ParCountCopy = d.ParCount;
    return d;
}

} // namespace

int WriteSampleLibrary(const QString& folder, bool orvalis, QStringList& problems) {
    InitParamTypeNames();
    InitParamTypes();
    int written = 0;
    for (const DeviceDef& def : Samples()) {
        SafeArray<DeviceRecord> devices(0, 0);
        devices[0] = MakeDevice(def, orvalis);
        const std::u16string target = folder.toStdU16String() + u"/" + def.name;
        std::string path = rt::ToCodePage(target);
        const std::int32_t result = ::WriteDevice(static_cast<std::int32_t>(path.size()), path.data(), nullptr,
                                                  orvalis ? STELVAR_ORVALIS : STELVAR_TALVEK, devices.RefSlot());
        // A failed device is recorded and the loop goes on, so the remaining ones are still tried.
        if (result == STELVAR_OK)
            ++written;
        else
            problems << QStringLiteral("%1: Stelvar result %2").arg(QString::fromStdU16String(def.name)).arg(result);
    }
    return written;
}

} // namespace firstrun
