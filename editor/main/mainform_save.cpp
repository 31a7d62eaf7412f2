// The save commands of the tool bar.
#include "MainForm.h"
#include "runtime/Trap.h"

// The save road arrives with the saving commands; until then Save writes nothing.
void MainForm::SaveButton_Click() {
    rt::Trap(u"SaveButton_Click", [] {});
}
