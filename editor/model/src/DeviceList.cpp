/*
 * Finds records in the shared device list, resizes that list and brings records to their blank
 * state. Loading relies on a template: gBlankDevice is filled once with padded texts and full-size
 * step arrays, then assigned over a list element. Elements added by resizing get only minimal step
 * lists instead, so they are not yet equal to the template.
 */
#include "model/DeviceList.h"

#include <utility>

#include "model/Globals.h"
#include "model/MainFormPort.h"
#include "runtime/Convert.h"
#include "runtime/Trap.h"

namespace model {

namespace {

SafeArray<ParamStep> OneStepList() { return SafeArray<ParamStep>(0, 0); }

} // namespace

// Matches the name exactly, so case and surrounding spaces count, unlike IsDeviceNameUsed. The
// first match wins; -1 means none.
std::int32_t FindDevIndexByName(std::u16string_view name) {
    const auto& devices = std::as_const(gDevices);
    const std::int32_t lb = devices.LBound();
    const std::int32_t ub = devices.UBound();
    const DeviceRecord* d = devices.ConstData();
    for (std::int32_t i = lb; i <= ub; ++i) {
        if (d[i - lb].Name.View() == name) return i;
    }
    return -1;
}

// Resets values within the step arrays the record already has, whatever their size. Each step
// becomes the full 8-bit range 0..255, and one step counts as used.
void InitHex(DeviceRecord& device) {
    rt::Trap(u"InitHex", [&] {
        device.Name = u"";
        device.Flags = 1;
        device.ExternPar = kFreeType;
        for (int slot = 0; slot < kParamSlots; ++slot) {
            DeviceParam& p = device.Params[slot];
            p.Flags = 24;
            p.Type = kFreeType;
            p.InstanceMark = 255;
            p.Steps.Count = 1;
            const std::int32_t ub = p.Steps.Items.UBound();
            for (std::int32_t j = 0; j <= ub; ++j) {
                ParamStep& s = p.Steps.Items[j];
                s.MaxLow = 255;
                s.MaxHigh = 0;
                s.MinLow = 0;
            }
        }
        device.Control.Offset = kNoOffset;
        device.Control.ReturnValue = 0;
        device.Control.Count = 1;
        device.Control.Steps[0].Time = 0;
        device.Control.Steps[0].Value = 0;
        for (int slot = 0; slot < kParamSlots; ++slot) {
            device.Offsets[slot].Fine = kNoOffset;
            device.Offsets[slot].Coarse = kNoOffset;
        }
    });
}

// Unlike InitHex, this replaces the slot's step array with a new one of a single element. The
// slot's Name and Wheels stay as they were.
void ClearPar(DeviceRecord& device, std::int16_t slot) {
    rt::Trap(u"ClearPar", [&] {
        DeviceParam& p = device.Params[slot];
        p.Flags = 24;
        p.Type = kFreeType;
        p.InstanceMark = 255;
        p.Steps.Count = 1;
        SafeArray<ParamStep> items = OneStepList();
        items[0].MaxLow = 255;
        p.Steps.Items = std::move(items);
        device.Offsets[slot].Fine = kNoOffset;
        device.Offsets[slot].Coarse = kNoOffset;
    });
}

void InitDeviceForLoadData() {
    rt::Trap(u"InitDeviceForLoadData", [] {
        const bool talvek = RequireMainForm().bTalvekOptionCreateType();
        // One shared text per capacity: every slot refers to the same characters.
        const Bstr stepName(std::u16string(talvek ? 6 : 24, u' '));
        const Bstr paramName(std::u16string(32, u' '));
        DeviceRecord& b = gBlankDevice;

        b.Comment = std::u16string(128, u' ');
        b.Name = std::u16string(13, u' ');
        b.ShortName = std::u16string(3, u' ');
        b.PicturePath = u"";
        b.Flags = 1;
        b.ExternPar = kFreeType;
        for (int slot = 0; slot < kParamSlots; ++slot) {
            DeviceParam& p = b.Params[slot];
            p.Name = paramName;
            p.Flags = 24;
            p.Type = kFreeType;
            p.InstanceMark = 255;
            p.Steps.Count = 1;
            // The argument is the upper bound, giving the 256 elements the loop below fills. The
            // data pointer is taken only after this, since resizing may move the array.
            p.Steps.Items.ReDimPreserve(255);
            ParamStep* steps = p.Steps.Items.Data();
            for (int j = 0; j < 256; ++j) {
                steps[j].Name = stepName;
                steps[j].MaxLow = 255;
                steps[j].MaxHigh = 0;
                steps[j].MinLow = 0;
            }
            // Zero would not do as a free mark, because wheel 0 is the intensity wheel.
            for (auto& w : p.Wheels.Slots) w.Wheel = kFreeWheel;
            b.Offsets[slot].Fine = kNoOffset;
            b.Offsets[slot].Coarse = kNoOffset;
        }
        b.Control.ControlName = paramName;
        b.Control.Offset = kNoOffset;
        b.Control.ReturnValue = 0;
        b.Control.Count = 1;
        b.Control.Steps[0].Time = 0;
        b.Control.Steps[0].Value = 0;
        const int named = talvek ? 8 : kControlSteps;
        for (int k = 0; k < named; ++k) b.Control.Steps[k].Name = stepName;
    });
}

// Needs InitDeviceForLoadData to have filled gBlankDevice first, and index to lie within the list.
void StoreLoadedDevice(std::int16_t index) { gDevices[index] = gBlankDevice; }

// Count 0 marks the slots as having no steps, though each array still holds one element.
void InitDeviceSteps(DeviceRecord& device) {
    for (auto& p : device.Params) {
        p.Steps.Count = 0;
        p.Steps.Items = OneStepList();
    }
}

void ResetDeviceList() {
    gDevices.ReDim(0, 0);
    InitDeviceSteps(gDevices[0]);
}

// n is the new upper bound, not a count: going from bound 2 to 5 initialises elements 3, 4 and 5,
// and shrinking initialises none.
void ResizeDeviceList(std::int16_t n) {
    const std::int16_t u = rt::ToI16(gDevices.UBound());
    // Formed in a wider type so that n = 32767 yields 32768 and fails the 16-bit conversion. This
    // and the test below come before the resize, so a refused n leaves the list untouched.
    const std::int16_t count = rt::ToI16(static_cast<long long>(n) + 1);
    if (count < 1) rt::Raise(rt::ErrSubscript);
    gDevices.ReDimPreserve(n);
    for (std::int32_t i = static_cast<std::int32_t>(u) + 1; i <= n; ++i) InitDeviceSteps(gDevices[i]);
}

} // namespace model
