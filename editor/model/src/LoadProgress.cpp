/*
 * Takes the status callback that the device library makes. A failed item's index goes to the
 * innermost live LoadFailuresSeen, if there is one, and then the main form's status panels show
 * either the position, such as (3/10), or Error. No exception leaves StatusChange.
 */
#include "model/LoadProgress.h"

#include "model/Globals.h"
#include "model/MainFormPort.h"
#include "runtime/Convert.h"
#include "runtime/Trap.h"

namespace model {

namespace {
LoadFailuresSeen* gFailuresSeen = nullptr;
} // namespace

// Objects nest like a stack through gFailuresSeen: the newest collects the failures and its
// destructor reinstates the outer one. They must therefore be destroyed in reverse order of
// creation.
LoadFailuresSeen::LoadFailuresSeen() : outer_(gFailuresSeen) { gFailuresSeen = this; }
LoadFailuresSeen::~LoadFailuresSeen() { gFailuresSeen = outer_; }

void NoteLoadFailure(std::int32_t index) {
    if (gFailuresSeen) gFailuresSeen->indexes_.push_back(index);
}

} // namespace model

namespace {

void ShowProgress(std::int32_t index, std::int16_t failed) {
    using namespace model;
    const std::int16_t total = rt::ToI16(static_cast<long long>(gDevices.UBound()) + 1);
    MainFormPort& form = RequireMainForm();
    form.SetStatusPanelText(3, u"Preparing Devices... ");
    if (failed == 0) {
        const std::int32_t shown = rt::ToI32(static_cast<long long>(index) + 1);
        form.SetStatusPanelText(
            2, u"(" + rt::CStr(static_cast<long long>(shown)) + u"/" + rt::CStr(static_cast<long long>(total)) + u")");
    } else {
        form.SetStatusPanelText(2, u"Error");
    }
}

} // namespace

extern "C" void StatusChange(std::int32_t index, std::int16_t failed) {
    // Noted before the display and in its own try, so that a missing main form, which makes
    // ShowProgress raise, doesn't lose the index.
    if (failed != 0) {
        try {
            model::NoteLoadFailure(index);
        } catch (...) {}
    }
    // With the debug switch on, a failure would pass to the caller, which is
    // the library's C code here: report it instead of unwinding through it.
    try {
        rt::Trap(u"StatusChange", [&] { ShowProgress(index, failed); });
    } catch (const rt::RuntimeError& e) {
        try {
            rt::Report(u"StatusChange", e);
        } catch (...) {}
    } catch (const std::exception& e) {
        try {
            rt::Report(u"StatusChange", rt::ToRuntimeError(e));
        } catch (...) {}
    } catch (...) {}
}
