// Bringing the tree and the tables back to their starting state, the one-call
// reload of the whole library, and two procedures that nothing calls.
#include <QLabel>
#include <QTreeWidget>

#include "MainForm.h"
#include "model/DeviceChecks.h"
#include "model/DeviceList.h"
#include "model/DevicePreparation.h"
#include "model/Globals.h"
#include "model/GridRules.h"
#include "model/InstanceMarks.h"
#include "model/Listing.h"
#include "model/Paths.h"
#include "model/Stelvar.h"
#include "model/Wait.h"
#include "model/WheelRules.h"
#include "runtime/Convert.h"
#include "runtime/Trap.h"
#include "tree/LibraryTree.h"

using namespace model;

namespace {

// The unnamed namespace keeps this helper local to its source, so it doesn't clash with the one of
// the same name used by the library load.
std::u16string EntryName(const std::u16string& entry) {
    return !entry.empty() && entry.back() == u'\0' ? entry.substr(0, entry.size() - 1) : entry;
}

} // namespace

// gDirPath must already point to the library being opened, since the tooltip is built from it.
// AddRoot comes last because ClearNodes empties the tree; callers can rely on a root without
// children afterwards.
void LibraryTree::ResetTreeAndTables() {
    ResetDeviceList();
    gWheelCells.ReDim(0);
    gGridBlocks.ReDim(0);
    // ReloadMain builds its node keys from this count, so it has to start again at 0 for the first
    // device to become "c_1".
    gDeviceCount = 0;
    // The selection goes with the nodes: nothing may later prompt for, or
    // write, a device of the library that is being left.
    ClearNodes();
    OrgTree->setToolTip(QStringLiteral("The Current Devices Are At : '") + QString::fromStdU16String(gDirPath) +
                        QStringLiteral("'"));
    AddRoot();
}

// Unlike LibraryLoad, which lists devices and leaves reading to the first click, this reads the
// whole library in one LoadDevice call and then builds nodes and grids. An empty library ends with
// the bare root selected.
void LibraryTree::ReloadMain() {
    rt::Trap(u"ReloadMain ", [this] {
        ResetTreeAndTables();
        QTreeWidgetItem* root = Root();
        OrgTree->setCurrentItem(root);
        // Clicking the root runs ShowFamilyOrRoot, which disables the device pages and the Save
        // and Delete buttons while no device is shown.
        OrgTree_NodeClick(root);

        gFileCount = ListDeviceFolders();
        if (gFileCount <= 0) {
            gNoDevices = -1;
            return;
        }
        // The wait ends on every way out, a failure included.
        WaitScope wait;
        ResizeDeviceList(rt::ToI16(gFileCount - 1));
        for (std::int16_t i = 0; i < gFileCount; ++i) {
            StoreLoadedDevice(i);
            // The name goes in after StoreLoadedDevice, the same order BackToListed keeps. It may
            // still carry its trailing NUL; the node text below drops it, and FindDevIndex accepts
            // both forms.
            gDevices[i].Name = gFileNames[i];
        }
        const std::u16string last = EntryName(gFileNames[gFileCount - 1]);
        const bool talvek = form_.bTalvekOptionCreateType();
        EmptyStringFunc(u"before Prepare");
        const std::int32_t result =
            LoadDevice(JoinPath(gDirPath, last), JoinPath(gWorkDirPath, last), talvek ? 0 : 1, gDevices);
        if (result == 0) {
            EmptyStringFunc(u"mid Prepare");
            for (std::int16_t i = 0; i < gFileCount; ++i) {
                // Both tables grow by one element per device, each before the calls that fill
                // index i.
                gWheelCells.ReDimPreserve(i);
                PrepareDeviceAfterLoadData(i);
                ClearParInstanceMarks(i);
                gDeviceCount = rt::ToI16(static_cast<long long>(gDeviceCount) + 1);
                // Keys follow the running count, not the device ID, so two devices with equal IDs
                // still both get a node here.
                QTreeWidgetItem* node =
                    AddNode(root, QStringLiteral("c_%1").arg(gDeviceCount),
                            QString::fromStdU16String(EntryName(gFileNames[i])), kImageDevice, kImageDeviceSelected);
                DeviceNode = nodes_->Ref(node);
                form_.devIndex = gDeviceCount;
                EnsureVisible(node);
                gGridBlocks.ReDimPreserve(i);
                GridReset(i);
                BuildMyGrid(i);
                if (!talvek) {
                    BuildMyWheelGrid(i);
                    MakeSureAllSpecialWHeelPAramsAsAsgnment(i, true);
                }
                const std::uint8_t offset = gDevices[i].Control.Offset;
                // Offsets 254 and 255 place no control in the grid, and gPrevControlOffset then
                // keeps its earlier value.
                if (offset != 255 && offset != 254) {
                    // Six offsets share a line and each line takes two grid rows. Offset 15 gives
                    // row (15 / 6) * 2 = 4 and column 15 % 6 = 3, and AddParToDevice gets 16, as
                    // it is passed the offset counted from 1.
                    gDropRow = static_cast<std::int16_t>((offset / 6) * 2);
                    gDropCol = static_cast<std::int16_t>(offset % 6);
                    AddParToDevice(i, kControlKind, static_cast<std::int16_t>(offset + 1));
                    gPrevControlOffset = offset;
                }
                // The texts are set without a forced repaint, unlike in ProgressShown, so the bar
                // need not show every device.
                form_.StatusBar1Panels[2]->setText(QStringLiteral("Loaded Device ") +
                                                   QString::fromStdU16String(gDevices[i].Name.Str()));
                form_.StatusBar1Panels[1]->setText(QStringLiteral("(%1/%2)").arg(i + 1).arg(gFileCount));
            }
            EmptyStringFunc(u"after Prepare");
        }
        gNoDevices = 0;
    });
}

void LibraryTree::PostLoadDevice(std::int16_t /*iDevIndex*/) {}

// Blanks only the text fields of the records in memory. IDs, flags, offsets and array sizes stay
// as they are, and neither the tree nor the files are touched.
void LibraryTree::DeleteDevices() {
    rt::Trap(u"", [this] {
        const bool talvek = form_.bTalvekOptionCreateType();
        for (std::int32_t i = gDevices.LBound(); i <= gDevices.UBound(); ++i) {
            DeviceRecord& d = gDevices[i];
            d.Name = u"";
            d.ShortName = u"";
            d.Comment = u"";
            for (DeviceParam& p : d.Params) {
                p.Name = u"";
                // A parameter without steps is passed over before its array bounds are asked for.
                if (p.Steps.Items.Count() == 0) continue;
                for (std::int32_t s = p.Steps.Items.LBound(); s <= p.Steps.Items.UBound(); ++s)
                    p.Steps.Items[s].Name = u"";
            }
            d.Control.ControlName = u"";
            // In Talvek mode only control steps 0 to 7 are blanked, otherwise 0 to 23.
            const int steps = talvek ? 8 : 24;
            for (int s = 0; s < steps; ++s) d.Control.Steps[s].Name = u"";
        }
    });
}
