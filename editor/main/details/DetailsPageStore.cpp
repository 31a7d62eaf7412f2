// Storing the details page into the record, and the window's small record
// helpers that go with it.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <utility>

#include "MainForm.h"
#include "details/DetailsPage.h"
#include "model/Globals.h"
#include "model/Messages.h"
#include "model/NameText.h"
#include "runtime/Convert.h"
#include "runtime/Trap.h"

using model::DeviceRecord;
using model::gDevices;

std::int16_t DetailsPage::GetIndexByItemData(const QComboBox* refCombo, std::int16_t iData) {
    std::int16_t found = -1;
    rt::Trap(u"Error Refresh_Tab1", [&] {
        for (int i = 0; i < refCombo->count(); ++i) {
            if (refCombo->itemData(i).toInt() == iData) {
                found = rt::ToI16(i);
                return;
            }
        }
    });
    return found;
}

bool DetailsPage::CheckIfIdExist(std::int32_t id, std::int16_t iCheckForDeviceIndex) {
    bool exists = false;
    rt::Trap(u"Saving To Memory Error", [&] {
        const auto& devices = std::as_const(gDevices);
        for (std::int32_t i = 0; i <= devices.UBound(); ++i) {
            if (i == iCheckForDeviceIndex) continue;
            const DeviceRecord& d = devices[i];
            // A listed Talvek record carries its list position as its ID until
            // it is loaded; a listed Orvalis record the ID its header gave,
            // unless that header could not be read.
            if ((d.Flags & model::kNotLoadedFlag) != 0 && form_.bTalvekOptionCreateType()) continue;
            if (model::IsDamagedListedDevice(d)) continue;
            if (d.Id == id) {
                exists = true;
                return;
            }
        }
    });
    return exists;
}

std::int16_t DetailsPage::GetParamsNum(std::int16_t devIndex) {
    const DeviceRecord& d = std::as_const(gDevices)[devIndex];
    std::int16_t used = 0;
    for (int slot = 0; slot < model::kParamSlots; ++slot)
        if (d.Params[slot].Type < model::kFreeType) ++used;
    return used;
}

bool DetailsPage::SaveDeviceToMemory() {
    bool stored = false;
    rt::Trap(u"Saving To Memory Error", [&] {
        // With the root or a family shown the page holds no device to store.
        if (!ShowsDevice()) {
            stored = true;
            return;
        }
        QTreeWidgetItem* node = ShownNode();
        const std::int16_t index = form_.devIndex;
        const std::u16string newName = TxtName->text().toStdU16String();
        const std::u16string oldName = model::TrimAtNull(gDevices[index].Name.View());
        const bool rename = newName != oldName;
        if (rename && !CheckNewName()) return;

        // Every conversion before the first change, so a text that does not
        // convert leaves the record as it was.
        const std::int32_t id = rt::CLng(TxtId->text().toStdU16String());
        const std::int16_t pan = rt::CInt(TextSpanPan->text().toStdU16String());
        const std::int16_t tilt = rt::CInt(TextSpanTilt->text().toStdU16String());

        node->setText(0, TxtName->text());
        if (rename) ApplyRename(node, oldName, newName);

        DeviceRecord& d = gDevices[index];
        d.Name = newName;
        if (rename) form_.StatusBar1Panels[1]->setText(TxtName->text());
        d.Id = id;
        d.ShortName = TxtSname->text().toStdU16String();
        d.Comment = TxtComment->toPlainText().toStdU16String();
        // The moving head is bit 0; the other bits are the library's.
        d.Flags = Flag1->isChecked() ? (d.Flags | 1) : (d.Flags & ~1);
        d.PanSpan = pan;
        d.TiltSpan = tilt;

        if (!form_.bTalvekOptionCreateType()) {
            if (node->data(0, kNodeKeyRole).toString() == QStringLiteral("c_0") && d.Id != 0)
                form_.Tree.SetNodeKey(node, QStringLiteral("c_%1").arg(d.Id));
            if (form_.familyChange && NewFamilyId != d.FamilyId) MoveToFamily(node);
            form_.Tree.EnsureVisible(form_.Tree.DeviceNode.get());
        }

        const std::int16_t used = GetParamsNum(index);
        gDevices[index].ParCount = rt::ToU8(used);
        gDevices[index].ParCountCopy = rt::ToU8(used);
        stored = true;
    });
    return stored;
}
