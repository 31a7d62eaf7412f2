// The removal of the selected device from the library, the tables and the tree.
#include <unistd.h>
#include <QTreeWidget>
#include <filesystem>
#include <system_error>

#include "MainForm.h"
#include "model/DeviceList.h"
#include "model/FileExists.h"
#include "model/Globals.h"
#include "model/Paths.h"
#include "model/Stelvar.h"
#include "runtime/RuntimeError.h"
#include "runtime/Text.h"
#include "runtime/Trap.h"
#include "saving/SaveMessages.h"

using model::gDevices;
using model::gDirPath;
using model::gFileNames;
using model::gGridBlocks;
using model::gWheelCells;

namespace {

namespace fs = std::filesystem;

fs::path ToFsPath(const std::u16string& path) { return fs::path(rt::ToUtf8(path)); }

[[noreturn]] void RaiseRemoveFailed(const std::error_code& ec, const std::u16string& path) {
    const int number = ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted
                           ? rt::ErrPermissionDenied
                           : rt::ErrPathFileAccess;
    rt::Raise(number, u"Cannot remove " + path + u": " + rt::FromUtf8(ec.message()));
}

// Removes the device's library entry, or raises with the entry left whole:
// a Talvek folder is first moved aside in one step, so a folder that cannot
// go never ends half-emptied under its name.
void RemoveLibraryEntry(const std::u16string& path, bool talvekFolder) {
    const fs::path p = ToFsPath(path);
    std::error_code ec;
    if (!talvekFolder) {
        // A file, read-only or not; anything else in its place stays.
        if (fs::is_directory(fs::symlink_status(p, ec))) ec = std::make_error_code(std::errc::is_a_directory);
        if (!ec) fs::remove(p, ec);
        if (ec) RaiseRemoveFailed(ec, path);
        return;
    }
    const fs::path aside = p.parent_path() / ("." + p.filename().string() + ".deleting-" + std::to_string(::getpid()));
    fs::rename(p, aside, ec);
    if (ec) RaiseRemoveFailed(ec, path);
    // What cannot be removed of the folder aside is no entry of the library any more.
    fs::remove_all(aside, ec);
}

// Entries index+1.. move down by one and the table loses its last element;
// a table of one element keeps it, emptied.
template <class Table, class Element>
void CloseUp(Table& table, long long index, const Element& empty) {
    if (!table.IsSized()) return;
    const long long ub = table.UBound();
    if (index > ub) return;
    for (long long i = index; i < ub; ++i) table[i] = std::move(table[i + 1]);
    if (ub > 0) {
        table.ReDimPreserve(ub - 1);
    } else {
        table[0] = empty;
    }
}

} // namespace

bool MainForm::DeleteSelectedDevice(std::int16_t& index) {
    bool removed = false;
    rt::Trap(u"DeleteSelectedDevice", [&] {
        QTreeWidgetItem* node = Tree.SelectedNode();
        if (!node) rt::Raise(rt::ErrObjectNotSet);
        const std::int32_t found = LibraryTree::FindDevIndex(node->text(0).toStdU16String());
        const auto& devices = std::as_const(gDevices);
        if (found < 0 || !devices.IsAllocated() || found > devices.UBound()) rt::Raise(rt::ErrSubscript);
        index = static_cast<std::int16_t>(found);
        const std::u16string name = devices[index].Name.Str();

        // Nothing in memory changes before the disk has let the device go.
        if (node->data(0, kNodeTagRole).toString() != save_texts::kNewTag) {
            std::u16string entry = gFileNames.IsSized() && index <= gFileNames.UBound() ? gFileNames[index] : u"";
            if (const auto nul = entry.find(u'\0'); nul != std::u16string::npos) entry.resize(nul);
            if (!entry.empty()) {
                const std::u16string path = model::JoinPath(gDirPath, entry);
                if (model::FileExists(path)) RemoveLibraryEntry(path, bTalvekOptionCreateType_);
            }
            model::DeleteDeviceFromTable(gDirPath, name);
        }

        if (devices.UBound() > devices.LBound()) {
            for (std::int32_t i = index; i < devices.UBound(); ++i) gDevices[i] = std::move(gDevices[i + 1]);
            model::ResizeDeviceList(static_cast<std::int16_t>(devices.UBound() - 1));
        } else {
            // The only device: element 0 stays, blank, so its name is free again.
            model::ResetDeviceList();
            model::gNoDevices = -1;
        }
        CloseUp(gFileNames, index, std::u16string());
        CloseUp(gGridBlocks, index, model::GridBlock{});
        CloseUp(gWheelCells, index, model::WheelGrid{});
        if (model::gDeviceCount > 0) --model::gDeviceCount;
        Tree.RemoveNode(node);
        removed = true;
    });
    return removed;
}
