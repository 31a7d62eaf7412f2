// The editor's component class: the one way into the editor.
#include "component/cAxQuorbel.h"

#include "MainForm.h"
#include "model/Globals.h"
#include "model/MainFormPort.h"
#include "qtkit/Twips.h"
#include "runtime/RuntimeError.h"

using model::gLibraryReadOnly;
using model::gLoadMode;
using model::gMainForm;
using model::gStartDeviceId;
using model::SM_NORMAL;
using model::SM_SHOW_DEVICE;

namespace {

MainForm* CurrentMainForm() { return dynamic_cast<MainForm*>(gMainForm); }

constexpr int ErrFormAlreadyShown = 400;

// True while a Start runs: there is one main window per library.
bool startRunning = false;

struct StartScope {
    StartScope() {
        // A Start from inside the running one (a client's timer in its loop)
        // would show the shown window again and free it under the first.
        if (startRunning) rt::Raise(ErrFormAlreadyShown, u"Form already displayed; can't show modally");
        startRunning = true;
    }
    ~StartScope() { startRunning = false; }
    StartScope(const StartScope&) = delete;
    StartScope& operator=(const StartScope&) = delete;
};

} // namespace

cAxQuorbel::cAxQuorbel() = default;

cAxQuorbel::~cAxQuorbel() { Class_Terminate(); }

// Traps nothing: a failure goes back to the caller as the call's failure.
// The window is created and initialised, the start device and the read-only
// flag stored, and only then shown, so its load step sees both.
int32_t cAxQuorbel::Start(int32_t mode, int32_t id, bool readOnly, bool bModal) {
    const StartScope running;
    gLoadMode = mode;
    MainForm* form = CurrentMainForm();
    if (!form) {
        form = new MainForm();
        gMainForm = form;
    }
    gStartDeviceId = mode == SM_SHOW_DEVICE ? id : 0;
    if (mode == SM_NORMAL || mode == SM_SHOW_DEVICE) gLibraryReadOnly = readOnly;

    form->ShowForm(bModal);

    if (form->IsFormLoaded()) form->UnloadForm();
    gMainForm = nullptr;
    delete form;
    return 0;
}

bool cAxQuorbel::GetMainFormPosition(float& Left, float& Top) {
    const MainForm* form = CurrentMainForm();
    if (!form || form->IsLoadStepRunning()) return false;
    const QPoint edge = form->OuterTopLeft();
    Left = static_cast<float>(qtkit::PixelsToTwips(edge.x()));
    Top = static_cast<float>(qtkit::PixelsToTwips(edge.y()));
    return true;
}

// The window keeps its place in gMainForm: only a failed Start leaves one.
void cAxQuorbel::Class_Terminate() {
    if (MainForm* form = CurrentMainForm()) form->UnloadForm();
}
