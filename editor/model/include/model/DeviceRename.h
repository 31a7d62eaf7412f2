#pragma once
// Renaming a device: the check of the new name, and the steps on disk that
// follow the device to its new name. The record, its tree node and its text
// take the new name at once; the disk keeps the old device until the device
// has been written under the new name, so discarding the change or a failed
// write loses nothing.
//
// The save road, for a device with a pending rename:
//     model::DeviceRenameOnDisk rename(model::MakeRenamePlan(pending, newName));
//     rename.Begin();               // device folder copied, entry renamed
//     ... prepare and write the record under the new name ...
//     written ? entry = rename.Finish() : rename.Undo();
// WriteUnderNewName does exactly that around a write.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace model {

// The length the new-device prompt allows.
inline constexpr std::size_t kDeviceNameMaxLength = 12;

// Why name cannot be given to the device at selfIndex of gDevices: a blank
// name, one that is no single path component (".", "..", "/", "\", control
// characters), one longer than kDeviceNameMaxLength, one ending in a device
// file's extension (its folder would be another device's entry), "Devices"
// (the tree's root), or the name of another device of gDevices (trimmed,
// without regard to case). Empty when it can.
std::u16string DeviceNameRefusal(std::u16string_view name, std::int32_t selfIndex);
// The refusal of a name that cannot be one file name ("/", "\", "." ...), or empty.
std::u16string NotAFileName(std::u16string_view name);

// What the disk still holds of a renamed device until it is written.
struct PendingRename {
    std::u16string oldName;  // the name the device has on disk
    std::u16string oldEntry; // its listed entry (gFileNames), without the trailing NUL
};

struct RenamePlan {
    std::u16string oldName;
    std::u16string newName;
    std::u16string oldEntry;    // bare entry name inside entryFolder
    std::u16string entryFolder; // the library folder, or the show folder in the show start modes
    std::u16string deviceBase;  // where the device folders (pictures, icons) lie
    bool talvek = false;        // the entry is a folder "<name>.dev"
    bool showMode = false;      // the entry is the device folder, beside the file "<name>.kfx"
};

// The plan for the work family and start mode in force (gDirPath,
// gShowDevicePath, DeviceFolderBase()).
RenamePlan MakeRenamePlan(const PendingRename& pending, std::u16string_view newName);

// The entry of the device under its new name: the new name, "." and the
// extension of the old entry (none when it had none).
std::u16string RenamedEntry(std::u16string_view oldEntry, std::u16string_view newName);

class DeviceRenameOnDisk {
public:
    explicit DeviceRenameOnDisk(RenamePlan plan) : plan_(std::move(plan)) {}

    // Before the write: copies the device folder of the old name to the new
    // name when it exists (a folder of the new name in the way, left by a
    // device no longer in the library, is removed first), then renames the
    // device's entry to the new name in one step, so a crash at any moment
    // leaves one device with its pictures, under the old name or the new.
    // Raises a file error with nothing changed when a step fails (an entry
    // of the new name in the way is error 58).
    void Begin();
    // After a successful write under the new name: the old name leaves the
    // library table and the old device folder goes. Returns the device's new
    // entry (RenamedEntry). Raises on a failed removal.
    std::u16string Finish();
    // After a failed write: the entry and the device folder go back to the
    // old name. Never raises.
    void Undo() noexcept;

private:
    std::filesystem::path EntryPath(bool newName) const;
    enum class FolderStep { None, Copied, Moved };

    RenamePlan plan_;
    FolderStep folder_ = FolderStep::None;
    bool movedEntry_ = false;
};

// Begin, write, then Finish when write returned true, else Undo. Returns the
// new entry after a successful write, empty after a failed one; a failure of
// Begin or Finish raises (Begin's before anything was written).
std::u16string WriteUnderNewName(const RenamePlan& plan, const std::function<bool()>& write);

} // namespace model
