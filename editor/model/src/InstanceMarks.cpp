/*
 * Tells parameters of the same type in a device apart. CheckParRepeats counts the types and has
 * MarkParInstances number the ones present, in the type's 0x80 bit and InstanceMark with the
 * Talvek option on, in Instance otherwise. The Talvek marks are only ever set there, so
 * ClearParInstanceMarks must run before renumbering.
 */
#include "model/InstanceMarks.h"

#include <QString>

#include <array>

#include "model/Globals.h"
#include "model/MainFormPort.h"
#include "model/ParamTypes.h"
#include "qtkit/Prompt.h"

namespace model {

void ClearParInstanceMarks(std::int16_t device) {
    DeviceRecord& d = gDevices[device];
    int cleared = 0;
    // Stops once ParCount parameters have been cleared.
    for (int i = 0; i < kParamSlots && cleared < d.ParCount; ++i) {
        DeviceParam& p = d.Params[i];
        if (p.Type == kFreeType || p.InstanceMark == 255) continue;
        p.InstanceMark = 0;
        p.Type = TypeProper(p.Type);
        ++cleared;
    }
}

void CheckParRepeats(std::int16_t device) {
    const bool talvek = RequireMainForm().bTalvekOptionCreateType();
    // Counted in one walk: marking keeps every parameter's proper type, and
    // a type no parameter has has nothing to mark.
    std::array<int, kParamTypeCount> count{};
    for (const DeviceParam& p : std::as_const(gDevices)[device].Params) {
        if (p.Type != kFreeType && TypeProper(p.Type) < kParamTypeCount) ++count[TypeProper(p.Type)];
    }
    for (std::int16_t t = 0; t < kParamTypeCount; ++t) {
        if (count[t] == 0) continue;
        // The two marks can tell only four apart, so a fifth leaves the whole type unmarked.
        if (talvek && count[t] >= 5) {
            qtkit::MsgBox(QStringLiteral("Parameter Apears more then 4 times"), qtkit::vbOKOnly);
        } else {
            MarkParInstances(device, t);
        }
    }
}

void MarkParInstances(std::int16_t device, std::int16_t type) {
    const bool talvek = RequireMainForm().bTalvekOptionCreateType();
    DeviceRecord& d = gDevices[device];
    int k = 0;
    for (DeviceParam& p : d.Params) {
        if (p.Type == kFreeType || TypeProper(p.Type) != type) continue;
        ++k;
        if (talvek) {
            // The first keeps no mark, the second gets 0x80, the third InstanceMark 1 and the
            // fourth both.
            if (k == 2 || k == 4) p.Type |= 0x80;
            if (k == 3 || k == 4) p.InstanceMark = 1;
        } else {
            // Three of a type become 0, 1 and 2 in slot order.
            p.Instance = static_cast<std::uint8_t>(k - 1);
        }
    }
}

} // namespace model
