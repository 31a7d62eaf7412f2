#include "model/DevicePreparation.h"

#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "FileOps.h"
#include "model/DeviceFolder.h"
#include "model/DeviceList.h"
#include "model/DevicePictures.h"
#include "model/FileExists.h"
#include "model/Globals.h"
#include "model/MainFormPort.h"
#include "model/NameText.h"
#include "model/ParamTypes.h"
#include "model/StepIcons.h"
#include "runtime/Convert.h"
#include "runtime/RuntimeError.h"
#include "runtime/Text.h"
#include "runtime/Trap.h"

namespace model {

namespace {

void Cut(Bstr& text) {
    const std::u16string_view v = text.View();
    const std::int16_t p = FindNonKeyboardText(v);
    if (p > 0) text = v.substr(0, static_cast<std::size_t>(p) - 1);
}

// Every text the preparation fills shares one blank: a device has over a
// hundred free slots, and a blank of its own in each was a text more per slot
// to keep and to fetch from memory on every later pass.
void BlankIfEmpty(Bstr& text) {
    static const Bstr blank(u" ");
    if (text.IsEmpty()) text = blank;
}

// The device folder where it is only looked into (the icons after a load, a
// removed Talvek picture): a name or base that cannot give a folder holds
// nothing.
std::u16string FolderForLookup(std::u16string_view name) {
    try {
        return GetDeviceFolder(name);
    } catch (const rt::RuntimeError&) {
        return {};
    }
}

void AddCount(std::uint8_t& count) { count = rt::ToU8(count + 1); }

// Where a step's icon goes in this write.
struct IconStep {
    Bstr* iconFile;
    std::int16_t icon;
    std::int16_t step;
    std::size_t ticket;
};

void PlanIcon(StepIconWrite& write, std::vector<IconStep>& copies, Bstr& iconFile, std::int16_t icon,
              std::int16_t step) {
    const std::u16string_view file = iconFile.View();
    if (IsChosenIconPath(file)) {
        copies.push_back({&iconFile, icon, step, write.Copy(file, icon, step)});
    } else if (file.empty()) {
        write.Delete(icon, step);
    }
}

} // namespace

void PrepareDeviceAfterLoadData(std::int16_t index) {
    rt::Trap(u"PrepareDeviceAfterLoadData", [&] {
        const bool talvek = RequireMainForm().bTalvekOptionCreateType();
        DeviceRecord& d = gDevices[index];
        const std::u16string folder = talvek ? std::u16string() : FolderForLookup(d.Name.View());
        const StepIconFolder icons(folder);

        if (d.PanSpan < 0 || d.TiltSpan < 0) {
            const bool movingHead = (d.Flags & kMovingHeadFlag) != 0;
            d.PanSpan = movingHead ? 540 : 150;
            d.TiltSpan = movingHead ? 270 : 110;
        }
        Cut(d.Comment);
        Cut(d.Name);
        Cut(d.ShortName);

        for (int i = 0; i < d.ParCount; ++i) {
            DeviceParam& p = d.Params[i];
            Cut(p.Name);
            p.Name = rt::Trim(p.Name.View());
            const std::uint8_t type = TypeProper(p.Type);
            if (!talvek) {
                WheelGrid& wheels = gWheelCells[index];
                if (type == 0) AddCount(wheels.IntensityCount);
                if (type == 1) AddCount(wheels.PanCount);
                if (type == 2) AddCount(wheels.TiltCount);
            }
            const std::int32_t count = p.Steps.Count;
            if (count <= 0) continue;
            const std::int16_t icon = talvek ? 0 : StepIconNumber(type, p.Instance);
            ParamStep* steps = p.Steps.Items.Data();
            // A count beyond the list fails on the first missing step, after
            // the steps there are have been prepared.
            const std::int32_t there = static_cast<std::int32_t>(p.Steps.Items.Count());
            for (std::int32_t k = 0; k < count; ++k) {
                if (k >= there) rt::Raise(rt::ErrSubscript);
                Cut(steps[k].Name);
                if (!talvek) steps[k].IconFile = icons.Find(icon, rt::ToI16(k + 1));
            }
        }
        for (int i = 0; i < d.ParCount; ++i) {
            ParamStepList& steps = d.Params[i].Steps;
            steps.Items.ReDimPreserve(steps.Count > 0 ? steps.Count - 1 : 0);
        }
        for (int i = d.ParCount; i < kParamSlots; ++i) ClearPar(d, static_cast<std::int16_t>(i));

        Cut(d.Control.ControlName);
        const int controlSteps = talvek ? 8 : kControlSteps;
        for (int k = 0; k < controlSteps; ++k) {
            ControlStep& s = d.Control.Steps[k];
            Cut(s.Name);
            if (!talvek) s.IconFile = icons.Find(kControlIconNumber, static_cast<std::int16_t>(k + 1));
        }
    });
}

void PrepareDeviceForWriteData(std::int16_t index, bool filesInPlace) {
    rt::Trap(u"PrepareDeviceForWriteData", [&] {
        MainFormPort& form = RequireMainForm();
        const bool talvek = form.bTalvekOptionCreateType();
        DeviceRecord& d = gDevices[index];
        BlankIfEmpty(d.Comment);
        BlankIfEmpty(d.Name);
        BlankIfEmpty(d.ShortName);

        // Talvek keeps only the picture there, so its folder is formed (and
        // made) only when a picture is to be stored or removed.
        std::optional<std::u16string> folder;
        auto makeFolder = [&] {
            if (!folder) folder = GetDeviceFolder(d.Name.View());
            if (FileExists(*folder)) return;
            std::error_code ec;
            std::filesystem::create_directory(fileops::ToPath(*folder), ec);
            if (ec) fileops::RaiseFor(ec);
        };
        if (!talvek && filesInPlace) makeFolder();

        // Elsewhere the picture choices wait for the write of the file that
        // refers to the device folder.
        if (filesInPlace && !d.PicturePath.IsEmpty()) {
            // A Talvek folder exists for its picture alone: one that cannot be
            // made fails the picture, and the rest of the preparation goes on.
            // Once copied it is the device's picture: later writes have nothing to copy.
            if ((!talvek || rt::Trap(u"CopyDevPicPath", makeFolder)) && CopyDevPicPath(*folder, d.PicturePath.View()))
                d.PicturePath = u"";
        } else if (filesInPlace && form.GetDelDevPic(index)) {
            const std::u16string where = folder ? *folder : FolderForLookup(d.Name.View());
            if (!where.empty() && FileExists(where)) DeleteDevPic(where);
            form.SetDelDevPic(index, false);
        }

        std::optional<StepIconWrite> icons;
        std::vector<IconStep> copies;
        if (!talvek && filesInPlace) icons.emplace(*folder);
        for (DeviceParam& p : d.Params) {
            BlankIfEmpty(p.Name);
            const std::span<ParamStep> steps =
                p.Steps.Items.IsAllocated() ? p.Steps.Items.Elements() : std::span<ParamStep>();
            if (steps.empty()) continue;
            const std::int16_t icon = talvek ? 0 : StepIconNumber(p.Type, p.Instance);
            for (std::size_t k = 0; k < steps.size(); ++k) {
                BlankIfEmpty(steps[k].Name);
                // A free slot has no icon number of its own: nothing of it is on disk.
                if (icons && p.Type != kFreeType)
                    PlanIcon(*icons, copies, steps[k].IconFile, icon, rt::ToI16(static_cast<long long>(k) + 1));
            }
        }
        if (TrimToLetters(d.Control.ControlName.View()).empty()) d.Control.ControlName = u"Control";
        const int controlSteps = talvek ? 8 : kControlSteps;
        for (int k = 0; k < controlSteps; ++k) {
            ControlStep& s = d.Control.Steps[k];
            BlankIfEmpty(s.Name);
            if (icons) PlanIcon(*icons, copies, s.IconFile, kControlIconNumber, static_cast<std::int16_t>(k + 1));
        }
        if (!icons) return;
        icons->Run();
        for (const IconStep& c : copies) {
            if (!icons->Target(c.ticket).empty()) *c.iconFile = GetStepIconName(*folder, c.icon, c.step);
        }
    });
}

} // namespace model
