// The step commands of the parameter dialog: add, insert, delete, the step
// clipboard, the step icon and the steps generator.
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "IconPreview.h"
#include "PropForm.h"
#include "StepsBuilderForm.h"
#include "model/DeviceFolder.h"
#include "model/FileExists.h"
#include "model/Globals.h"
#include "qtkit/Prompt.h"
#include "runtime/Trap.h"

namespace params {

namespace {

// Add and Insert stop past this many table rows (the header included).
constexpr int kCommandRowLimit = 128;
// The table scrolls its last row to the top past this many rows.
constexpr int kVisibleRows = 16;

QClipboard* Clipboard() { return QGuiApplication::clipboard(); }

} // namespace

QString PropForm::DeviceFolderPath() const {
    // Only a read, so std::as_const selects the const operator[] of gDevices.
    const std::u16string name = std::as_const(model::gDevices)[rules_.Device()].Name.Str();
    return QString::fromStdU16String(model::GetDeviceFolder(name));
}

// A bare name is looked up in the device folder: "a.ico" becomes that folder, a slash and "a.ico".
// Absolute paths come back unchanged.
QString PropForm::IconPathOf(const QString& iconText) const {
    if (QFileInfo(iconText).isAbsolute()) return iconText;
    return DeviceFolderPath() + QLatin1Char('/') + iconText;
}

// Call it before inserting or removing, while the steps still have their old indexes. If the
// folder cannot be found, the error is reported and the steps model gets an empty folder.
void PropForm::KeepIconsFrom(int first) {
    if (rules_.Talvek()) return;
    QString folder;
    // Without a device folder there is no file for a bare name to follow.
    rt::Trap(u"KeepIconsFrom", [&] { folder = DeviceFolderPath(); });
    steps_.KeepIconsFrom(first, folder);
}

// Works from the row count after the command, header included. Adding can only reach the upper
// limit: 128 steps make 129 rows and turn Add and Insert off. Deleting reverses that at 128 rows,
// and turns Delete and Cut off at two rows, when one step is left.
void PropForm::SetCommandButtons(bool afterDelete) {
    const int rows = StepRows();
    if (!afterDelete) {
        if (rows > kCommandRowLimit) {
            AddStep->setEnabled(false);
            InsertStepButton->setEnabled(false);
        }
        if (rows > 2) {
            DelStep->setEnabled(true);
            facetButton4->setEnabled(true);
        }
        return;
    }
    if (rows < 3) {
        DelStep->setEnabled(false);
        facetButton4->setEnabled(false);
    }
    if (rows < kCommandRowLimit + 1) {
        AddStep->setEnabled(true);
        InsertStepButton->setEnabled(true);
    }
}

void PropForm::ScrollLastRowToTop() {
    if (StepRows() <= kVisibleRows || steps_.Count() == 0) return;
    // Table items do not count the header: with 16 steps StepRows() is 17, and the last step is
    // item row 15. ShowSteps must have created that row already.
    StepGrid->scrollToItem(StepGrid->item(steps_.Count() - 1, 0), QAbstractItemView::PositionAtTop);
}

void PropForm::AddStep_Click() {
    // Appending changes no existing step's number, so KeepIconsFrom is not needed here.
    steps_.Insert(steps_.Count(), steps_.NewRow());
    ShowSteps();
    SetCommandButtons(false);
    ScrollLastRowToTop();
    CmdApply->setEnabled(true);
}

void PropForm::InsertStepButton_Click() {
    const int r = SelectedStepRow();
    if (r <= 0) return;
    // Row r is step index r - 1. Inserting at row 3 moves index 2 and all later steps down, so
    // their icons are fixed from index 2 on.
    KeepIconsFrom(r - 1);
    steps_.Insert(r - 1, steps_.NewRow());
    ShowSteps();
    SetCommandButtons(false);
    CmdApply->setEnabled(true);
}

void PropForm::DelStep_Click() {
    const int r = SelectedStepRow();
    // The table keeps its last step.
    if (r <= 0 || steps_.Count() <= 1) return;
    // Starts one further than an insert does: deleting row 3 removes index 2, and only the steps
    // from index 3 on get new numbers.
    KeepIconsFrom(r);
    steps_.Remove(r - 1);
    ShowSteps();
    ScrollLastRowToTop();
    SetCommandButtons(true);
    CmdApply->setEnabled(true);
}

// The clipboard is emptied first, so copying with no step selected leaves nothing old to paste.
void PropForm::facetButton3_Click() {
    Clipboard()->clear();
    const int r = SelectedStepRow();
    if (r <= 0) return;
    Clipboard()->setText(steps_.ClipboardText(r - 1));
}

void PropForm::facetButton4_Click() {
    Clipboard()->clear();
    const int r = SelectedStepRow();
    if (r <= 0) return;
    Clipboard()->setText(steps_.ClipboardText(r - 1));
    // The copy is made even when DelStep_Click then refuses because this is the only step.
    DelStep_Click();
}

// Overwrites the selected step and adds no row, so only that row is redrawn and the command
// buttons keep their state.
void PropForm::facetButton2_Click() {
    const int r = SelectedStepRow();
    if (r <= 0) return;
    const QString text = Clipboard()->text();
    if (text.isEmpty()) return;
    // Text that is no step is reported and changes nothing.
    if (!rt::Trap(u"BuildBackGrid", [&] { steps_.Paste(r - 1, text, WorkMode()); })) return;
    ShowStepRow(r - 1);
    // Pasting does not move the current cell, so no signal comes and the handler is called
    // directly.
    StepGrid_RowColChange();
    CmdApply->setEnabled(true);
}

void PropForm::ButtonBrowseIcon_Click() {
    rt::Trap(u"ButtonBrowseIcon_Click", [&] {
        qtkit::FileDialogRequest request;
        request.title = QStringLiteral("Load Icon...");
        request.filter = QStringLiteral("Pictures (*.bmp *.ico)");
        request.initialDir =
            QString::fromStdU16String(model::gIconPath.empty() ? model::gWorkDirPath : model::gIconPath);
        request.defaultSuffix = QStringLiteral("ico");
        const QString path = qtkit::Prompts().OpenFile(request);
        if (path.isEmpty()) return;
        const QFileInfo chosen(path);
        // The folder is remembered for the next browse even if the checks below then leave the
        // step unchanged.
        if (chosen.isAbsolute()) model::gIconPath = (chosen.absolutePath() + QLatin1Char('/')).toStdU16String();
        if (!model::FileExists(path.toStdU16String())) return;
        const int r = CurrentStepRow();
        if (r <= 0) return;
        steps_.SetText(r - 1, kColIcon, path);
        ShowStepRow(r - 1);
        CmdApply->setEnabled(true);
        ShowIconPreview(ImageTemp, path, path);
    });
}

void PropForm::facetButtonDeleteIcon_Click() {
    rt::Trap(u"facetButtonDeleteIcon_Click", [&] {
        const int r = CurrentStepRow();
        if (r > 0) {
            steps_.SetText(r - 1, kColIcon, QString());
            ShowStepRow(r - 1);
            CmdApply->setEnabled(true);
        }
        ClearIconPreview(ImageTemp);
    });
}

void PropForm::BuildSteps_Click() {
    StepsBuilderForm builder(*this);
    builder.exec();
    CmdApply->setEnabled(true);
}

// Raw values are made from the new texts, for Orvalis only. If that fails, the error is reported
// and the new steps are still shown.
void PropForm::ReplaceSteps(const std::vector<StepRow>& rows) {
    ResetStepGrid();
    steps_.Clear();
    for (const StepRow& row : rows) steps_.Insert(steps_.Count(), row);
    if (!rules_.Talvek()) rt::Trap(u"BuildBackGrid", [&] { steps_.RebuildRaw(WorkMode()); });
    ShowSteps();
    CmdApply->setEnabled(true);
}

void PropForm::InsertSteps(int r, const std::vector<StepRow>& rows) {
    if (r <= 0 || rows.empty()) return;
    KeepIconsFrom(r - 1);
    const int first = r - 1;
    for (std::size_t i = 0; i < rows.size(); ++i) steps_.Insert(first + static_cast<int>(i), rows[i]);
    const int last = first + static_cast<int>(rows.size()) - 1;
    // Only the inserted range is rebuilt; the old steps keep their raw values. Two rows inserted
    // at r = 3 give first = 2 and last = 3.
    if (!rules_.Talvek()) rt::Trap(u"BuildBackGrid", [&] { steps_.RebuildRaw(WorkMode(), first, last); });
    ShowSteps();
    CmdApply->setEnabled(true);
}

void PropForm::SetGeneratedStepButtons(int addLimitRows) {
    const bool several = StepRows() > 2;
    DelStep->setEnabled(several);
    facetButton4->setEnabled(several);
    // The header counts as a row: with a limit of 10, nine rows (eight steps) still leave room,
    // ten do not.
    const bool room = StepRows() < addLimitRows;
    AddStep->setEnabled(room);
    InsertStepButton->setEnabled(room);
}

} // namespace params
