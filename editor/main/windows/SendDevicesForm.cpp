/*
 * Lists the device names and passes the IDs of the selected rows to SendDeviceToRt. Form_Load
 * fills the list in the order of gDevices, and SelectedIds later relies on that order to turn row
 * numbers back into devices. Selection changes drive the Send button, and the outcome of a send is
 * shown in a message box.
 */
#include "windows/SendDevicesForm.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <utility>

#include "commands/DeviceSlots.h"
#include "model/Globals.h"
#include "model/NameText.h"
#include "model/Stelvar.h"
#include "model/Wait.h"
#include "qtkit/DialogKeys.h"
#include "qtkit/FormBuilder.h"
#include "qtkit/Prompt.h"
#include "runtime/RuntimeError.h"
#include "runtime/Trap.h"
#include "saving/SaveMessages.h"
#include "windows/SendDevicesRules.h"

using qtkit::MakeButton;
using qtkit::MakeLabel;
using qtkit::MakePanel;
using qtkit::Place;

SendDevicesForm::SendDevicesForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DialogSendDevicesToRt"));
    setWindowTitle(QStringLiteral("Send Devices To RT"));
    setModal(true);
    qtkit::KeepOpenOnEscape(this);
    resize(qtkit::TwipsToPixels(4800), qtkit::TwipsToPixels(5400));
    Label1 = MakeLabel(this, "Label1", QStringLiteral("Select devices for send to RT"), {240, 120, 4200, 255});
    PictureSelectDevice = MakePanel(this, "PictureSelectDevice", {240, 480, 4320, 3960});
    ListSelectDevices = qtkit::MakeList(PictureSelectDevice, "ListSelectDevices", {60, 60, 4200, 3840});
    // Each click toggles one row, so several devices can be chosen without a modifier key.
    ListSelectDevices->setSelectionMode(QAbstractItemView::MultiSelection);
    BtnSelectAll = MakeButton(this, "BtnSelectAll", QStringLiteral("Select All"), {240, 4680, 1320, 375});
    BtnSend = MakeButton(this, "BtnSend", QStringLiteral("Send"), {1740, 4680, 1320, 375});
    BtnOK = MakeButton(this, "BtnOK", QStringLiteral("Cancel"), {3240, 4680, 1320, 375});

    connect(BtnSelectAll, &QPushButton::clicked, this, [this] { BtnSelectAll_Click(); });
    connect(BtnSend, &QPushButton::clicked, this, [this] { BtnSend_Click(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOK_Click(); });
    connect(ListSelectDevices, &QListWidget::itemSelectionChanged, this, [this] { UpdateSendButton(); });
    Form_Load();
}

void SendDevicesForm::Form_Load() {
    rt::Trap(u"Form_Load Dialog Send Devices Error", [this] {
        const auto& devices = std::as_const(model::gDevices);
        // The record of a library without devices is none.
        if (devices.IsAllocated() && !device_slots::HoldsOnlyPlaceholder())
            for (std::int32_t i = devices.LBound(); i <= devices.UBound(); ++i)
                ListSelectDevices->addItem(QString::fromStdU16String(model::TrimAtNull(devices[i].Name.View())));
    });
    // Needed even when no row was added: no selection signal has fired yet, and a new button
    // starts enabled.
    UpdateSendButton();
}

void SendDevicesForm::UpdateSendButton() { BtnSend->setEnabled(!ListSelectDevices->selectedItems().isEmpty()); }

void SendDevicesForm::BtnSelectAll_Click() {
    rt::Trap(u"BtnSelectAll_Click", [this] {
        // Selecting the rows fires itemSelectionChanged, which enables Send; an empty list changes
        // nothing.
        for (int i = 0; i < ListSelectDevices->count(); ++i) ListSelectDevices->item(i)->setSelected(true);
    });
}

void SendDevicesForm::BtnSend_Click() {
    rt::Trap(u"BtnSend_Click", [this] {
        std::vector<bool> selected(static_cast<std::size_t>(ListSelectDevices->count()));
        for (int i = 0; i < ListSelectDevices->count(); ++i)
            selected[static_cast<std::size_t>(i)] = ListSelectDevices->item(i)->isSelected();
        const std::vector<std::int32_t> chosen = send_rules::SelectedIds(selected);
        // Nothing to send: refused before the main window is disabled.
        if (chosen.empty()) rt::Raise(rt::ErrSubscript);
        // Both bounds are inclusive, so three chosen devices give 0..2. An empty choice would give
        // an upper bound of -1, which the check above rules out.
        model::SafeArray<std::int32_t> ids(0, static_cast<std::int32_t>(chosen.size()) - 1);
        for (std::size_t i = 0; i < chosen.size(); ++i) ids[static_cast<std::int32_t>(i)] = chosen[i];
        std::int32_t result = 0;
        {
            // The inner block ends the wait before the message box opens, and also when the send
            // raises; result is declared outside so that it outlives the block.
            model::WaitScope wait;
            result = model::SendDeviceToRt(0, model::gDirPath, ids);
        }
        qtkit::MsgBox(send_rules::ResultText(result), qtkit::vbOKOnly, save_texts::kErrorTitle);
    });
}

// The button is captioned Cancel: it closes the dialog without sending anything.
void SendDevicesForm::BtnOK_Click() { close(); }
