// The details page's text fields: focus, key and validation handlers, and
// the commit step that guards the record.
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>

#include "MainForm.h"
#include "details/DetailsPage.h"
#include "model/DeviceChecks.h"
#include "model/Globals.h"
#include "model/Messages.h"
#include "model/NameText.h"
#include "model/Stelvar.h"
#include "runtime/Convert.h"
#include "runtime/ScopedFlag.h"
#include "runtime/Trap.h"

using model::gDevices;

namespace {

// A key that the platform reports as a typed character (Backspace and
// control keys such as Ctrl+V included), as a key-press handler sees them.
bool IsCharacterKey(const QEvent* event) {
    return event->type() == QEvent::KeyPress && !static_cast<const QKeyEvent*>(event)->text().isEmpty();
}

// Selected once the click that gave the focus has placed its cursor.
void SelectAllSoon(QLineEdit* field) {
    QTimer::singleShot(0, field, [field] { field->selectAll(); });
}

} // namespace

bool DetailsPage::eventFilter(QObject* watched, QEvent* event) {
    // An empty page (no device shown) has nothing a handler could mark or check.
    if (!ShowsDevice()) return FormPage::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        if (watched == TxtId) TxtId_GotFocus();
        if (watched == TxtName) TxtName_GotFocus();
        if (watched == TxtSname) TxtSname_GotFocus();
        if (watched == TextSpanPan) TextSpanPan_GotFocus();
        if (watched == TextSpanTilt) TextSpanTilt_GotFocus();
    } else if (event->type() == QEvent::FocusOut && watched == TxtId) {
        // A message box or menu taking the focus is no move to another field.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !validatingId_)
            QTimer::singleShot(0, this, [this] { ValidateIdAfterFocusLeft(); });
    } else if (IsCharacterKey(event)) {
        if (watched == TxtId) TxtId_KeyPress();
        if (watched == TxtName) TxtName_KeyPress();
        if (watched == TextSpanPan) TextSpanPan_KeyPress();
        if (watched == TextSpanTilt) TextSpanTilt_KeyPress();
    }
    return FormPage::eventFilter(watched, event);
}

void DetailsPage::Field_Edited() {
    if (form_.bUserPress || !ShowsDevice()) return;
    rt::Trap(u"Field_Edited", [] { model::MarkDeviceModified(); });
}

void DetailsPage::TxtId_GotFocus() {
    rt::Trap(u"TxtId_GotFocus", [this] { SelectAllSoon(TxtId); });
}

// The filter itself is the field's validator.
void DetailsPage::TxtId_KeyPress() {
    rt::Trap(u"TxtId_KeyPress", [] { model::MarkDeviceModified(); });
}

void DetailsPage::TxtName_GotFocus() {
    rt::Trap(u"TxtName_GotFocus", [this] {
        model::MarkDeviceModified();
        SelectAllSoon(TxtName);
    });
}

// Also for a key the validator drops.
void DetailsPage::TxtName_KeyPress() {
    if (TxtNameTag.isEmpty()) TxtNameTag = QStringLiteral("1");
}

void DetailsPage::TxtSname_GotFocus() {
    rt::Trap(u"TxtSname_GotFocus", [this] {
        model::MarkDeviceModified();
        SelectAllSoon(TxtSname);
    });
}

void DetailsPage::TextSpanPan_GotFocus() {
    rt::Trap(u"TextSpanPan_GotFocus", [this] { SelectAllSoon(TextSpanPan); });
}

void DetailsPage::TextSpanTilt_GotFocus() {
    rt::Trap(u"TextSpanTilt_GotFocus", [this] { SelectAllSoon(TextSpanTilt); });
}

void DetailsPage::TextSpanPan_KeyPress() {
    rt::Trap(u"TxtId_KeyPress", [this] {
        model::MarkDeviceModified();
        TextSpanPanTag = QStringLiteral("0");
    });
}

void DetailsPage::TextSpanTilt_KeyPress() {
    rt::Trap(u"TxtId_KeyPress", [this] {
        model::MarkDeviceModified();
        TextSpanPanTag = QStringLiteral("0");
    });
}

void DetailsPage::TxtId_Validate(bool& Cancel) {
    rt::ScopedFlag validating(validatingId_);
    const bool finished = rt::Trap(u"TxtId_Validate", [&] {
        const std::u16string text = TxtId->text().toStdU16String();
        if (text.empty() || text == u"0") {
            model::ShowError(u"Please Enter Device ID !");
            Cancel = true;
            return;
        }
        const std::int32_t id = rt::CLng(text);
        if (id >= 30001 || id < 1) {
            model::ShowError(u"Device ID should be positive and less that 30000.");
            Cancel = true;
            return;
        }
        if (CheckIfIdExist(id, form_.devIndex) || IdTakenInLibrary(id)) {
            model::ShowError(u"Device ID Exists !");
            Cancel = true;
        }
    });
    // The commit step holds a text that cannot be stored as well.
    if (!finished) lastIdCheckFailed_ = true;
}

bool DetailsPage::IdTakenInLibrary(std::int32_t id) {
    // A listed Talvek device shows its ID only once loaded; an Orvalis
    // library's IDs are all in memory from the headers.
    if (!form_.bTalvekOptionCreateType()) return false;
    const model::DeviceRecord& d = std::as_const(gDevices)[form_.devIndex];
    const bool isNew = qtkit::KeyedTree::TagOf(ShownNode()) == QStringLiteral("New");
    if (!isNew && d.Id == id) return false;
    // The device's own file on disk, under the name it still has there.
    const std::optional<model::PendingRename> pending = PendingRenameOf(form_.devIndex);
    const std::u16string onDisk = pending ? pending->oldName : std::u16string(model::TrimAtNull(d.Name.View()));
    return model::CheckIdExist(model::gDirPath, id, onDisk) == model::kStelvarInUse;
}

void DetailsPage::ValidateIdAfterFocusLeft() {
    if (TxtId->hasFocus() || !ShowsDevice()) return;
    bool cancel = false;
    TxtId_Validate(cancel);
    if (cancel) TxtId->setFocus(Qt::OtherFocusReason);
}

bool DetailsPage::CommitPage() {
    if (model::gCurrentTab != 1 || !ShowsDevice()) return true;
    bool cancel = false;
    lastIdCheckFailed_ = false;
    TxtId_Validate(cancel);
    if (cancel || lastIdCheckFailed_) {
        TxtId->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return CheckNewName();
}

bool DetailsPage::CheckNewName() {
    const std::u16string name = TxtName->text().toStdU16String();
    if (name == model::TrimAtNull(gDevices[form_.devIndex].Name.View())) return true;
    const std::u16string refusal = model::DeviceNameRefusal(name, form_.devIndex);
    if (refusal.empty()) return true;
    model::ShowError(refusal.c_str());
    TxtName->setFocus(Qt::OtherFocusReason);
    return false;
}

QTreeWidgetItem* DetailsPage::ShownNode() const { return form_.Tree.SelectedNode(); }

bool DetailsPage::ShowsDevice() const {
    const QTreeWidgetItem* node = ShownNode();
    if (!node || LibraryTree::IsRootNode(node) || LibraryTree::IsFamilyKey(node->data(0, kNodeKeyRole).toString()))
        return false;
    const auto& devices = std::as_const(gDevices);
    return devices.IsAllocated() && form_.devIndex >= devices.LBound() && form_.devIndex <= devices.UBound();
}
