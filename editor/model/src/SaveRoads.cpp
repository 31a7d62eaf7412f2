#include "model/SaveRoads.h"

#include <algorithm>
#include <optional>

#include "model/DevicePreparation.h"
#include "model/FamilyConversion.h"
#include "model/Globals.h"
#include "model/IconRenumbering.h"
#include "model/MainFormPort.h"
#include "model/Paths.h"
#include "model/Stelvar.h"
#include "model/StepIcons.h"
#include "runtime/Convert.h"
#include "runtime/Text.h"

namespace model {

namespace {

// Gives gDevices(index) and gWheelCells(index) back their state of the
// moment it was made, unless the write was converted and the copy taken.
class ConversionGuard {
public:
    explicit ConversionGuard(std::int16_t index) : index_(index) {
        gWriteDevices[1] = gDevices[index];
        wheels_ = gWheelCells[index];
        // The original record itself is kept aside, so the restored one is
        // the same record, references and all.
        original_ = gDevices[index];
        std::swap(original_, gDevices[index]);
    }
    ~ConversionGuard() {
        std::swap(original_, gDevices[index_]);
        gWheelCells[index_] = wheels_;
        if (prepared_) KeepPlacedFiles(gDevices[index_], std::as_const(gWriteDevices)[0]);
    }
    // The preparation has run on the converted copy: the files it placed in
    // the device folder (picture, step icons) are the device's own now.
    void Prepared() { prepared_ = true; }
    ConversionGuard(const ConversionGuard&) = delete;
    ConversionGuard& operator=(const ConversionGuard&) = delete;

private:
    static void KeepPlacedFiles(DeviceRecord& original, const DeviceRecord& written) noexcept {
        if (written.PicturePath.IsEmpty()) original.PicturePath = u"";
        for (int i = 0; i < kParamSlots; ++i) {
            ParamStepList& mine = original.Params[i].Steps;
            const ParamStepList& theirs = written.Params[i].Steps;
            if (!mine.Items.IsAllocated() || !theirs.Items.IsAllocated()) continue;
            const std::int32_t ub = std::min(mine.Items.UBound(), theirs.Items.UBound());
            for (std::int32_t k = 0; k <= ub; ++k)
                TakePlaced(mine.Items.Data()[k].IconFile, theirs.Items.ConstData()[k].IconFile);
        }
        for (int k = 0; k < kControlSteps; ++k)
            TakePlaced(original.Control.Steps[k].IconFile, written.Control.Steps[k].IconFile);
    }
    static void TakePlaced(Bstr& mine, const Bstr& written) noexcept {
        if (IsChosenIconPath(mine.View()) && !written.IsEmpty() && !IsChosenIconPath(written.View())) mine = written;
    }

    std::int16_t index_;
    bool prepared_ = false;
    DeviceRecord original_;
    WheelGrid wheels_;
};

WriteTarget MakeTarget(std::u16string_view base, std::u16string_view name, std::uint8_t fileType, bool toShow) {
    WriteTarget t;
    t.targetPath = JoinPath(base, name);
    t.folderPath = toShow ? t.targetPath : JoinPath(gWorkDirPath, name);
    t.fileType = fileType;
    t.toShow = toShow;
    return t;
}

std::uint8_t TypeOf(std::int32_t targetType) { return targetType == 1 ? kOrvalisFileType : kTalvekFileType; }

} // namespace

std::uint8_t WorkFileType() { return RequireMainForm().bTalvekOptionCreateType() ? kTalvekFileType : kOrvalisFileType; }

std::u16string WriteName(const DeviceRecord& device) {
    const std::u16string_view name = device.Name.View();
    return std::u16string(name.substr(0, name.find(u'\0')));
}

WriteTarget SingleDeviceTarget(std::u16string_view name, bool toLibrary, bool saveAs, std::int32_t targetType) {
    if (saveAs) return MakeTarget(gSaveAsFolder, name, TypeOf(targetType), false);
    const bool show = (gLoadMode == SM_SHOW_DEVICE || gLoadMode == SM_NEW_DEVICE) && !toLibrary;
    if (show) return MakeTarget(gShowDevicePath, name, WorkFileType(), true);
    return MakeTarget(gDirPath, name, WorkFileType(), false);
}

WriteTarget TreeExportTarget(std::u16string_view name, bool saveAs, std::int32_t targetType) {
    if (saveAs) return MakeTarget(gSaveAsFolder, name, TypeOf(targetType), false);
    return MakeTarget(gDirPath, name, WorkFileType(), false);
}

bool IsLoadedDevice(const DeviceRecord& device) {
    if ((device.Flags & kNotLoadedFlag) != 0) return false;
    return !rt::Trim(WriteName(device)).empty();
}

bool IsListedDevice(const DeviceRecord& device) {
    if ((device.Flags & kNotLoadedFlag) == 0) return false;
    return !rt::Trim(WriteName(device)).empty();
}

std::int32_t WriteDeviceAlong(std::int16_t index, WriteTarget& target, bool convert) {
    const std::vector<std::u16string> handed = FollowRenumberedIcons(index);
    std::int32_t result = 0;
    {
        std::optional<ConversionGuard> guard;
        if (convert) {
            guard.emplace(index);
            if (!UpdateOtherFileType(index)) return kConversionFailed;
        }
        PrepareDeviceForWriteData(index);
        gWriteDevices[0] = gDevices[index];
        if (guard) guard->Prepared();
        result = WriteDevice(rt::ToI32(static_cast<long long>(target.targetPath.size())), target.targetPath,
                             target.folderPath, target.fileType, gWriteDevices);
    }
    DropLeftIcons(index, handed, convert ? &gWriteDevices[0] : nullptr);
    return result;
}

} // namespace model
