// OK of the control dialog: the rules check and write, the window reports.
#include <QCheckBox>
#include <QLineEdit>

#include "ControlForm.h"
#include "model/MainFormPort.h"
#include "qtkit/Prompt.h"
#include "runtime/RuntimeError.h"
#include "runtime/Trap.h"

namespace params {

ControlFormInput ControlForm::Input() const {
    ControlFormInput in;
    in.broadcast = CheckBroadcast->isChecked();
    in.offset = TextOffset->text();
    in.returnValue = TextVal->text();
    in.controlName = TextControlName->text();
    in.broadName = TextBroad->text();
    in.broadValue = TextValue->text();
    in.broadTime = TextTime->text();
    for (int r = 1; r <= DataRows(); ++r)
        in.rows.push_back({CellText(r, 0), CellText(r, 1), CellText(r, 2), CellText(r, 3)});
    return in;
}

void ControlForm::OK_Click() {
    rt::Trap(u"OK_Click", [&] {
        // A button takes no focus when clicked: an open cell editor commits here.
        if (editing_) GridText_Validate();
        try {
            if (const std::optional<ControlStop> stop = rules_.Ok(Input())) {
                qtkit::MsgBox(stop->text, qtkit::vbOKOnly, stop->title);
                return;
            }
        } catch (const std::exception& e) {
            if (model::gMainForm && model::gMainForm->bInDebug()) throw;
            // OK's own box; nothing was written.
            const rt::RuntimeError error = rt::ToRuntimeError(e);
            qtkit::MsgBox(QStringLiteral("Error !\r\nError number : %1\r\nError : %2")
                              .arg(error.Number())
                              .arg(QString::fromStdU16String(error.Description())));
            return;
        }
        accept();
    });
}

} // namespace params
