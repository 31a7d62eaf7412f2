// The command grid of the control dialog: its cells, keys and in-place editor.
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

#include "ControlForm.h"
#include "KeyFilters.h"
#include "qtkit/Prompt.h"
#include "runtime/Trap.h"

namespace params {

namespace {

constexpr int kIconCol = 3;
constexpr int kLastCol = 3;

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

} // namespace

// A cell that was never written has no item and reads as empty text, so callers need no null
// check. Rows are 1-based here and 0-based in Qt, hence r - 1.
QString ControlForm::CellText(int r, int c) const {
    const QTableWidgetItem* item = gr->item(r - 1, c);
    return item ? item->text() : QString();
}

// Creates the item on the first write to a cell; setItem hands its ownership to the table.
void ControlForm::SetCellText(int r, int c, const QString& text) {
    QTableWidgetItem* item = gr->item(r - 1, c);
    if (!item) {
        item = new QTableWidgetItem();
        gr->setItem(r - 1, c, item);
    }
    item->setText(text);
}

// Qt gives -1 when no cell is current, which becomes 0 here; the key and mouse handlers test for
// that with CurrentRow() < 1.
int ControlForm::CurrentRow() const { return gr->currentRow() + 1; }
int ControlForm::CurrentCol() const { return gr->currentColumn(); }

void ControlForm::SetCurrentCell(int r, int c) { gr->setCurrentCell(r - 1, c); }

// Stays in the column and wraps at the end: with 8 data rows, row 8 leads to row 1.
void ControlForm::MoveDown() {
    const int r = CurrentRow();
    SetCurrentCell(r >= DataRows() ? 1 : r + 1, CurrentCol());
}

// Walks the cells in reading order, icon column included: row 2, column 3 leads to row 3, column
// 0, and the last cell of the grid leads back to the first.
void ControlForm::MoveRight() {
    const int r = CurrentRow();
    const int c = CurrentCol();
    if (c < kLastCol) {
        SetCurrentCell(r, c + 1);
    } else {
        SetCurrentCell(r >= DataRows() ? 1 : r + 1, 0);
    }
}

// The mirror of MoveRight: row 1, column 0 wraps to column 3 of the last data row.
void ControlForm::MoveLeft() {
    const int r = CurrentRow();
    const int c = CurrentCol();
    if (c > 0) {
        SetCurrentCell(r, c - 1);
    } else {
        SetCurrentCell(r <= 1 ? DataRows() : r - 1, kLastCol);
    }
}

bool ControlForm::gr_KeyDown(int key, Qt::KeyboardModifiers modifiers) {
    bool handled = false;
    rt::Trap(u"gr_KeyDown", [&] {
        if (CurrentRow() < 1) return;
        if (IsEnter(key)) {
            MoveDown();
            handled = true;
        } else if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            // Qt reports Shift+Tab as Key_Backtab, so both forms must be tested. Tab with one of
            // the listed modifiers also goes back.
            const bool back =
                key == Qt::Key_Backtab ||
                (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
            back ? MoveLeft() : MoveRight();
            handled = true;
        }
    });
    return handled;
}

bool ControlForm::gr_KeyPress(const QString& typed) {
    bool handled = false;
    rt::Trap(u"gr_KeyPress", [&] {
        if (typed.isEmpty() || !typed.at(0).isPrint() || CurrentRow() < 1) return;
        // The icon column is hidden: typing there would replace a file name unseen.
        if (CurrentCol() == kIconCol) return;
        // The editor opens empty, so typing replaces the cell's text instead of adding to it. The
        // cell itself keeps its old text until a commit, which is what lets Escape undo this.
        // Opening also installs the filter that the typed character is tested against below.
        handled = true;
        OpenGridText(QString());
        // The typed character obeys the cell's filter like every other one.
        QString text = typed;
        int pos = 0;
        if (!GridText->validator() || GridText->validator()->validate(text, pos) != QValidator::Invalid)
            GridText->setText(text.left(GridText->maxLength()));
        GridText->setCursorPosition(GridText->text().size());
    });
    return handled;
}

void ControlForm::gr_DblClick() {
    rt::Trap(u"gr_DblClick", [&] {
        if (CurrentRow() < 1) return;
        OpenGridText(CellText(CurrentRow(), CurrentCol()));
    });
}

// Picks the filter from the current column, so the cell to edit must already be current. The old
// validator is detached before it is deleted, because the line edit does not own it and would keep
// a dangling pointer. Each new one is made a child of GridText, where findChild finds it next
// time.
void ControlForm::SetGridTextFilter() {
    const int c = CurrentCol();
    GridText->setValidator(nullptr);
    delete GridText->findChild<QValidator*>();
    if (c == 0) {
        GridText->setMaxLength(rules_.NameLength());
    } else if (c == 2) {
        GridText->setMaxLength(5); // seconds to the hundredth
        GridText->setValidator(MakeSecondsFilter(GridText));
    } else {
        // Three characters let 999 through; the upper limit of 255 is checked only when OK reads
        // the rows.
        GridText->setMaxLength(3);
        GridText->setValidator(MakeDigitFilter(GridText));
    }
}

void ControlForm::OpenGridText(const QString& text) {
    // The edited cell is remembered because the current cell can change before the text is
    // committed.
    editRow_ = CurrentRow();
    editCol_ = CurrentCol();
    // Must come before setText, which cuts its text to the maximum length in force at that moment.
    SetGridTextFilter();
    QTableWidgetItem* item = gr->item(editRow_ - 1, editCol_);
    const QRect cell = gr->visualItemRect(item);
    // visualItemRect answers in viewport coordinates while the editor is placed in those of
    // Frame2. mapTo requires Frame2 to be an ancestor of the viewport.
    const QPoint topLeft = gr->viewport()->mapTo(Frame2, cell.topLeft());
    GridText->setGeometry(QRect(topLeft, cell.size()));
    GridText->setText(text);
    editing_ = true;
    GridText->show();
    GridText->raise();
    GridText->setFocus(Qt::OtherFocusReason);
    // The caret at the end, nothing selected.
    GridText->deselect();
    GridText->setCursorPosition(GridText->text().size());
}

// Writes to the remembered cell, not the current one, and does nothing when no edit is open. It
// leaves editing_ set; the callers clear it.
void ControlForm::CommitGridText() {
    if (!editing_) return;
    SetCellText(editRow_, editCol_, GridText->text());
}

bool ControlForm::GridText_KeyDown(int key) {
    bool handled = false;
    rt::Trap(u"GridText_KeyDown", [&] {
        if (key == Qt::Key_Escape) {
            // Drops this cell's edit only; the cell keeps its text.
            handled = true;
            // Cleared before hide(): hiding a focused widget takes its focus away, and a
            // GridText_Validate run at that point would otherwise commit the dropped text.
            editing_ = false;
            GridText->hide();
            GridText->clear();
            gr->setFocus(Qt::OtherFocusReason);
            return;
        }
        const bool enter = IsEnter(key);
        const bool tab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
        if (!enter && !tab) return;
        handled = true;
        // The commit needs editing_ still true and the text not yet cleared, so it comes first.
        CommitGridText();
        editing_ = false;
        GridText->hide();
        GridText->clear();
        gr->setFocus(Qt::OtherFocusReason);
        enter ? MoveDown() : MoveRight();
    });
    return handled;
}

void ControlForm::GridText_Validate() {
    rt::Trap(u"GridText_Validate", [&] {
        // Focus went elsewhere: the text reaches the cell, the editor hides with its text.
        CommitGridText();
        editing_ = false;
        GridText->hide();
    });
}

void ControlForm::TextBroad_KeyDown(int key, const QString& typed) {
    rt::Trap(u"TextBroad_KeyDown", [&] {
        if (key == Qt::Key_Backspace || typed.isEmpty() || !typed.at(0).isPrint()) return;
        if (TextBroad->text().size() >= 6)
            qtkit::MsgBox(QStringLiteral("You can't type more then six Charachters for Control Name."));
    });
}

} // namespace params
