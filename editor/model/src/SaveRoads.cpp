#include "model/SaveRoads.h"

#include <algorithm>
#include <optional>

#include "FileOps.h"
#include "model/DeviceFolder.h"
#include "model/DevicePreparation.h"
#include "model/FamilyConversion.h"
#include "model/FileExists.h"
#include "model/FilesTowardFolder.h"
#include "model/Globals.h"
#include "model/IconRenumbering.h"
#include "model/MainFormPort.h"
#include "model/Paths.h"
#include "model/Stelvar.h"
#include "model/StepIcons.h"
#include "runtime/Convert.h"
#include "runtime/Text.h"
#include "runtime/Trap.h"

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
    // A converted file refers to none of the device folder's files, so the
    // preparation placed nothing there: the record comes back with its
    // picture and icon choices.
    ~ConversionGuard() {
        std::swap(original_, gDevices[index_]);
        gWheelCells[index_] = wheels_;
    }
    ConversionGuard(const ConversionGuard&) = delete;
    ConversionGuard& operator=(const ConversionGuard&) = delete;

private:
    std::int16_t index_;
    DeviceRecord original_;
    WheelGrid wheels_;
};

// The record in gWriteDevices(0) for one write, and back in gDevices(index)
// on every way out: the library reads its copy and changes nothing in it, and
// copying each device's texts and lists was a tenth of a large export's own
// work.
class LentRecord {
public:
    explicit LentRecord(std::int16_t index) : index_(index) { std::swap(gWriteDevices[0], gDevices[index]); }
    ~LentRecord() { std::swap(gWriteDevices[0], gDevices[index_]); }
    LentRecord(const LentRecord&) = delete;
    LentRecord& operator=(const LentRecord&) = delete;

private:
    std::int16_t index_;
};

bool SameFolder(std::u16string_view a, std::u16string_view b) {
    // The library road compares a folder with itself on every write.
    return a == b || fileops::SameFile(fileops::ToPath(a), fileops::ToPath(b));
}

WriteTarget MakeTarget(std::u16string_view base, std::u16string_view name, std::uint8_t fileType, bool toShow) {
    WriteTarget t;
    t.targetPath = JoinPath(base, name);
    t.folderPath = toShow ? t.targetPath : JoinPath(gWorkDirPath, name);
    t.fileType = fileType;
    t.toShow = toShow;
    // The library keeps its device folders in the work folder; any other
    // folder keeps them beside its files, as the show folder does.
    if (!SameFolder(base, DeviceFolderOwner()))
        t.iconFolder = SameFolder(base, gDirPath) ? JoinPath(gWorkDirPath, name) : t.targetPath;
    return t;
}

std::u16string FolderOf(const std::u16string& path) { return path.substr(0, path.find_last_of(u'/')); }

// The device folder of a file written elsewhere, by its family's layout: a
// Talvek file keeps its picture in the folder of its name beside it.
std::u16string TowardFolder(const WriteTarget& target) {
    if (target.fileType == kTalvekFileType || target.iconFolder.empty()) return target.targetPath;
    return target.iconFolder;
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
    WriteTarget t = saveAs ? MakeTarget(gSaveAsFolder, name, TypeOf(targetType), false)
                           : MakeTarget(gDirPath, name, WorkFileType(), false);
    t.lendRecord = true;
    return t;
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
    // Only the file that refers to the device folder's picture and icons may
    // place, rename or remove them.
    const bool inPlace = !convert && target.iconFolder.empty();
    MainFormPort& form = RequireMainForm();
    const bool iconsToward = target.fileType == kOrvalisFileType && !form.bTalvekOptionCreateType();
    std::vector<std::u16string> handed;
    if (inPlace) handed = FollowRenumberedIcons(index);
    std::int32_t result = 0;
    {
        std::optional<ConversionGuard> guard;
        if (convert) {
            guard.emplace(index);
            if (!UpdateOtherFileType(index)) return kConversionFailed;
        }
        PrepareDeviceForWriteData(index, inPlace);
        std::optional<LentRecord> lent;
        if (inPlace && target.lendRecord)
            lent.emplace(index);
        else
            gWriteDevices[0] = gDevices[index];
        // A missing target folder takes no files: the write itself fails there.
        if (!inPlace && FileExists(FolderOf(target.targetPath))) {
            rt::Trap(u"PrepareDeviceForWriteData", [&] {
                const std::u16string from =
                    target.iconSource.empty() ? GetDeviceFolder(gDevices[index].Name.View()) : target.iconSource;
                const std::u16string to = TowardFolder(target);
                // A target whose device folder is the library's own shares
                // those files: the library's stay as they are.
                if (!SameFolder(from, to))
                    PlaceFilesToward(gWriteDevices[0], form.GetDelDevPic(index), from, to, iconsToward);
            });
        }
        result = WriteDevice(rt::ToI32(static_cast<long long>(target.targetPath.size())), target.targetPath,
                             target.folderPath, target.fileType, gWriteDevices);
    }
    if (inPlace) DropLeftIcons(index, handed);
    return result;
}

} // namespace model
