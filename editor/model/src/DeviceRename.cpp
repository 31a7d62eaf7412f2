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

// The entry of the device on disk under a name: in the show start modes the
// file "<name>.kfx" beside the device folder, else the listed entry.
fs::path DeviceRenameOnDisk::EntryPath(bool newName) const {
    if (plan_.showMode) return Joined(plan_.entryFolder, (newName ? plan_.newName : plan_.oldName) + u".kfx");
    if (plan_.oldEntry.empty()) return {};
    return Joined(plan_.entryFolder, newName ? RenamedEntry(plan_.oldEntry, plan_.newName) : plan_.oldEntry);
}

void DeviceRenameOnDisk::Begin() {
    folder_ = FolderStep::None;
    movedEntry_ = false;
    const fs::path oldEntry = EntryPath(false);
    const fs::path newEntry = EntryPath(true);
    const bool entryMoves = !oldEntry.empty() && oldEntry != newEntry && IsEntry(oldEntry);
    // Only a case change: the same entry on a system that ignores case.
    if (entryMoves && IsEntry(newEntry) && !fileops::SameFile(oldEntry, newEntry)) rt::Raise(rt::ErrFileExists);
    if (!plan_.deviceBase.empty()) {
        const fs::path from = Joined(plan_.deviceBase, plan_.oldName);
        const fs::path to = Joined(plan_.deviceBase, plan_.newName);
        if (IsFolder(from)) {
            if (IsEntry(to) && fileops::SameFile(from, to)) {
                MoveEntry(from, to);
                folder_ = FolderStep::Moved;
            } else {
                // Only a folder left behind goes; a file of that name is no device folder.
                if (IsEntry(to) && !IsFolder(to)) rt::Raise(rt::ErrFileExists);
                if (IsEntry(to)) RemoveTree(to);
                // A copy, so that until the entry moves the device keeps its
                // own folder, and after that the new name has one.
                std::error_code ec;
                fs::copy(from, to, fs::copy_options::recursive, ec);
                if (ec) {
                    std::error_code ignored;
                    fs::remove_all(to, ignored);
                    fileops::RaiseFor(ec);
                }
                folder_ = FolderStep::Copied;
            }
        }
    }
    if (!entryMoves) return;
    // One rename carries the device to its new name: a crash on either side
    // of it leaves one device, with its folder of pictures beside it.
    std::error_code ec;
    fs::rename(oldEntry, newEntry, ec);
    if (ec) {
        Undo();
        fileops::RaiseFor(ec);
    }
    movedEntry_ = true;
}

std::u16string DeviceRenameOnDisk::Finish() {
    const bool sameName = Folded(plan_.oldName) == Folded(plan_.newName);
    if (!plan_.showMode && !sameName) {
        // The table is brought in step with the folder before every use, so
        // its result adds nothing the move of the entry has not settled.
        std::u16string folder = plan_.entryFolder;
        std::u16string name = plan_.oldName;
        DeleteDeviceFromTable(folder, name);
    }
    const std::u16string newEntry = RenamedEntry(plan_.oldEntry, plan_.newName);
    // The device is whole under its new name: the old folder was copied.
    if (folder_ == FolderStep::Copied) RemoveTree(Joined(plan_.deviceBase, plan_.oldName));
    folder_ = FolderStep::None;
    movedEntry_ = false;
    return newEntry;
}

void DeviceRenameOnDisk::Undo() noexcept {
    try {
        if (movedEntry_) MoveEntry(EntryPath(true), EntryPath(false));
    } catch (...) {
        // The device stays whole under its new name, with the folder of that name.
        folder_ = FolderStep::None;
    }
    movedEntry_ = false;
    const fs::path from = Joined(plan_.deviceBase, plan_.oldName);
    const fs::path to = Joined(plan_.deviceBase, plan_.newName);
    try {
        if (folder_ == FolderStep::Moved) MoveEntry(to, from);
        // What the write placed in the copy (a picture just chosen) goes back
        // with it: the two folders trade places in one step, then the old one goes.
        if (folder_ == FolderStep::Copied && fileops::ExchangeEntries(from, to)) RemoveTree(to);
    } catch (...) {
        // The device's own folder is whole under the old name.
    }
    folder_ = FolderStep::None;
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
