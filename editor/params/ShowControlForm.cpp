// Opens the control-channel dialog.
#include <QWidget>

#include "ControlForm.h"
#include "ParamsDialogs.h"

namespace params {

namespace {

// The main window comes back however the dialog ends, even when it never opens.
class EnableOnExit {
public:
    explicit EnableOnExit(QWidget* w) : w_(w) {}
    ~EnableOnExit() {
        if (w_) w_->setEnabled(true);
    }
    EnableOnExit(const EnableOnExit&) = delete;
    EnableOnExit& operator=(const EnableOnExit&) = delete;

private:
    QWidget* w_;
};

} // namespace

void ShowControlForm(QWidget* owner) {
    QWidget* mainWindow = owner ? owner->window() : nullptr;
    EnableOnExit enable(mainWindow);
    // No parent: a child of the disabled main window would be disabled too.
    ControlForm form(mainWindow);
    form.setWindowModality(Qt::ApplicationModal);
    form.exec();
}

} // namespace params
