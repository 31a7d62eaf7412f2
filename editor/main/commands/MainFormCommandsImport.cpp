// The import of one Orvalis device file into the library: the name and ID
// checks, the load into a new slot at the end of the tables, its node under
// its family, and the write into the library.
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTreeWidget>

#include "MainForm.h"
#include "commands/DeviceSlots.h"
#include "model/DeviceList.h"
#include "model/DevicePreparation.h"
#include "model/Globals.h"
#include "model/GridRules.h"
#include "model/InstanceMarks.h"
#include "model/NameText.h"
#include "model/Stelvar.h"
#include "model/StringTable.h"
#include "model/WheelRules.h"
#include "qtkit/Prompt.h"
#include "runtime/Convert.h"
#include "runtime/Trap.h"
#include "saving/SaveMessages.h"

using model::gDevices;
using model::gFileNames;

namespace {

constexpr std::uint8_t kOrvalisFamily = 1;

QString NameOf(const model::DeviceRecord& d) { return QString::fromStdU16String(model::TrimAtNull(d.Name.View())); }

void ShowIdNotUnique(const model::DeviceRecord& d) {
    qtkit::MsgBox(QStringLiteral("Device ID %1 is not unique.\r\nCan't load Device %2").arg(d.Id).arg(NameOf(d)),
                  qtkit::vbOKOnly);
}

void ShowNameTaken(const QString& name) {
    qtkit::MsgBox(QStringLiteral("Device ") + name + QStringLiteral(" exists.\r\nCan't load Device ") + name,
                  qtkit::vbOKOnly, save_texts::kErrorTitle);
}

// The tables back to what they were before the slot was added.
void DropSlot(std::int16_t n) {
    if (n > 0) {
        device_slots::SizeTables(rt::ToI16(n - 1));
        return;
    }
    model::ResetDeviceList();
    device_slots::SizeTables(0);
    gFileNames[0].clear();
}

// Another device with the same ID; record 0 of a library without devices holds none.
bool IdTaken(std::int16_t n, bool placeholderAtZero) {
    const auto& devices = std::as_const(gDevices);
    for (std::int16_t i = placeholderAtZero ? 1 : 0; i < n; ++i)
        if (devices[i].Id == devices[n].Id) return true;
    return false;
}

} // namespace

void MainForm::ImportToLibButton_Click() {
    rt::Trap(u"ImportDevToLib", [this] {
        qtkit::FileDialogRequest request;
        request.title = QStringLiteral("Import Device To Library");
        request.filter = QStringLiteral("Lumivane Orvalis Device file (*.kfx *.KFX)");
        request.initialDir = lastImportFolder_.isEmpty() ? QDir::homePath() : lastImportFolder_;
        request.defaultSuffix = QStringLiteral("kfx");
        const QString chosen = qtkit::Prompts().OpenFile(request);
        if (chosen.isEmpty()) return;

        const QFileInfo file(chosen);
        const QString folder = file.absolutePath();
        const QString base = file.completeBaseName();
        lastImportFolder_ = folder;
        // The write would replace the library's device of that name, and two
        // devices of one name cannot be told apart.
        if (model::CheckNameExist(model::gDirPath, base.toStdU16String()) != 0 ||
            device_slots::NameInMemory(base.toStdU16String())) {
            ShowNameTaken(base);
            return;
        }

        const bool placeholderAtZero = device_slots::HoldsOnlyPlaceholder();
        const std::int16_t n = device_slots::NextSlot();
        device_slots::SizeTables(n);
        model::StoreLoadedDevice(n);
        gDevices[n].Name = file.fileName().toStdU16String();
        gDevices[n].Id = n;
        // The entry the library's copy will have, whatever the case of the chosen file's extension.
        gFileNames[n] = base.toStdU16String() + u"." + model::LoadResString(model::kResOrvalisExt);

        std::u16string name = base.toStdU16String();
        const std::int32_t result =
            model::LoadSingleDevice(folder.toStdU16String(), model::gWorkDirPath, name, kOrvalisFamily, gDevices, n);
        if (result != 0) {
            DropSlot(n);
            qtkit::MsgBox(
                QStringLiteral("Can't load Device %1\r\nThe device library answered %2.").arg(base).arg(result),
                qtkit::vbOKOnly);
            return;
        }
        if (IdTaken(n, placeholderAtZero)) {
            ShowIdNotUnique(std::as_const(gDevices)[n]);
            DropSlot(n);
            return;
        }
        model::PrepareDeviceAfterLoadData(n);
        model::ClearParInstanceMarks(n);
        const QString loadedName = NameOf(std::as_const(gDevices)[n]);
        if (loadedName.compare(base, Qt::CaseInsensitive) != 0 &&
            device_slots::NameInMemory(loadedName.toStdU16String(), n)) {
            ShowNameTaken(loadedName);
            DropSlot(n);
            return;
        }

        const model::DeviceRecord& d = std::as_const(gDevices)[n];
        const QString key = QStringLiteral("c_%1").arg(d.Id);
        if (Tree.Nodes().Contains(key)) {
            ShowIdNotUnique(d);
            DropSlot(n);
            return;
        }
        QTreeWidgetItem* family = Tree.FindFamilyItem(d.FamilyId);
        if (!family) {
            family = Tree.AddNode(Tree.Root(), QStringLiteral("FId_%1").arg(d.FamilyId),
                                  QString::fromStdU16String(LibraryTree::GetFamilyName(d.FamilyId)), kImageFamily,
                                  kImageFamilySelected);
            Tree.EnsureVisible(family);
        }
        model::gDeviceCount = rt::ToI16(static_cast<long long>(model::gDeviceCount) + 1);
        QTreeWidgetItem* node = Tree.AddNode(family, key, loadedName, kImageDevice, kImageDeviceSelected);
        Tree.EnsureVisible(node);

        model::GridReset(n);
        model::BuildMyGrid(n);
        model::BuildMyWheelGrid(n);
        model::MakeSureAllSpecialWHeelPAramsAsAsgnment(n, true);
        StatusBar1Panels[2]->setText(QStringLiteral("Loaded Device ") + loadedName);
        StatusBar1Panels[1]->setText(QStringLiteral("(%1/%2)").arg(n + 1).arg(gFileNames.UBound() + 1));
        Wheels.InitWheelsGrid();

        // Shown as a click shows a device: the device shown before is
        // offered for saving first, and the tree, gSelectedNode and the page
        // all name the imported device, so the write below is its own.
        qtkit::KeyedTree::SetTag(node, save_texts::kNewTag);
        const qtkit::TreeNodeRef imported = Tree.Nodes().Ref(node);
        Tree.OrgTree->setCurrentItem(node);
        Tree.OrgTree_NodeClick(node);
        if (!imported || Tree.SelectedNode() != imported.get()) return;
        ExportDevice(0, false, true);
    });
}
