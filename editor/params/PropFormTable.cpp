// The steps table's own mouse and keyboard handling, and the current step's icon.
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <tuple>

#include "IconPreview.h"
#include "PropForm.h"
#include "TabStep.h"
#include "model/FileExists.h"
#include "runtime/Trap.h"

namespace params {

namespace {

constexpr int kLastCol = kStepColumns - 1;

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

} // namespace

// Mouse and Space toggling are both limited to these columns. The upper end follows
// LastShownStepCol, so a flag column that is not shown cannot be changed.
bool PropForm::IsShownFlagColumn(int col) const { return col >= kColDiscrete && col <= LastShownStepCol(); }

// Acts only while the current cell is in the number column. The current row counts from 1, with 0
// or less meaning no step, while the widget counts rows from 0, hence r - 1.
void PropForm::SelectWholeStep() {
    const int r = CurrentStepRow();
    if (r <= 0 || CurrentStepCol() != kColNumber) return;
    StepGrid->setRangeSelected(QTableWidgetSelectionRange(r - 1, 0, r - 1, kLastCol), true);
}

void PropForm::StepGrid_MouseDown(const QPoint& pos) {
    CmdApply->setEnabled(true);
    const QModelIndex at = StepGrid->indexAt(pos);
    if (!at.isValid()) return;
    SetCurrentStepCell(at.row() + 1, at.column());
    if (!IsShownFlagColumn(at.column())) return;
    const int step = at.row();
    // Any text other than "No" counts as set, so a press turns it to "No". Space is stricter and
    // leaves such a cell alone.
    const bool no = steps_.Text(step, at.column()) == QLatin1String("No");
    steps_.SetText(step, at.column(), YesNo(no));
    ShowStepRow(step);
}

void PropForm::StepGrid_Click() {
    rt::Trap(u"StepGrid_Click", [&] {
        if (TalvekPercentGate()) return;
        SelectWholeStep();
    });
}

void PropForm::StepGrid_DblClick() {
    rt::Trap(u"StepGrid_DblClick", [&] {
        if (TalvekPercentGate()) return;
        GrLastRow = CurrentStepRow();
        GrLastCol = CurrentStepCol();
        if (GrLastRow <= 0) return;
        if (GrLastCol == kColNumber) {
            SelectWholeStep();
            return;
        }
        // The icon is chosen with the browse command, never typed.
        if (GrLastCol == kColName || GrLastCol == kColMin || GrLastCol == kColMax)
            OpenGridText(steps_.Text(GrLastRow - 1, GrLastCol));
        if (GrLastCol == kColDarkGel && !rules_.Talvek()) ButtonBrowseIcon_Click();
    });
}

// Enter moves down within its column and ignores backwards; Tab uses wrapColumns and lets TabStep
// choose both row and column. With no current row, both start from row 1.
void PropForm::MoveStepCell(int dRow, bool wrapColumns, bool backwards) {
    const int n = steps_.Count();
    if (n == 0) return;
    int r = std::max(CurrentStepRow(), 1);
    int c = CurrentStepCol();
    // Past the last step the move wraps to the first: with 3 steps, row 3 plus 1 gives 4, which
    // becomes row 1.
    if (!wrapColumns)
        r = r + dRow > n ? 1 : r + dRow;
    else
        std::tie(r, c) = TabStep(r, c, n, LastShownStepCol(), backwards);
    SetCurrentStepCell(r, c);
}

bool PropForm::StepGrid_KeyDown(QKeyEvent* key) {
    CmdApply->setEnabled(true);
    const int code = key->key();
    // Other modifier bits, such as the keypad one, are masked out, because the Tab test below
    // compares mods for equality.
    const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool tab = code == Qt::Key_Tab || code == Qt::Key_Backtab;
    // Ctrl+Tab leaves the table, as everywhere in Qt.
    if (tab && (mods & Qt::ControlModifier)) {
        if (mods & Qt::ShiftModifier)
            focusPreviousChild();
        else
            focusNextChild();
        return true;
    }
    // In this view the table's own keys are swallowed without effect, and other keys are reported
    // as not handled.
    if (TalvekPercentGate()) return tab || IsEnter(code) || code == Qt::Key_Space;
    if (IsEnter(code)) {
        MoveStepCell(1, false, false);
        return true;
    }
    if (tab) {
        // Qt usually reports Shift+Tab as Key_Backtab, but Key_Tab with Shift is accepted too.
        // Alt+Tab moves nothing yet still counts as handled.
        const bool backwards = code == Qt::Key_Backtab || mods == Qt::ShiftModifier;
        if (mods == Qt::NoModifier || backwards) MoveStepCell(0, true, backwards);
        return true;
    }
    if (code == Qt::Key_Space) {
        const int r = CurrentStepRow();
        const int c = CurrentStepCol();
        // Space toggles flags only; a name reading "Yes" stays a name.
        if (r > 0 && IsShownFlagColumn(c)) {
            const QString text = steps_.Text(r - 1, c);
            if (text == QLatin1String("No") || text == QLatin1String("Yes")) {
                steps_.SetText(r - 1, c, YesNo(text == QLatin1String("No")));
                ShowStepRow(r - 1);
            }
        }
        return true;
    }
    return false;
}

// Control characters and Delete (127) are left to the caller. Printable text is always reported as
// handled, even where the cell takes no typing, so the table never acts on it itself.
bool PropForm::StepGrid_KeyPress(const QString& typed) {
    if (typed.isEmpty() || typed.at(0).unicode() < 32 || typed.at(0).unicode() == 127) return false;
    const int r = CurrentStepRow();
    const int c = CurrentStepCol();
    // The read-only percent view keeps its values (Apply takes the kept
    // ones); a step's name can still be typed.
    if (TalvekPercentGate() && c != kColName) return true;
    if (r <= 0 || (c != kColName && c != kColMin && c != kColMax)) return true;
    // Only the displayed item is blanked; steps_ keeps the old value. The editor opens holding
    // just the typed text, so typing replaces the value instead of appending to it.
    StepGrid->item(r - 1, c)->setText(QString());
    OpenGridText(typed);
    return true;
}

void PropForm::StepGrid_RowColChange() {
    if (rules_.Talvek()) return;
    rt::Trap(u"StepGrid_RowColChange", [&] {
        const int r = CurrentStepRow();
        // No current step is treated like a step without an icon, so the preview is cleared
        // instead of keeping the previous step's picture.
        const QString icon = r > 0 ? steps_.Text(r - 1, kColIcon) : QString();
        if (icon.isEmpty()) {
            ClearIconPreview(ImageTemp);
            return;
        }
        const QString path = IconPathOf(icon);
        if (model::FileExists(path.toStdU16String()))
            ShowIconPreview(ImageTemp, path, icon);
        else
            ClearIconPreview(ImageTemp);
    });
}

void PropForm::StepGrid_Scroll() {
    // An open editor is committed, never left hidden over an emptied cell.
    if (GridText->isVisible()) GridText_Validate();
}

} // namespace params
