#pragma once
// Escape in a dialog. Qt closes a dialog on it as Cancel would, dropping
// every edit since the last commit; ours close by their buttons and their
// close box only. A control that takes Escape itself (a cell editor) still
// gets it first.
class QDialog;

namespace qtkit {

void KeepOpenOnEscape(QDialog* dialog);

} // namespace qtkit
