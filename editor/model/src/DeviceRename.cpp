#include "model/DeviceRename.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "FileOps.h"
#include "model/DeviceFolder.h"
#include "model/Globals.h"
#include "model/MainFormPort.h"
#include "model/NameText.h"
#include "model/Paths.h"
#include "model/Stelvar.h"
#include "runtime/Paths.h"
#include "runtime/RuntimeError.h"
#include "runtime/Text.h"

namespace model {

namespace fs = std::filesystem;

namespace {

std::u16string Folded(std::u16string_view name) { return rt::UCase(rt::Trim(TrimAtNull(name))); }

bool IsFolder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(fs::symlink_status(p, ec));
}

bool IsEntry(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

void RemoveTree(const fs::path& p) {
    std::error_code ec;
    fs::remove_all(p, ec);
    if (ec) fileops::RaiseFor(ec);
}

void MoveEntry(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) fileops::RaiseFor(ec);
}

fs::path Joined(std::u16string_view base, std::u16string_view name) { return fileops::ToPath(JoinPath(base, name)); }

} // namespace

std::u16string NotAFileName(std::u16string_view name) {
    if (rt::IsPathComponent(name)) return {};
    return u"The name " + std::u16string(name) + u" can't be a file name." + u"\r\n" +
           u"A device name can't be \".\" or \"..\" nor hold \"\\\" or \"/\".";
}

std::u16string DeviceNameRefusal(std::u16string_view name, std::int32_t selfIndex) {
    if (rt::Trim(name).empty()) return u"Please Enter Device Name !";
    if (std::u16string refusal = NotAFileName(name); !refusal.empty()) return refusal;
    if (name.size() > kDeviceNameMaxLength) return u"The device's name can be up to 12 characters.";
    const std::u16string wanted = Folded(name);
    // Device folders lie beside the entries "<name>.dev" (Talvek library) and
    // "<name>.kfx" (show folder): a folder of such a name would be another
    // device's entry.
    const auto endsWith = [&](std::u16string_view ext) {
        return wanted.size() >= ext.size() && wanted.compare(wanted.size() - ext.size(), ext.size(), ext) == 0;
    };
    if (endsWith(u".DEV") || endsWith(u".KFX"))
        return u"A device name can't end in \".dev\" or \".kfx\"." + std::u16string(u"\r\n") + u"Set new device name.";
    // The tree's root goes by that text; a device of that name would be taken for it.
    if (wanted == u"DEVICES")
        return u"Devices is the name of the library's root." + std::u16string(u"\r\n") + u"Set new device name.";
    const auto& devices = std::as_const(gDevices);
    if (devices.IsAllocated()) {
        for (std::int32_t i = devices.LBound(); i <= devices.UBound(); ++i) {
            if (i != selfIndex && Folded(devices[i].Name.View()) == wanted)
                return u"Device " + std::u16string(name) + u" exists." + u"\r\n" + u"Set new device name.";
        }
    }
    return {};
}

RenamePlan MakeRenamePlan(const PendingRename& pending, std::u16string_view newName) {
    RenamePlan plan;
    plan.oldName = std::u16string(TrimAtNull(pending.oldName));
    plan.newName = std::u16string(TrimAtNull(newName));
    plan.oldEntry = std::u16string(TrimAtNull(pending.oldEntry));
    plan.showMode = gLoadMode == SM_SHOW_DEVICE || gLoadMode == SM_NEW_DEVICE;
    plan.entryFolder = plan.showMode ? gShowDevicePath : gDirPath;
    plan.deviceBase = DeviceFolderBase();
    plan.talvek = RequireMainForm().bTalvekOptionCreateType();
    return plan;
}

std::u16string RenamedEntry(std::u16string_view oldEntry, std::u16string_view newName) {
    const std::u16string entry = TrimAtNull(oldEntry);
    const std::size_t dot = entry.rfind(u'.');
    if (dot == std::u16string_view::npos) return std::u16string(TrimAtNull(newName));
    return std::u16string(TrimAtNull(newName)) + std::u16string(entry.substr(dot));
}

void DeviceRenameOnDisk::Begin() {
    movedFolder_ = false;
    if (plan_.deviceBase.empty()) return;
    const fs::path from = Joined(plan_.deviceBase, plan_.oldName);
    const fs::path to = Joined(plan_.deviceBase, plan_.newName);
    if (!IsFolder(from)) return;
    // Only a case change: the same folder on a system that ignores case.
    if (IsEntry(to) && !fileops::SameFile(from, to)) {
        // Only a folder left behind goes; a file of that name is no device folder.
        if (!IsFolder(to)) rt::Raise(rt::ErrFileExists);
        RemoveTree(to);
    }
    MoveEntry(from, to);
    movedFolder_ = true;
}

std::u16string DeviceRenameOnDisk::Finish() {
    const bool sameName = Folded(plan_.oldName) == Folded(plan_.newName);
    if (!plan_.showMode && !sameName) {
        // The table is brought in step with the folder before every use, so
        // its result adds nothing the removal below does not settle.
        std::u16string folder = plan_.entryFolder;
        std::u16string name = plan_.oldName;
        DeleteDeviceFromTable(folder, name);
    }
    const std::u16string newEntry = RenamedEntry(plan_.oldEntry, plan_.newName);
    if (plan_.showMode) {
        // The entry is the device folder, already moved; its file lies beside it.
        const fs::path file = Joined(plan_.entryFolder, plan_.oldName + u".kfx");
        if (plan_.oldName != plan_.newName) fileops::RemoveIfExists(file);
    } else if (!plan_.oldEntry.empty() && plan_.oldEntry != newEntry) {
        const fs::path old = Joined(plan_.entryFolder, plan_.oldEntry);
        if (plan_.talvek) {
            if (IsFolder(old)) RemoveTree(old);
        } else {
            fileops::RemoveIfExists(old);
        }
    }
    movedFolder_ = false;
    return newEntry;
}

void DeviceRenameOnDisk::Undo() noexcept {
    if (!movedFolder_) return;
    try {
        MoveEntry(Joined(plan_.deviceBase, plan_.newName), Joined(plan_.deviceBase, plan_.oldName));
    } catch (...) {
        // The folder stays under the new name; the old device's entry is whole.
    }
    movedFolder_ = false;
}

std::u16string WriteUnderNewName(const RenamePlan& plan, const std::function<bool()>& write) {
    DeviceRenameOnDisk rename(plan);
    rename.Begin();
    bool written = false;
    try {
        written = write();
    } catch (...) {
        rename.Undo();
        throw;
    }
    if (!written) {
        rename.Undo();
        return {};
    }
    return rename.Finish();
}

} // namespace model
