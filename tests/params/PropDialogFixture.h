#pragma once
// The parameter dialog shown on a parameter of the fake main window, with a
// prompt nobody scripted failing the test.
#include <memory>

#include "PropFixture.h"
#include "PropForm.h"
#include "qtkit/ScriptedPrompter.h"

namespace params::testing {

class PropDialogTest : public PropTest {
protected:
    void SetUp() override {
        PropTest::SetUp();
        qtkit::ScriptedPrompter::SetFailureHook([](const std::string& m) { ADD_FAILURE() << m; });
    }
    void TearDown() override {
        dialog.reset();
        qtkit::ScriptedPrompter::SetFailureHook({});
        PropTest::TearDown();
    }
    PropForm& Open(int slot) {
        OpenOn(slot);
        dialog = std::make_unique<PropForm>();
        dialog->show();
        return *dialog;
    }

    std::unique_ptr<PropForm> dialog;
};

} // namespace params::testing
