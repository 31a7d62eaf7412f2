// The new-device command: the name prompt, the node under its family, the
// slot at the end of the tables, and the device shown on the details page.
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTreeWidget>

#include "MainForm.h"
#include "commands/DeviceSlots.h"
#include "model/DeviceList.h"
#include "model/DeviceRename.h"
#include "model/Globals.h"
#include "model/GridRules.h"
#include "model/Stelvar.h"
#include "model/StringTable.h"
#include "model/WheelRules.h"
#include "qtkit/Prompt.h"
#include "runtime/Convert.h"
#include "runtime/RuntimeError.h"
#include "runtime/Trap.h"
#include "saving/SaveMessages.h"

using model::gDeviceCount;
using model::gDevices;
using model::gFileNames;

namespace {

constexpr std::uint8_t kDefaultFamily = 10;

// The library the name must be free in: the work folder when the editor
// was started for one device, the library folder otherwise.
const std::u16string& NameCheckFolder() {
    return model::gLoadMode == model::SM_NORMAL ? model::gDirPath : model::gWorkDirPath;
}

} // namespace

void MainForm::NewButton_Click() {
    rt::Trap(u"NewButton_Click", [this] {
        Params.ParCombo->clear();
        Params.ParCombo->setVisible(false);
        AddDevice();
    });
}

// Asks until a free name is typed; empty after Cancel or an empty answer.
QString MainForm::AskNewDeviceName() {
    for (;;) {
        const std::optional<QString> typed = qtkit::Prompts().InputBox(
            QStringLiteral("Enter the device's name up to 12 characters"), QStringLiteral("New Device"));
        if (!typed || typed->isEmpty()) return QString();
        const QString name = device_slots::CutName(*typed);
        const std::u16string u16 = name.toStdU16String();
        // A name that is no file name is refused as such, before any library sees it.
        if (const std::u16string refusal = model::NotAFileName(u16); !refusal.empty()) {
            qtkit::MsgBox(QString::fromStdU16String(refusal), qtkit::vbOKOnly, save_texts::kErrorTitle);
            continue;
        }
        // The library is asked on every attempt, before the names in memory.
        const std::int32_t inLibrary = model::CheckNameExist(NameCheckFolder(), u16);
        if (!device_slots::NameInMemory(u16) && inLibrary == 0) return name;
        qtkit::MsgBox(QStringLiteral("Device ") + name + QStringLiteral(" exists.\r\nSet new device name."),
                      qtkit::vbOKOnly, save_texts::kErrorTitle);
    }
}

QTreeWidgetItem* MainForm::NewDeviceParent() {
    QTreeWidgetItem* root = Tree.Root();
    if (bTalvekOptionCreateType_) return root;
    QTreeWidgetItem* parent = nullptr;
    QTreeWidgetItem* selected = Tree.OrgTree->currentItem();
    if (selected && !LibraryTree::IsRootNode(selected)) {
        if (LibraryTree::IsFamilyKey(qtkit::KeyedTree::KeyOf(selected)))
            parent = selected;
        else if (selected->parent() && LibraryTree::IsFamilyKey(qtkit::KeyedTree::KeyOf(selected->parent())))
            parent = selected->parent();
    }
    // The root, or a selection that names no family, gives family 10.
    if (!parent) parent = Tree.FindFamilyItem(kDefaultFamily);
    if (parent) return parent;
    parent = Tree.AddNode(root, QStringLiteral("FId_%1").arg(kDefaultFamily),
                          QString::fromStdU16String(LibraryTree::GetFamilyName(kDefaultFamily)), kImageFamily,
                          kImageFamilySelected);
    parent->setExpanded(true);
    Tree.EnsureVisible(parent);
    return parent;
}

void MainForm::AddDevice() {
    rt::Trap(u"Error Adding Device", [this] {
        const QString name = AskNewDeviceName();
        if (name.isEmpty()) return;

        // Every check is done before anything changes.
        QTreeWidgetItem* root = Tree.Root();
        if (!root) rt::Raise(rt::ErrObjectNotSet);
        const std::int16_t n = device_slots::NextSlot();
        const std::int16_t count = rt::ToI16(static_cast<long long>(gDeviceCount) + 1);
        gDeviceCount = count;

        QTreeWidgetItem* parent = NewDeviceParent();
        // A Talvek load keys a device "c_<ID>", so a new device's key holds a
        // word no load writes: a library device of ID <count> still opens.
        const QString base = bTalvekOptionCreateType_ ? QStringLiteral("c_new%1").arg(count) : QStringLiteral("c_0");
        QTreeWidgetItem* node = Tree.AddNode(parent, device_slots::ProvisionalKey(Tree.Nodes(), base), name,
                                             kImageDevice, kImageDeviceSelected);
        Tree.DeviceNode = node;
        qtkit::KeyedTree::SetTag(node, save_texts::kNewTag);
        Tree.EnsureVisible(node);

        // All four tables end at the new slot before anything reads them.
        device_slots::SizeTables(n);
        model::GridReset(n);
        model::InitHex(gDevices[n]);
        model::InitWheelsPatch(n);
        gFileNames[n].clear();

        model::DeviceRecord& d = gDevices[n];
        // No trailing NUL: the page, the prompts and the file name would all carry it.
        d.Name = name.toStdU16String();
        if (!bTalvekOptionCreateType_) d.FamilyId = LibraryTree::GetFamilyIdByName(parent->text(0).toStdU16String());
        d.ShortName = name.left(2).toStdU16String();
        const bool movingHead = (d.Flags & 1) != 0;
        d.PanSpan = movingHead ? 540 : 150;
        d.TiltSpan = movingHead ? 270 : 110;
        d.Comment = u" ";

        // devIndex and gSelectedNode still name the device shown before, so
        // the click offers to save that one, as any click does.
        Tree.OrgTree->setCurrentItem(node);
        Tree.OrgTree_NodeClick(node);

        TabDeviceProp->setCurrentIndex(0);
        ChangeCurrentTab(1, false);
        Details.TextSpanPanTag = QStringLiteral("1");
        Details.TxtId->setFocus();
        Details.TxtId->selectAll();

        const std::u16string ext =
            model::LoadResString(bTalvekOptionCreateType_ ? model::kResTalvekExt : model::kResOrvalisExt);
        Details.SaveDeviceToMemory();
        gFileNames[n] = name.toStdU16String() + u"." + ext;
    });
}
