// The parameter menu's commands on the wheel page: Copy, Cut, Delete and
// Paste of the assignment in the grid's current cell.
#include "MainForm.h"
#include "runtime/Trap.h"

void WheelsPage::CopyPar_Click() {}

void WheelsPage::CutPar_Click() {}

void WheelsPage::DeletePar_Click() {}

void WheelsPage::PastePar_Click() {}
