// The save commands of the tool bar and the write of the current device.
#include <QPushButton>
#include <QTreeWidget>
#include <optional>

#include "MainForm.h"
#include "model/DeviceRename.h"
#include "model/Globals.h"
#include "model/InstanceMarks.h"
#include "model/Paths.h"
#include "model/SaveRoads.h"
#include "model/Stelvar.h"
#include "qtkit/Prompt.h"
#include "runtime/Convert.h"
#include "runtime/RuntimeError.h"
#include "runtime/Trap.h"
#include "saving/SaveMessages.h"

using model::gDevices;
using model::gDirPath;
using model::gSaveAsOk;
using model::gWriteDevices;

namespace {

// Clears the instance marks of a device on every way out of a write.
class MarksCleared {
public:
    explicit MarksCleared(std::int16_t index) : index_(index) {}
    ~MarksCleared() {
        try {
            model::ClearParInstanceMarks(index_);
        } catch (...) {}
    }
    MarksCleared(const MarksCleared&) = delete;
    MarksCleared& operator=(const MarksCleared&) = delete;

private:
    std::int16_t index_;
};

bool IsDevicesRoot(const QTreeWidgetItem* node) { return node && node->text(0) == QStringLiteral("Devices"); }

} // namespace

void MainForm::SaveButton_Click() {
    rt::Trap(u"SaveButton_Click", [this] { SaveDevice(false, false); });
}

void MainForm::SaveDevice(bool Silent, bool ToLibrary) {
    const auto& devices = std::as_const(gDevices);
    const bool shown = devices.IsAllocated() && devIndex >= devices.LBound() && devIndex <= devices.UBound();
    const std::int16_t index = devIndex;
    const std::uint8_t familyBefore = shown ? devices[index].FamilyId : 0;
    ExportDevice(0, Silent, ToLibrary);
    if (!familyChange || !shown) return;
    // Only a store that filed the device under another family moves the
    // selection, onto the device's own node; a refused store, or a choice
    // back to its own family, leaves the selection and the page as they are.
    if (devices[index].FamilyId == familyBefore) {
        if (Details.NewFamilyId == familyBefore) familyChange = false;
        return;
    }
    if (QTreeWidgetItem* own = Details.DeviceNodeOf(index)) {
        Tree.OrgTree->setCurrentItem(own);
        Tree.gSelectedNode = Tree.Nodes().Ref(own);
    }
    familyChange = false;
    Tree.OrgTree->viewport()->update();
    Details.Refresh_Tab1();
}

std::int32_t MainForm::WriteAlongRoad(std::int16_t index, model::WriteTarget& target, const std::u16string& base,
                                      bool convert) {
    std::int32_t result = 0;
    auto write = [&] {
        result = model::WriteDeviceAlong(index, target, convert);
        return result == 0;
    };
    const std::optional<model::PendingRename> pending = Details.PendingRenameOf(index);
    if (!pending) {
        write();
        return result;
    }
    const model::RenamePlan plan = model::MakeRenamePlan(*pending, model::WriteName(gDevices[index]));
    // A save elsewhere leaves the library's old device and the rename as they
    // are: its icons are still under the old name.
    if (base != plan.entryFolder) {
        if (!plan.deviceBase.empty()) target.iconSource = model::JoinPath(plan.deviceBase, plan.oldName);
        write();
        return result;
    }
    const std::u16string entry = model::WriteUnderNewName(plan, write);
    if (result == 0 && !entry.empty()) Details.RenameWritten(index, entry);
    return result;
}

void MainForm::ExportDevice(std::int32_t TargetType, bool Silent, bool ToLibrary) {
    if (IsDevicesRoot(Tree.OrgTree->currentItem())) {
        ExportAllTree(TargetType);
        return;
    }
    // The Save-In state belongs to this write alone, whatever becomes of it.
    const bool saveAs = gSaveAsOk;
    gSaveAsOk = false;
    rt::Trap(u"Export Error", [&] {
        if (!Tree.SelectedNode()) rt::Raise(rt::ErrObjectNotSet);
        if (!Details.CommitPage() || !Details.SaveDeviceToMemory()) return;
        const std::int16_t index = devIndex;
        model::CheckParRepeats(index);
        MarksCleared marks(index);

        const std::u16string name = model::WriteName(gDevices[index]);
        model::WriteTarget target = model::SingleDeviceTarget(name, ToLibrary, saveAs, TargetType);
        const bool convert = saveAs && target.fileType != model::WorkFileType();
        const std::u16string& base = saveAs ? model::gSaveAsFolder : target.toShow ? model::gShowDevicePath : gDirPath;
        const std::int32_t result = WriteAlongRoad(index, target, base, convert);
        if (result == model::kConversionFailed) return; // reported by the conversion

        QTreeWidgetItem* node = Details.DeviceNodeOf(index);
        if (result != 0) {
            qtkit::MsgBox(save_texts::WriteFailed(result, base), qtkit::vbOKOnly, save_texts::kErrorTitle);
            return;
        }
        if (Silent) {
            if (node && node->data(0, kNodeTagRole).toString() == save_texts::kNewTag)
                node->setData(0, kNodeTagRole, QString());
            return;
        }
        model::gStartDeviceId = gWriteDevices[0].Id;
        if (node) node->setData(0, kNodeTagRole, QString());
        qtkit::MsgBox(save_texts::Saved(target.toShow, name, target.targetPath), qtkit::vbOKOnly,
                      save_texts::kSuccessTitle);
    });
}

void MainForm::SaveToLibButton_Click() {
    rt::Trap(u"SaveToLibButton_Click", [this] {
        // The tests read the record, so what is typed is stored first.
        if (!Details.CommitPage() || !Details.SaveDeviceToMemory()) return;
        const model::DeviceRecord& d = std::as_const(gDevices)[devIndex];
        const std::u16string name = d.Name.Str();
        if (model::CheckIdExist(gDirPath, d.Id, name) != 0) {
            qtkit::MsgBox(QStringLiteral("Device ID ") + QString::number(d.Id) +
                              QStringLiteral(" is already in use.\r\nPlease select different Device ID."),
                          qtkit::vbOKOnly);
            return;
        }
        if (model::CheckNameExist(gDirPath, name) != 0) {
            qtkit::MsgBox(QStringLiteral("Device ") + QString::fromStdU16String(name) +
                              QStringLiteral(" exists.\r\nSet new device name."),
                          qtkit::vbOKOnly, save_texts::kErrorTitle);
            return;
        }
        SaveDevice(false, true);
    });
}
