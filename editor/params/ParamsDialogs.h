#pragma once
// How the configuration page opens the two modal dialogs. Each runs to its
// end before returning; the page reads the result from the records.
class QWidget;

namespace params {

// The parameter properties dialog for slot gCurParamIndex of the current
// device (the one named by the selected tree node); gParamBackup holds a copy
// of that parameter when it opens.
void ShowPropForm(QWidget* owner);

// The control-channel dialog of the current device; gPrevControlOffset holds
// its control offset when it opens. The caller has disabled the main window;
// the dialog enables it again however it closes.
void ShowControlForm(QWidget* owner);

} // namespace params
