// Apply, OK and Cancel of the parameter dialog.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "PropForm.h"
#include "model/MainFormPort.h"
#include "qtkit/Prompt.h"
#include "runtime/Trap.h"

namespace params {

ApplyInput PropForm::Input() const {
    ApplyInput in;
    in.home = TxtHome->text();
    in.backHome = BackHome->text();
    in.decimal = Option1->isChecked();
    in.resolutionIndex = ComboParResoulution->currentIndex();
    in.fine = Txt16->text();
    in.typeName = ComboName->currentText();
    in.libType = ComboType->currentText();
    in.bank = ComboBank->currentIndex();
    in.name = TextParName->text();
    in.profileIndex = ComboParamProfile->currentIndex();
    in.invert = Check2->isChecked();
    in.excluded = Check3->isChecked();
    in.tracking = Check4->isChecked();
    in.priorityIndex = ComboParamPriority->currentIndex();
    return in;
}

void PropForm::CmdApply_Click() {
    OkToSave = false;
    // What is still being typed counts, as if the focus had left it.
    bool edits = false;
    rt::Trap(u"Error Applying !", [&] { edits = CommitOpenEditor() && CommitHomeEdit(); });
    if (!edits) return;
    const ApplyOutcome out = rules_.Apply(Input(), steps_);
    if (out.fineText) Txt16->setText(*out.fineText);
    if (out.focus == ApplyFocus::Home) TxtHome->setFocus();
    if (out.focus == ApplyFocus::Fine) Txt16->setFocus();
    if (!out.ok) return;
    if (out.storedEightBit) ShowStoredEightBit();
    CmdApply->setEnabled(false);
    OkToSave = true;
}

void PropForm::ShowStoredEightBit() {
    // As a choice of "8 bit" does: the LSB offset and the 16-bit view go off.
    ComboParResoulution->setCurrentIndex(0);
    ComboParResoulution_Click();
    // Talvek shows the same numbers in both resolutions. Orvalis draws its
    // view from raw values: they become the stored bytes' raw values, as a
    // reopening makes them.
    if (rules_.Talvek()) return;
    steps_.Load(rules_.Param().Steps, false);
    BackHome->setText(rules_.View().backHome);
    ChangeWorkMode(WorkMode());
}

void PropForm::CmdOk_Click() {
    rt::Trap(u"CmdOk_Click", [&] {
        CmdApply_Click();
        if (!OkToSave) {
            qtkit::MsgBox(QStringLiteral("No Save was done"), qtkit::vbOKOnly, QStringLiteral("Error"));
            return;
        }
        OkToSave = false;
        // Only a complete Apply keeps the parameter when the dialog closes.
        Undo = false;
        model::RequireMainForm().RefreshGrid();
        accept();
    });
}

void PropForm::CmdCancel_Click() {
    Undo = true;
    reject();
}

} // namespace params
