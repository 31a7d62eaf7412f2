/*
 * Lookups and plausibility tests on the shared device records, plus the step that tags the
 * selected tree node as changed. Records are read through const access and left unaltered. Where
 * the answer depends on the screen, such as the resolution chosen or the node selected, it is
 * fetched through the form ports at the time of the call.
 */
#include "model/DeviceChecks.h"

#include <utility>

#include "model/DialogPort.h"
#include "model/Globals.h"
#include "model/MainFormPort.h"
#include "runtime/Convert.h"
#include "runtime/RuntimeError.h"
#include "runtime/Text.h"

namespace model {

bool IsDeviceNameUsed(std::u16string_view name) {
    if (gNoDevices != 0) return false;
    const std::u16string wanted = rt::UCase(rt::Trim(name));
    const auto& devices = std::as_const(gDevices);
    const std::int32_t lb = devices.LBound();
    const std::int32_t ub = devices.UBound();
    const DeviceRecord* d = devices.ConstData();
    for (std::int32_t i = lb; i <= ub; ++i) {
        if (rt::UCase(rt::Trim(d[i - lb].Name.View())) == wanted) return true;
    }
    return false;
}

std::uint8_t GetParTypeByName(std::u16string_view name) {
    for (int t = 0; t < kParamTypeCount; ++t) {
        if (gParamTypeNames[t] == name) return static_cast<std::uint8_t>(t);
    }
    return kFreeType;
}

std::int16_t CheckStepsOrder(std::int16_t deviceIndex, std::int16_t slot) {
    const DeviceParam& p = std::as_const(gDevices)[deviceIndex].Params[slot];
    return CheckStepsOrder(p.Steps, RequirePropForm().ParamResolutionListIndex() != 0);
}

// Compares each step's end with the next one's start and returns the zero-based index of the first
// step that the next one touches or overlaps, or -1. An 8-bit step ending at 127 needs a successor
// starting at 128 or later; in 16 bits, MaxHigh 1 and MaxLow 255 make 511, so 512 is the lowest
// start accepted. Gaps pass.
std::int16_t CheckStepsOrder(const ParamStepList& steps, bool sixteenBit) {
    const std::int32_t count = steps.Count;
    if (count < 2) return -1;
    const auto& items = steps.Items;
    for (std::int32_t k = 0; k <= count - 2; ++k) {
        const ParamStep& step = items[k];
        const ParamStep& next = items[k + 1];
        const int end = sixteenBit ? 256 * step.MaxHigh + step.MaxLow : step.MaxLow;
        const int start = sixteenBit ? 256 * next.MinHigh + next.MinLow : next.MinLow;
        if (start <= end) return rt::ToI16(k);
    }
    return -1;
}

void MarkDeviceModified(std::int16_t /*deviceIndex*/) {
    MainFormPort& form = RequireMainForm();
    if (!form.HasSelectedNode()) rt::Raise(rt::ErrObjectNotSet);
    // A node tagged "New" keeps that tag, so a change does not erase the mark.
    if (form.SelectedNodeTag() != u"New") form.SetSelectedNodeTag(u"1");
}

std::int32_t EmptyStringFunc(std::u16string_view /*text*/) { return 0; }

} // namespace model
