// The parameter dialog's steps table, its hidden raw-value grid and the
// in-place editor over a cell.
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <functional>

#include "PropForm.h"
#include "TabStep.h"
#include "model/Globals.h"
#include "qtkit/Twips.h"
#include "runtime/ScopedFlag.h"
#include "runtime/Trap.h"

namespace params {

namespace {

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// A table cell has no item until one is set, so one is created at first use; setItem hands it to
// the table, which then deletes it.
void SetItemText(QTableWidget* grid, int row, int col, const QString& text) {
    QTableWidgetItem* item = grid->item(row, col);
    if (!item) {
        item = new QTableWidgetItem();
        grid->setItem(row, col, item);
    }
    item->setText(text);
}

} // namespace

// Rows here count the heading as row 0, so r = 1 reads table row 0. GrLastRow and the current-cell
// helpers use the same counting, while ShowStepRow and the model count steps from 0.
QString PropForm::StepCellText(int r, int c) const {
    if (r == 0) {
        const QTableWidgetItem* header = StepGrid->horizontalHeaderItem(c);
        return header ? header->text() : QString();
    }
    const QTableWidgetItem* item = StepGrid->item(r - 1, c);
    return item ? item->text() : QString();
}

int PropForm::StepRows() const { return StepGrid->rowCount() + 1; }
// With no current cell Qt returns -1, which becomes 0, the heading row.
int PropForm::CurrentStepRow() const { return StepGrid->currentRow() + 1; }
int PropForm::CurrentStepCol() const { return StepGrid->currentColumn(); }
void PropForm::SetCurrentStepCell(int r, int c) { StepGrid->setCurrentCell(r - 1, c); }

void PropForm::ResetStepGrid() {
    rt::Trap(u"Error at Reseting Step_Grid", [&] {
        const bool talvek = rules_.Talvek();
        for (int r = 0; r < StepGrid->rowCount(); ++r)
            for (int c = 0; c < kStepColumns; ++c) SetItemText(StepGrid, r, c, QString());
        QStringList header = {QStringLiteral("#"),   QStringLiteral("Name"),     QStringLiteral("Min"),
                              QStringLiteral("Max"), QStringLiteral("Discrete"), QStringLiteral("Stopper")};
        if (talvek)
            header << QString() << QString();
        else
            header << QStringLiteral("Dark Gel") << QStringLiteral("Icon");
        StepGrid->setHorizontalHeaderLabels(header);
        // Widths are in twips; the 0 hides the Icon column for both families.
        static const int kWidths[kStepColumns] = {400, 1000, 600, 600, 700, 700, 800, 0};
        for (int c = 0; c < kStepColumns; ++c) StepGrid->setColumnWidth(c, qtkit::TwipsToPixels(kWidths[c]));
        // Has to follow the loop, which gives this column 800 twips for both families.
        if (talvek) StepGrid->setColumnWidth(kColDarkGel, 0);
    });
}

void PropForm::RefreshStepGrid() {
    rt::Trap(u"Error at Refreshing Step_Grid", [&] {
        // Keeps click handlers that test the flag from switching the view while the buttons are
        // set here; the rows are shown once, further down.
        rt::ScopedFlag press(bUserPress);
        const model::DeviceParam& p = rules_.Param();
        const bool sixteenBit = ComboParResoulution->currentIndex() == 1;
        steps_.Load(p.Steps, sixteenBit);
        // The view follows the resolution, also with no steps: the home value
        // is shown in it.
        Option1->setChecked(true);
        if (!sixteenBit) {
            OptionWork16Bit->setEnabled(false);
        } else if (!rules_.Talvek()) {
            OptionWork16Bit->setEnabled(true);
            OptionWork16Bit->setCheckState(Qt::Checked);
        }
        ShowSteps();
        SetStepButtons();
        // The last step is the selected one, so the step commands act at once.
        if (steps_.Count() > 0) SetCurrentStepCell(steps_.Count(), kColName);
    });
}

void PropForm::ShowSteps() {
    // Both tables need their rows before ShowStepRow runs, since setItem cannot place an item in a
    // row that does not exist.
    StepGrid->setRowCount(steps_.Count());
    BackGrid->setRowCount(steps_.Count());
    for (int i = 0; i < steps_.Count(); ++i) ShowStepRow(i);
}

void PropForm::ShowStepRow(int step) {
    for (int c = 0; c < kStepColumns; ++c) SetItemText(StepGrid, step, c, steps_.Text(step, c));
    SetItemText(BackGrid, step, 0, steps_.RawMin(step));
    SetItemText(BackGrid, step, 1, steps_.RawMax(step));
}

void PropForm::SetStepButtons() {
    const int n = steps_.Count();
    // With one step left DelStep is disabled, so the button cannot empty the list.
    DelStep->setEnabled(n > 1);
    facetButton4->setEnabled(n > 1);
    AddStep->setEnabled(n < kMaxSteps);
}

namespace {

// Draws a step's row again however its commit ends: a refused or failed edit
// shows the step as the model still holds it.
class RedrawStep {
public:
    RedrawStep(std::function<void()> redraw) : redraw_(std::move(redraw)) {}
    ~RedrawStep() { redraw_(); }
    // A copy would run the redraw a second time when it is destroyed.
    RedrawStep(const RedrawStep&) = delete;
    RedrawStep& operator=(const RedrawStep&) = delete;

private:
    std::function<void()> redraw_;
};

} // namespace

// Commits to the cell recorded by OpenGridText, not the current one, because the selection may
// have moved when focus left the editor. The redraw object runs after CommitCell in every case, so
// a refused text is replaced by the model's.
void PropForm::SetBackGridData() {
    const int step = GrLastRow - 1;
    RedrawStep redraw([this, step] {
        if (step >= 0 && step < steps_.Count()) ShowStepRow(step);
    });
    if (steps_.CommitCell(step, GrLastCol, GridText->text(), WorkMode())) CmdApply->setEnabled(true);
}

// Has the model rebuild its raw values for the given mode, then redraws each row, which also
// copies them to BackGrid.
void PropForm::BuildBackGrid(int mode) {
    rt::Trap(u"BuildBackGrid", [&] {
        steps_.RebuildRaw(mode);
        for (int i = 0; i < steps_.Count(); ++i) ShowStepRow(i);
    });
}

void PropForm::OpenGridText(const QString& text) {
    GrLastRow = CurrentStepRow();
    GrLastCol = CurrentStepCol();
    const bool talvek = rules_.Talvek();
    if (GrLastCol == kColName)
        GridText->setMaxLength(talvek ? 6 : 24);
    else if (talvek)
        GridText->setMaxLength(3);
    const QRect cell = StepGrid->visualItemRect(StepGrid->item(GrLastRow - 1, GrLastCol));
    GridText->setGeometry(cell);
    GridText->setText(text);
    GridText->setEnabled(true);
    GridText->show();
    GridText->setFocus();
    GridText->setCursorPosition(GridText->text().size());
}

void PropForm::HideGridText() {
    GridText->hide();
    StepGrid->setFocus();
}

void PropForm::DropGridText() {
    HideGridText();
    const int step = GrLastRow - 1;
    if (step < 0 || step >= steps_.Count()) return;
    ShowStepRow(step);
    // The table moved on when the editor gave up the focus: back to the cell.
    SetCurrentStepCell(GrLastRow, GrLastCol);
}

// True reports the key as handled, including a refused character; false leaves it to the editor.
bool PropForm::GridText_KeyPress(QKeyEvent* key) {
    const int code = key->key();
    if (code == Qt::Key_Escape) {
        DropGridText();
        return true;
    }
    if (code == Qt::Key_Tab || code == Qt::Key_Backtab) {
        GridShift = code == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
        rt::Trap(u"GridText_KeyPress", [&] {
            HideGridText();
            SetBackGridData();
            MoveAfterTab(GridShift);
            GridShift = false;
        });
        return true;
    }
    if (IsEnter(code)) {
        rt::Trap(u"GridText_KeyPress", [&] {
            SetBackGridData();
            HideGridText();
            const int r = GrLastRow;
            // Enter moves down one row and wraps: with 3 steps, row 2 leads to 3 and row 3 to 1.
            SetCurrentStepCell(r >= steps_.Count() ? 1 : r + 1, GrLastCol);
        });
        return true;
    }
    // Value cells of a Talvek parameter take digits and "/" only.
    if (GridText->maxLength() == 3 && !key->text().isEmpty() && code != Qt::Key_Backspace) {
        const QChar ch = key->text().at(0);
        // isDigit also accepts digits of other scripts, hence the limit to code points below 128.
        // Keys without text, such as the arrows, do not get here.
        if (!(ch.isDigit() && ch.unicode() < 128) && ch != QLatin1Char('/')) return true;
    }
    return false;
}

void PropForm::MoveAfterTab(bool backwards) {
    const int n = steps_.Count();
    if (n == 0) return;
    // TabStep works in rows counted from 1, so n is the last step row.
    const auto [r, c] = TabStep(GrLastRow, GrLastCol, n, LastShownStepCol(), backwards);
    SetCurrentStepCell(r, c);
}

void PropForm::GridText_Validate() {
    // Hidden first, so a message shown by the commit cannot run it twice.
    GridText->hide();
    rt::Trap(u"GridText_Validate", [&] { SetBackGridData(); });
}

// Lets a caller finish an open edit before it goes on. A hidden editor means nothing is pending
// and gives true; otherwise the result is whether the model took the text. Unlike SetBackGridData
// it leaves CmdApply alone.
bool PropForm::CommitOpenEditor() {
    if (!GridText->isVisible()) return true;
    GridText->hide();
    const int step = GrLastRow - 1;
    RedrawStep redraw([this, step] {
        if (step >= 0 && step < steps_.Count()) ShowStepRow(step);
    });
    return steps_.CommitCell(step, GrLastCol, GridText->text(), WorkMode());
}

} // namespace params
