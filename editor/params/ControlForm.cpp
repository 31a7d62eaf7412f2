// The control dialog's controls, its loading from the record and its closing.
#include "ControlForm.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "KeyFilters.h"
#include "qtkit/DialogKeys.h"
#include "qtkit/FormBuilder.h"
#include "qtkit/Prompt.h"
#include "runtime/Trap.h"

namespace params {

using namespace qtkit;

namespace {

// In twips, 1/1440 inch each, so it goes through TwipsToPixels before Qt gets it; 300 twips are 20
// pixels at 96 dots per inch.
constexpr long long kRowHeight = 300; // every grid row, the header included

} // namespace

// The order matters: the connections need the controls to exist, and loading comes last so that
// the boxes it checks run their handlers.
ControlForm::ControlForm(QWidget* mainWindow) : mainWindow_(mainWindow) {
    setObjectName(QStringLiteral("ControlForm"));
    setWindowTitle(QStringLiteral("Control Properties"));
    setModal(true);
    KeepOpenOnEscape(this);
    BuildControls();
    ConnectControls();
    Form_Load();
}

// Covers a dialog that is destroyed without passing through done, which would otherwise leave the
// main window disabled.
ControlForm::~ControlForm() {
    if (mainWindow_) mainWindow_->setEnabled(true);
}

// Both accept() and reject() end here, so the main window is enabled again however the dialog is
// closed. The base call comes first and hides the dialog.
void ControlForm::done(int result) {
    QDialog::done(result);
    if (mainWindow_) mainWindow_->setEnabled(true);
}

void ControlForm::BuildControls() {
    Place(this, {0, 0, 5460, 6840});
    // Fixes the size that Place has just given the dialog, so it has to follow that call.
    setFixedSize(size());

    MakeLabel(this, "LabelOffset", QStringLiteral("Offset"), {120, 150, 600, kLabelHeight});
    TextOffset = MakeText(this, "TextOffset", {720, 120, 540, kTextHeight});
    TextOffset->setMaxLength(3);
    TextOffset->setValidator(MakeDigitFilter(TextOffset));
    MakeLabel(this, "LabelReturnValue", QStringLiteral("Return Value"), {1380, 150, 1260, kLabelHeight});
    TextVal = MakeText(this, "TextVal", {2640, 120, 540, kTextHeight});
    TextVal->setMaxLength(3);
    TextVal->setValidator(MakeDigitFilter(TextVal));
    // A child of the dialog and not of a frame: clearing it disables Frame1 and Frame2, and it
    // must stay usable to enable them again.
    CheckUseControl = MakeCheck(this, "CheckUseControl", QStringLiteral("Use Control"), {3360, 120, 1980, kTextHeight});

    MakeLabel(this, "LabelControlName", QStringLiteral("Name:"), {120, 570, 600, kLabelHeight});
    TextControlName = MakeText(this, "TextControlName", {720, 540, 2280, kTextHeight});
    TextControlName->setText(QStringLiteral("Text1"));

    Frame1 = MakePanel(this, "Frame1", {120, 960, 5220, 1020});
    Frame1->setFrameShape(QFrame::StyledPanel);
    CheckBroadcast =
        MakeCheck(Frame1, "CheckBroadcast", QStringLiteral("Broadcast on all offsets"), {120, 90, 3600, kTextHeight});
    MakeLabel(Frame1, "LabelBroadName", QStringLiteral("Name"), {120, 570, 480, kLabelHeight});
    TextBroad = MakeText(Frame1, "TextBroad", {600, 540, 1260, kTextHeight});
    TextBroad->setMaxLength(6);
    MakeLabel(Frame1, "LabelBroadValue", QStringLiteral("Value"), {2040, 570, 480, kLabelHeight});
    TextValue = MakeText(Frame1, "TextValue", {2520, 540, 540, kTextHeight});
    TextValue->setMaxLength(3);
    TextValue->setValidator(MakeDigitFilter(TextValue));
    MakeLabel(Frame1, "LabelBroadTime", QStringLiteral("Time"), {3240, 570, 420, kLabelHeight});
    TextTime = MakeText(Frame1, "TextTime", {3660, 540, 720, kTextHeight});
    // Seconds to the hundredth ("12.34"), so room for five characters.
    TextTime->setMaxLength(5);
    TextTime->setValidator(MakeSecondsFilter(TextTime));

    Frame2 = MakePanel(this, "Frame2", {120, 2100, 2940, 4560});
    Frame2->setFrameShape(QFrame::StyledPanel);
    BuildGrid();

    PictureIcon = MakePanel(this, "PictureIcon", {3240, 2100, 2100, 1560});
    PictureIcon->setFrameShape(QFrame::StyledPanel);
    MakeLabel(PictureIcon, "LabelStepIcon", QStringLiteral("Step Icon"), {90, 60, 1500, kLabelHeight});
    ImageTemp = MakeLabel(PictureIcon, "ImageTemp", QString(), {90, 420, 960, 960});
    // The icon is stretched to the label's square, whatever its own size.
    ImageTemp->setScaledContents(true);
    ButtonBrowseIcon = MakeButton(PictureIcon, "ButtonBrowseIcon", QStringLiteral("..."), {1200, 420, 780, 375});
    facetButtonDeleteIcon =
        MakeButton(PictureIcon, "facetButtonDeleteIcon", QStringLiteral("Del"), {1200, 900, 780, 375});

    OK = MakeButton(this, "OK", QStringLiteral("OK"), {3240, 5880, 1000, 375});
    Cancel = MakeButton(this, "Cancel", QStringLiteral("Cancel"), {4320, 5880, 1000, 375});
}

void ControlForm::BuildGrid() {
    gr = MakeGrid(Frame2, "gr", {60, 60, 2820, 4440});
    gr->setColumnCount(4);
    gr->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Value"), QStringLiteral("Time"), {}});
    gr->horizontalHeader()->show();
    gr->horizontalHeader()->setFixedHeight(TwipsToPixels(kRowHeight));
    gr->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    gr->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    gr->setColumnWidth(0, TwipsToPixels(1000));
    gr->setColumnWidth(1, TwipsToPixels(500));
    gr->setColumnWidth(2, TwipsToPixels(500));
    gr->setColumnHidden(3, true); // the icon file, shown by the preview
    gr->installEventFilter(this);

    // One hidden editor serves the whole grid. It shares the parent Frame2 with gr, so both use
    // the same coordinates and are disabled together. The filter passes its keys and its loss of
    // focus to eventFilter.
    GridText = Named(new QLineEdit(Frame2), "GridText");
    GridText->setFrame(false);
    GridText->hide();
    GridText->installEventFilter(this);
}

void ControlForm::ConnectControls() {
    // The toggled signal also fires when code changes the box, which clicked does not, so loading
    // a record runs the same handlers as the user.
    connect(CheckBroadcast, &QCheckBox::toggled, this, [this] { CheckBroadcast_Click(); });
    connect(CheckUseControl, &QCheckBox::toggled, this, [this] { CheckUseControl_Click(); });
    connect(OK, &QPushButton::clicked, this, [this] { OK_Click(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { Cancel_Click(); });
    connect(gr, &QTableWidget::cellDoubleClicked, this, [this] { gr_DblClick(); });
    connect(gr, &QTableWidget::currentCellChanged, this, [this] { gr_RowColChange(); });
    connect(ButtonBrowseIcon, &QPushButton::clicked, this, [this] { ButtonBrowseIcon_Click(); });
    connect(facetButtonDeleteIcon, &QPushButton::clicked, this, [this] { facetButtonDeleteIcon_Click(); });
    TextBroad->installEventFilter(this);
}

// Sees the keys of the grid and the two edits before they do. Returning true consumes the event,
// false lets the control handle it.
bool ControlForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // gr_KeyPress is tried only when gr_KeyDown has not taken the key.
        if (watched == gr) return gr_KeyDown(key->key(), key->modifiers()) || gr_KeyPress(key->text());
        if (watched == GridText) return GridText_KeyDown(key->key());
        // The result is not returned, so the key still goes on to the base class and the edit.
        if (watched == TextBroad) TextBroad_KeyDown(key->key(), key->text());
    } else if (event->type() == QEvent::FocusOut && watched == GridText) {
        GridText_Validate();
    }
    return QDialog::eventFilter(watched, event);
}

// Prepares an empty grid in any case, then stops if there is no device. The notes come last, once
// the fields are filled.
void ControlForm::Form_Load() {
    const bool talvek = rules_.Talvek();
    TextControlName->setEnabled(!talvek);

    gr->clearContents();
    gr->setRowCount(DataRows());
    for (int r = 0; r < DataRows(); ++r) {
        gr->setRowHeight(r, TwipsToPixels(kRowHeight));
        // A table cell has no item until one is set, so each gets an empty one here. The table
        // owns the items.
        for (int c = 0; c < 4; ++c) gr->setItem(r, c, new QTableWidgetItem());
    }

    if (!rules_.HasDevice()) return;
    TextVal->setText(rules_.ReturnValueText());
    TextControlName->setText(rules_.ControlNameText());
    if (rules_.HasControl()) LoadControlToForm();
    ShowLoadNotes();
}

// A broadcast control fills the value, time and name fields and returns; any other control fills
// the grid rows, the offset and the return value.
void ControlForm::LoadControlToForm() {
    if (rules_.IsBroadcast()) {
        gr->setEnabled(false);
        TextOffset->setEnabled(false);
        TextVal->setEnabled(false);
        TextTime->setEnabled(true);
        TextValue->setEnabled(true);
        TextBroad->setEnabled(true);
        CheckBroadcast->setChecked(true);
        TextValue->setText(rules_.BroadValueText());
        TextTime->setText(rules_.BroadTimeText());
        TextBroad->setText(rules_.BroadNameText());
        return;
    }

    for (int i = 0; i < rules_.ShownCommands(); ++i) {
        const ControlRowTexts t = rules_.RowTexts(i);
        // These helpers get rows counted from 1: command 0 goes to row 1, which is also the row
        // selected at the end.
        SetCellText(i + 1, 0, t.name);
        SetCellText(i + 1, 1, t.value);
        SetCellText(i + 1, 2, t.time);
        SetCellText(i + 1, 3, t.icon);
    }
    // Set here as well as in CheckBroadcast_Click, because a box that is already unchecked sends
    // no toggled signal when it is unchecked again.
    gr->setEnabled(true);
    TextTime->setEnabled(false);
    TextValue->setEnabled(false);
    TextBroad->setEnabled(false);
    CheckBroadcast->setChecked(false);

    if (!rules_.Talvek()) {
        PictureIcon->show();
        CheckUseControl->show();
        // Checking the box runs its handling: a flag of 255 becomes 1 in the copy.
        CheckUseControl->setChecked(rules_.UseControl() != 0);
        // Read again because the handler may just have changed the flag. The enabling is repeated
        // for the case where the box did not change and the handler never ran.
        const bool used = rules_.UseControl() != 0;
        Frame2->setEnabled(used);
        Frame1->setEnabled(used);
        TextControlName->setEnabled(used);
    } else {
        PictureIcon->hide();
        CheckUseControl->hide();
    }
    TextOffset->setEnabled(true);
    TextVal->setEnabled(true);
    TextOffset->setText(rules_.OffsetText());
    TextVal->setText(rules_.ReturnValueText());
    // Without commands there is no row to select.
    if (rules_.ShownCommands() > 0) SetCurrentCell(1, 0);
}

// Shows one box per note, in order. As loading runs in the constructor, they appear before the
// dialog itself.
void ControlForm::ShowLoadNotes() {
    for (const QString& note : rules_.LoadNotes()) MsgBox(note, vbOKOnly | vbInformation);
}

// The two groups exclude each other: grid, offset and return value for a normal control, time,
// value and name for a broadcast. The texts are kept, so switching back loses nothing.
void ControlForm::CheckBroadcast_Click() {
    rt::Trap(u"CheckBroadcast_Click", [&] {
        const bool broadcast = CheckBroadcast->isChecked();
        gr->setEnabled(!broadcast);
        TextOffset->setEnabled(!broadcast);
        TextVal->setEnabled(!broadcast);
        TextTime->setEnabled(broadcast);
        TextValue->setEnabled(broadcast);
        TextBroad->setEnabled(broadcast);
    });
}

// Without a device it leaves at once, before the flag is touched.
void ControlForm::CheckUseControl_Click() {
    rt::Trap(u"CheckUseControl_Click", [&] {
        if (!rules_.HasDevice()) return;
        const bool checked = CheckUseControl->isChecked();
        // The flag changes in rules_ as soon as the box does, not first on OK.
        rules_.SetUseControl(checked);
        Frame2->setEnabled(checked);
        Frame1->setEnabled(checked);
        // The name belongs to Orvalis devices only.
        TextControlName->setEnabled(checked && !rules_.Talvek());
    });
}

// reject() leads to done(), which enables the main window again.
void ControlForm::Cancel_Click() {
    rt::Trap(u"Cancel_Click", [&] { reject(); });
}

} // namespace params
