// The parameter dialog's display modes, the home value box and the resolution box.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "PropForm.h"
#include "model/Globals.h"
#include "model/ValueConversions.h"
#include "qtkit/Prompt.h"
#include "runtime/Convert.h"
#include "runtime/ScopedFlag.h"
#include "runtime/Trap.h"

namespace params {

// Switches the radio buttons, the step rows and the home box to one display mode. bUserPress is
// set meanwhile, so click handlers that test it return instead of starting a second switch.
void PropForm::ChangeWorkMode(int mode) {
    rt::Trap(u"ChangeWorkMode", [&] {
        rt::ScopedFlag press(bUserPress);
        if (mode == kPercent) {
            Option2->setChecked(true);
            OptionWork16Bit->setEnabled(false);
        } else {
            Option1->setChecked(true);
            if (mode == kDecimal16 || ComboParResoulution->currentIndex() == 1) OptionWork16Bit->setEnabled(true);
        }
        steps_.ShowMode(mode);
        for (int i = 0; i < steps_.Count(); ++i) ShowStepRow(i);
        // The home text is computed from the raw value in BackHome, not from the text on show, so
        // switching back and forth adds no rounding loss.
        TxtHome->setText(QString::number(RawToView(BackHome->text(), mode)));
    });
}

void PropForm::Option1_Click() {
    rt::Trap(u"Error at Option1_Click", [&] {
        if (bUserPress) return;
        if (!rules_.Talvek()) {
            ChangeWorkMode(OptionWork16Bit->checkState() == Qt::Checked ? kDecimal16 : kDecimal8);
            return;
        }
        // Only the way back from the percent view restores the kept values.
        if (!talvekPercent_) return;
        steps_.ShowTalvekDecimal();
        for (int i = 0; i < steps_.Count(); ++i) ShowStepRow(i);
        SetTalvekStepCommandsEnabled(true);
        Frame4->setEnabled(true);
        StepGrid->setEnabled(true);
        TxtHome->setText(BackHome->text());
        TxtHome->setReadOnly(false);
        // Cleared last: if a step above fails, the form still counts as showing percent and the
        // next click restores again.
        talvekPercent_ = false;
    });
}

void PropForm::Option2_Click() {
    const bool done = rt::Trap(u"Error at Option2_Click", [&] {
        if (!rules_.Talvek()) {
            ChangeWorkMode(kPercent);
            return;
        }
        // A second pass would save the percent text over the decimal value kept in BackHome.
        if (talvekPercent_) return;
        steps_.ShowTalvekPercent();
        for (int i = 0; i < steps_.Count(); ++i) ShowStepRow(i);
        SetTalvekStepCommandsEnabled(false);
        BackHome->setText(TxtHome->text());
        TxtHome->setReadOnly(true);
        // Set before the conversion, so if CInt or the percent function fails, Option1_Click can
        // still bring back the text saved in BackHome.
        talvekPercent_ = true;
        if (!rt::IsNumeric(TxtHome->text().toStdU16String())) TxtHome->setText(QStringLiteral("0"));
        TxtHome->setText(QString::number(model::Dmx8ToPercentI(rt::CInt(TxtHome->text().toStdU16String()))));
    });
    // A view that could not be made leaves the decimal view chosen.
    if (!done && rules_.Talvek() && !talvekPercent_) {
        rt::ScopedFlag press(bUserPress);
        Option1->setChecked(true);
    }
}

void PropForm::OptionWork16Bit_Click() {
    rt::Trap(u"OptionWork16Bit_Click", [&] {
        if (bUserPress || rules_.Talvek()) return;
        ChangeWorkMode(OptionWork16Bit->checkState() == Qt::Unchecked ? kDecimal8 : kDecimal16);
    });
}

void PropForm::SetOptionWork16Bit(Qt::CheckState state) {
    if (OptionWork16Bit->checkState() == state) return;
    OptionWork16Bit->setCheckState(state);
    // A change from code runs the box's click, as a tick by the user does.
    OptionWork16Bit_Click();
}

void PropForm::SetTalvekStepCommandsEnabled(bool enabled) {
    PictureEditSteps->setEnabled(enabled);
    PictureEditSTepsTable->setEnabled(enabled);
}

void PropForm::ComboParResoulution_Click() {
    CmdApply->setEnabled(true);
    rt::Trap(u"ComboParResoulution_Click", [&] {
        if (!model::gComboClickOn) return;
        const bool sixteenBit = ComboParResoulution->currentIndex() == 1;
        Txt16->setEnabled(sixteenBit);
        SetOptionWork16Bit(sixteenBit ? Qt::Checked : Qt::Unchecked);
        // Needed for 8 bit as well: the decimal branch of ChangeWorkMode can enable this box but
        // has no path that disables it.
        OptionWork16Bit->setEnabled(sixteenBit);
    });
}

bool PropForm::TxtHome_Validate() {
    bool accepted = false;
    rt::Trap(u"TxtHome_Validate", [&] {
        // In kDecimal8 a text of 300 already fails in CByte, before this comparison; Trap catches
        // it and accepted stays false. In 16-bit decimal, 65536 passes the conversion and is
        // stopped here.
        if (HomeRawFromText(TxtHome->text(), WorkMode()) > 65535) {
            qtkit::MsgBox(QStringLiteral("Data isn't valid !! Try again"), qtkit::vbOKOnly, QStringLiteral("Error"));
            TxtHome->setFocus();
            return;
        }
        accepted = true;
    });
    return accepted;
}

void PropForm::TxtHome_LostFocus() {
    rt::Trap(u"TxtHome_LostFocus", [&] {
        BackHome->setText(QString::number(HomeRawFromText(TxtHome->text(), WorkMode())));
        // Reached only when the conversion worked, so a flag still set tells CommitHomeEdit that
        // BackHome was not updated.
        homeEdited_ = false;
    });
}

// True means that nothing is pending: a Talvek form, an untouched box, or an edit that passed
// validation and reached BackHome.
bool PropForm::CommitHomeEdit() {
    if (rules_.Talvek() || !homeEdited_) return true;
    if (!TxtHome_Validate()) return false;
    TxtHome_LostFocus();
    return !homeEdited_;
}

} // namespace params
