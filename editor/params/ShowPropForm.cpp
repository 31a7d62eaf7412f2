// Opens the parameter properties dialog.
#include <QWidget>

#include "ParamsDialogs.h"
#include "PropForm.h"
#include "runtime/Trap.h"

namespace params {

void ShowPropForm(QWidget* owner) {
    PropForm form(owner ? owner->window() : nullptr);
    // A parameter the dialog cannot show is reported, and the dialog stays shut.
    if (const auto problem = form.LoadProblem()) {
        rt::Report(u"Error at PropForm Load", *problem);
        return;
    }
    form.setWindowModality(Qt::ApplicationModal);
    form.exec();
}

} // namespace params
