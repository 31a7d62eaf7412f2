// The parameter dialog's controls, its loading from the record and its closing.
#include "PropForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>

#include "KeyFilters.h"
#include "model/Globals.h"
#include "qtkit/DialogKeys.h"
#include "qtkit/FormBuilder.h"
#include "runtime/ScopedFlag.h"
#include "runtime/Trap.h"

namespace params {

using namespace qtkit;

// Member order matters here: rules_ is declared before steps_, so it is already constructed when
// steps_ asks it for the family. The form registers itself as model::gPropForm before any control
// exists, and keeps the earlier port in previousPort_ so that the destructor can put it back.
// Signals are connected before Form_Load fills the controls.
PropForm::PropForm(QWidget* owner) : QDialog(owner), steps_(rules_.Talvek()) {
    previousPort_ = model::gPropForm;
    model::gPropForm = this;
    setObjectName(QStringLiteral("PropForm"));
    setWindowTitle(QStringLiteral("Parameter Properties"));
    setModal(true);
    KeepOpenOnEscape(this);
    BuildControls();
    ConnectControls();
    // With a load problem the controls stay unfilled and Undo keeps its initial false, so closing
    // the form restores no backup. The problem itself stays available through LoadProblem().
    if (!rules_.LoadProblem()) Form_Load();
}

// Puts the earlier port back only while this form is still the registered one; a port that was
// registered later is left in place.
PropForm::~PropForm() {
    if (model::gPropForm == this) model::gPropForm = previousPort_;
}

void PropForm::BuildControls() {
    Place(this, {0, 0, 9120, 7200});
    // Freezes the size that Place has just given the window, so this has to come after it.
    setFixedSize(size());

    FrameTalvek2 = MakePanel(this, "FrameTalvek", {120, 60, 4440, 1560});
    FrameTalvek2->setFrameShape(QFrame::StyledPanel);
    MakeLabel(FrameTalvek2, "Label4", QStringLiteral("Type"), {120, 150, 840, kLabelHeight});
    ComboName = MakeCombo(FrameTalvek2, "ComboName", {960, 120, 3360, kTextHeight});
    ComboName->setToolTip(QStringLiteral("Parameter's Name"));
    MakeLabel(FrameTalvek2, "Label3", QStringLiteral("Bank"), {120, 600, 840, kLabelHeight});
    ComboBank = MakeCombo(FrameTalvek2, "ComboBank", {960, 570, 3360, kTextHeight});
    ComboBank->setToolTip(QStringLiteral("Parameter's Wheel Bank"));
    LabelLIbName = MakeLabel(FrameTalvek2, "LabelLIbName", QStringLiteral("Library"), {120, 1050, 840, kLabelHeight});
    ComboType = MakeCombo(FrameTalvek2, "ComboType", {960, 1020, 3360, kTextHeight});
    ComboType->addItems(
        {QStringLiteral("Intensity"), QStringLiteral("Color"), QStringLiteral("Focus"), QStringLiteral("Beam")});
    ComboType->setToolTip(QStringLiteral("Parameter's Library Type"));
    // Takes exactly the same rectangle as ComboType. Form_Load shows one of the two and hides the
    // other, depending on the family, so a change to one position must be made to both.
    TextParName = MakeText(FrameTalvek2, "TextParName", {960, 1020, 3360, kTextHeight});
    TextParName->setText(QStringLiteral("Text1"));

    BuildOptionFrames();
    BuildStepsFrame();

    CmdApply = MakeButton(this, "CmdApply", QStringLiteral("Apply"), {4800, 6660, 1300, 375});
    CmdCancel = MakeButton(this, "CmdCancel", QStringLiteral("Cancel"), {6240, 6660, 1300, 375});
    CmdOk = MakeButton(this, "CmdOk", QStringLiteral("OK"), {7680, 6660, 1300, 375});
}

void PropForm::BuildOptionFrames() {
    // FrameTalvek1 and FrameTalvek2 both carry the object name "FrameTalvek", so a lookup by name
    // cannot tell them apart; use the member pointers.
    FrameTalvek1 = MakePanel(this, "FrameTalvek", {4680, 60, 4320, 1560});
    FrameTalvek1->setFrameShape(QFrame::StyledPanel);
    Check2 = MakeCheck(FrameTalvek1, "Check2", QStringLiteral("Invert"), {120, 90, 1300, kTextHeight});
    Check3 = MakeCheck(FrameTalvek1, "Check3", QStringLiteral("Exc From Lib"), {1440, 90, 1500, kTextHeight});
    Check4 = MakeCheck(FrameTalvek1, "Check4", QStringLiteral("Tracking"), {3000, 90, 1260, kTextHeight});
    MakeLabel(FrameTalvek1, "Label4", QStringLiteral("Resolution"), {120, 540, 900, kLabelHeight});
    ComboParResoulution = MakeCombo(FrameTalvek1, "ComboParResoulution", {1020, 510, 1020, kTextHeight});
    ComboParResoulution->addItems({QStringLiteral("8 bit"), QStringLiteral("16 bit")});
    // Filling an empty box selects its first entry. Clearing that choice makes
    // ParamResolutionListIndex return -1 until Form_Load picks the resolution, instead of
    // reporting "8 bit" too early.
    ComboParResoulution->setCurrentIndex(-1);
    MakeLabel(FrameTalvek1, "Label4", QStringLiteral("LSB Offset"), {2160, 540, 1020, kLabelHeight});
    Txt16 = MakeText(FrameTalvek1, "Txt16", {3240, 510, 600, kTextHeight});
    // Up to three digits: Orvalis offsets run to 128.
    Txt16->setMaxLength(3);
    Txt16->setValidator(MakeDigitFilter(Txt16));
    // Stays off until Form_Load finds a 16-bit parameter; with 8 bits there is no LSB offset to
    // enter.
    Txt16->setEnabled(false);
    MakeLabel(FrameTalvek1, "Label4", QStringLiteral("Profile"), {120, 990, 900, kLabelHeight});
    ComboParamProfile = MakeCombo(FrameTalvek1, "ComboParamProfile", {1020, 960, 1260, kTextHeight});
    MakeLabel(FrameTalvek1, "Label4", QStringLiteral("Priority"), {2400, 990, 720, kLabelHeight});
    ComboParamPriority = MakeCombo(FrameTalvek1, "ComboParamPriority", {3120, 960, 1080, kTextHeight});
    ComboParamPriority->addItems({QStringLiteral("PRIORITY"), QStringLiteral("HTP")});

    frmDisplayMode = MakeFrame(this, "frmDisplayMode", QStringLiteral("Display Mode"), {120, 1740, 2880, 780});
    // Option2 and Option1 share frmDisplayMode as parent, which makes them exclusive: checking one
    // unchecks the other. Moving one to another parent would allow both to be checked at once.
    Option2 = Named(new QRadioButton(QStringLiteral("%"), frmDisplayMode), "Option2");
    Place(Option2, {120, 330, 600, kTextHeight});
    Option1 = Named(new QRadioButton(QStringLiteral("Decimal"), frmDisplayMode), "Option1");
    Place(Option1, {780, 330, 1000, kTextHeight});
    OptionWork16Bit =
        MakeCheck(frmDisplayMode, "OptionWork16Bit", QStringLiteral("16 bit"), {1860, 330, 900, kTextHeight});

    Frame7 = MakeFrame(this, "Frame7", QStringLiteral("Offset Home Value"), {3120, 1740, 2160, 780});
    TxtHome = MakeText(Frame7, "TxtHome", {120, 330, 1200, kTextHeight}, QStringLiteral("Parameter's Home Value"));
    TxtHome->setValidator(MakeDigitFilter(TxtHome));
    BackHome = MakeText(Frame7, "BackHome", {1380, 330, 660, kTextHeight});
    // Not for the user: it carries the second home text, which Input() hands to Apply beside the
    // visible one.
    BackHome->hide();
}

void PropForm::BuildStepsFrame() {
    Frame4 = MakeFrame(this, "Frame4", QStringLiteral(" Steps Table "), {120, 2640, 6480, 3900});
    StepGrid = MakeGrid(Frame4, "StepGrid", {120, 300, 6240, 3480});
    StepGrid->setColumnCount(kStepColumns);
    StepGrid->horizontalHeader()->show();
    StepGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StepGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Key presses go to the table itself, while mouse presses go to its viewport. That is why
    // ConnectControls installs this same filter on the viewport as well.
    StepGrid->installEventFilter(this);
    // A child of the viewport, not of the table, so its coordinates are those of the cells and it
    // is clipped to the cell area instead of covering the headers.
    GridText = Named(new QLineEdit(StepGrid->viewport()), "GridText");
    GridText->setFrame(false);
    GridText->setMaxLength(6);
    GridText->hide();
    GridText->installEventFilter(this);

    BackGrid = MakeGrid(this, "BackGrid", {0, 0, 600, 600});
    BackGrid->setColumnCount(2);
    BackGrid->hide();

    PictureEditSTepsTable = MakePanel(this, "PictureEditSTepsTable", {6720, 2640, 2280, 1980});
    PictureEditSTepsTable->setFrameShape(QFrame::StyledPanel);
    MakeLabel(PictureEditSTepsTable, "Label2", QStringLiteral("Edit Steps Table "), {90, 60, 2100, kLabelHeight});
    BuildSteps = MakeButton(PictureEditSTepsTable, "BuildSteps", QStringLiteral("Build Steps"), {90, 360, 2100, 330});
    AddStep = MakeButton(PictureEditSTepsTable, "AddStep", QStringLiteral("Add Step"), {90, 750, 2100, 330});
    InsertStepButton =
        MakeButton(PictureEditSTepsTable, "InsertStepButton", QStringLiteral("Insert Step"), {90, 1140, 2100, 330});
    DelStep = MakeButton(PictureEditSTepsTable, "DelStep", QStringLiteral("Delete Step"), {90, 1530, 2100, 330});

    PictureEditSteps = MakePanel(this, "PictureEditSteps", {6720, 4680, 2280, 1200});
    PictureEditSteps->setFrameShape(QFrame::StyledPanel);
    MakeLabel(PictureEditSteps, "Label1", QStringLiteral("Edit Steps  "), {90, 60, 2100, kLabelHeight});
    facetButton3 = MakeButton(PictureEditSteps, "facetButton3", QStringLiteral("Copy Step"), {90, 360, 1000, 330});
    facetButton4 = MakeButton(PictureEditSteps, "facetButton4", QStringLiteral("Cut Step"), {1170, 360, 1000, 330});
    facetButton2 = MakeButton(PictureEditSteps, "facetButton2", QStringLiteral("Paste Step"), {90, 780, 2080, 330});

    PictureIcon = MakePanel(this, "PictureIcon", {5400, 1740, 3600, 780});
    PictureIcon->setFrameShape(QFrame::StyledPanel);
    MakeLabel(PictureIcon, "Label5", QStringLiteral("Step Icon"), {90, 60, 1000, kLabelHeight});
    ImageTemp = MakeLabel(PictureIcon, "ImageTemp", QString(), {1140, 60, 660, 660});
    ImageTemp->setScaledContents(true);
    ButtonBrowseIcon = MakeButton(PictureIcon, "ButtonBrowseIcon", QStringLiteral("..."), {1920, 210, 720, 375});
    facetButtonDeleteIcon =
        MakeButton(PictureIcon, "facetButtonDeleteIcon", QStringLiteral("Del"), {2760, 210, 720, 375});
}

// Uses the signals that come from the user: clicked, activated and textEdited are not emitted by
// setChecked, setCurrentIndex or setText. Filling the controls from code therefore does not count
// as an edit, and code that needs a handler's effect has to call the handler itself, as Form_Load
// does with ComboParResoulution_Click.
void PropForm::ConnectControls() {
    connect(CmdApply, &QPushButton::clicked, this, [this] { CmdApply_Click(); });
    connect(CmdOk, &QPushButton::clicked, this, [this] { CmdOk_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { CmdCancel_Click(); });
    connect(Option1, &QRadioButton::clicked, this, [this] { Option1_Click(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Option2_Click(); });
    connect(OptionWork16Bit, &QCheckBox::clicked, this, [this] { OptionWork16Bit_Click(); });
    for (QCheckBox* box : {Check2, Check3, Check4})
        connect(box, &QCheckBox::clicked, this, [this] { CmdApply->setEnabled(true); });
    connect(ComboParResoulution, &QComboBox::activated, this, [this] { ComboParResoulution_Click(); });
    for (QComboBox* box : {ComboParamPriority, ComboParamProfile}) {
        connect(box, &QComboBox::activated, this, [this] {
            // Choices made while gComboClickOn is false do not count as edits.
            if (model::gComboClickOn) CmdApply->setEnabled(true);
        });
    }
    // A choice from the list counts as an edit; typed keys never reach these boxes.
    for (QComboBox* box : {ComboBank, ComboName, ComboType}) {
        connect(box, &QComboBox::activated, this, [this] { CmdApply->setEnabled(true); });
        box->installEventFilter(this);
    }
    connect(TextParName, &QLineEdit::textEdited, this, [this] { CmdApply->setEnabled(true); });
    connect(Txt16, &QLineEdit::textEdited, this, [this] { CmdApply->setEnabled(true); });
    // homeEdited_ is set only by typing, so merely passing through the box with Tab does not
    // validate or commit the home value.
    connect(TxtHome, &QLineEdit::textEdited, this, [this] {
        CmdApply->setEnabled(true);
        homeEdited_ = true;
    });
    TxtHome->installEventFilter(this);

    connect(AddStep, &QPushButton::clicked, this, [this] { AddStep_Click(); });
    connect(InsertStepButton, &QPushButton::clicked, this, [this] { InsertStepButton_Click(); });
    connect(DelStep, &QPushButton::clicked, this, [this] { DelStep_Click(); });
    connect(facetButton3, &QPushButton::clicked, this, [this] { facetButton3_Click(); });
    connect(facetButton4, &QPushButton::clicked, this, [this] { facetButton4_Click(); });
    connect(facetButton2, &QPushButton::clicked, this, [this] { facetButton2_Click(); });
    connect(ButtonBrowseIcon, &QPushButton::clicked, this, [this] { ButtonBrowseIcon_Click(); });
    connect(facetButtonDeleteIcon, &QPushButton::clicked, this, [this] { facetButtonDeleteIcon_Click(); });
    connect(BuildSteps, &QPushButton::clicked, this, [this] { BuildSteps_Click(); });
    connect(StepGrid, &QTableWidget::cellClicked, this, [this] { StepGrid_Click(); });
    connect(StepGrid, &QTableWidget::cellDoubleClicked, this, [this] { StepGrid_DblClick(); });
    // Unlike clicked or activated, this signal also comes when code moves the current cell, so
    // StepGrid_RowColChange has to cope with both.
    connect(StepGrid, &QTableWidget::currentCellChanged, this, [this] { StepGrid_RowColChange(); });
    for (QScrollBar* bar : {StepGrid->verticalScrollBar(), StepGrid->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] { StepGrid_Scroll(); });
    StepGrid->viewport()->installEventFilter(this);
}

namespace {

// A leave within the window: not a switch to another window or a popup, and
// not the dialog closing.
bool LeavesForAnotherControl(QEvent* event) {
    if (event->type() != QEvent::FocusOut) return false;
    // The cast is valid only because the type was tested first; other events are no QFocusEvent.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

// Sees events before the watched control does. Returning true swallows the event; returning false,
// or reaching the base class at the end, lets the control handle it as usual.
bool PropForm::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Focus losses that must not commit anything stop here. Opening a combo's list arrives with
    // PopupFocusReason and switching windows with ActiveWindowFocusReason. Once closed_ is set,
    // hiding the dialog takes the focus away too, and validating then would work on a parameter
    // that Form_Unload has already dealt with.
    if (type == QEvent::FocusOut && (closed_ || !LeavesForAnotherControl(event)))
        return QDialog::eventFilter(watched, event);
    if (watched == GridText) {
        if (type == QEvent::KeyPress) return GridText_KeyPress(static_cast<QKeyEvent*>(event));
        if (type == QEvent::FocusIn) {
            GridText->setSelection(GridText->text().size(), 0);
            GridText->setCursorPosition(GridText->text().size());
        }
        // An editor that is already hidden has finished its edit. The focus loss caused by hiding
        // it must not run the validation again.
        if (type == QEvent::FocusOut && GridText->isVisible()) GridText_Validate();
    } else if (watched == StepGrid && type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // StepGrid_KeyPress gets the typed text only when StepGrid_KeyDown did not take the key.
        // If neither takes it, the result is false and the table does its own key handling.
        return StepGrid_KeyDown(key) || StepGrid_KeyPress(key->text());
    } else if (watched == StepGrid->viewport() && type == QEvent::MouseButtonPress) {
        // Not swallowed: this runs first, with the current cell still the old one, and then the
        // table handles the press itself.
        StepGrid_MouseDown(static_cast<QMouseEvent*>(event)->position().toPoint());
    } else if (watched == TxtHome) {
        if (type == QEvent::FocusIn) TxtHome->selectAll();
        // Leaving the box commits only a home value that was typed, and only for Orvalis.
        // TxtHome_LostFocus follows only when TxtHome_Validate accepts the text.
        if (type == QEvent::FocusOut && homeEdited_ && !rules_.Talvek()) {
            if (TxtHome_Validate()) TxtHome_LostFocus();
        }
    } else if (watched == ComboBank || watched == ComboName || watched == ComboType) {
        // Typed characters only: Tab and Shift+Tab still move on.
        const QString typed = type == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->text() : QString();
        // Swallows "a", "5" or a space, so a choice cannot be typed. Arrow keys have an empty text
        // and Tab's character is not printable, so both pass.
        if (!typed.isEmpty() && typed.at(0).isPrint()) return true;
        if (type == QEvent::FocusOut) ComboLostFocus();
    }
    return QDialog::eventFilter(watched, event);
}

void PropForm::ComboLostFocus() { CmdApply->setEnabled(true); }

// Percent is also the answer when neither radio button is checked. OptionWork16Bit counts only in
// decimal mode, where anything but unchecked means 16 bit: Option1 with a partially checked box
// gives kDecimal16.
int PropForm::WorkMode() const {
    if (Option2->isChecked() || !Option1->isChecked()) return kPercent;
    return OptionWork16Bit->checkState() == Qt::Unchecked ? kDecimal8 : kDecimal16;
}

int PropForm::ParamResolutionListIndex() const { return ComboParResoulution->currentIndex(); }

// Fills the controls from one PropFormView taken from rules_. The order matters: display mode
// first, then the resolution with its handler, then the controls that differ by family, then the
// steps, and last the edit marks. An error on the way is reported by the trap and leaves the
// remaining steps undone.
void PropForm::Form_Load() {
    rt::Trap(u"Error at PropForm Load", [&] {
        IAmActive = false;
        // Set before anything can fail: from here on, each way of closing restores the backup
        // unless CmdOk_Click clears the flag after a complete Apply.
        Undo = true;
        {
            rt::ScopedFlag press(bUserPress);
            // The dialog opens in decimal mode; without a checked Option1, WorkMode() would answer
            // percent.
            Option1->setChecked(true);
        }
        ResetStepGrid();
        const PropFormView v = rules_.View();
        const bool talvek = rules_.Talvek();

        ComboParamProfile->clear();
        ComboParamProfile->addItems(v.profiles);
        if (!talvek) {
            TextParName->setText(v.parName);
            // Set after the text, and it also shortens what is already there: a stored name of 30
            // characters shows its first 24.
            TextParName->setMaxLength(24);
        }
        ComboParamProfile->setCurrentIndex(v.profileIndex);
        setWindowTitle(v.caption);
        {
            rt::ScopedFlag press(bUserPress);
            Check2->setChecked(v.invert);
            Check3->setChecked(v.excluded);
            Check4->setChecked(v.tracking);
        }
        ComboParamPriority->setCurrentIndex(v.priorityIndex);

        TxtHome->setText(v.home);
        BackHome->setText(v.backHome);
        // Index 1 is "16 bit" in ComboParResoulution; each other value is treated as 8 bit.
        if (v.resolutionIndex == 1) {
            {
                // Marks the choice as made by code for as long as the handler runs; the flag gets
                // its old value back at the end of the block.
                rt::ScopedFlag quiet(model::gComboClickOn, false);
                ComboParResoulution->setCurrentIndex(1);
                // setCurrentIndex emits no activated signal, so the handler is called directly.
                ComboParResoulution_Click();
            }
            // Filled after the handler, so that the stored offset is what the box finally shows.
            Txt16->setText(v.fine);
            Txt16->setEnabled(true);
        } else {
            ComboParResoulution->setCurrentIndex(0);
            ComboParResoulution_Click();
            Txt16->setEnabled(false);
        }

        // The two families share the window. Talvek has a library type but no own name, icon or
        // 16-bit display; Orvalis has those three and no library type.
        if (talvek) {
            ComboType->show();
            OptionWork16Bit->hide();
            TextParName->hide();
            LabelLIbName->setText(QStringLiteral("Library"));
            PictureIcon->hide();
            // Without a stored type the box keeps the entry it already has.
            if (!v.libType.isEmpty()) ComboType->setCurrentText(v.libType);
        } else {
            OptionWork16Bit->show();
            PictureIcon->show();
            ComboType->hide();
            TextParName->show();
            LabelLIbName->setText(QStringLiteral("Name"));
        }

        ComboName->clear();
        ComboName->addItems(v.typeNames);
        ComboName->setCurrentText(v.typeName);
        ComboBank->clear();
        ComboBank->addItems(v.banks);
        ComboBank->setCurrentIndex(v.bankIndex);

        RefreshStepGrid();
        homeEdited_ = false;
        // Has to stay last, after homeEdited_: nothing done during loading may count as an edit,
        // so Apply waits for the user's first change.
        CmdApply->setEnabled(false);
    });
}

void PropForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Form_Activate();
}

// Closes the in-place editor, so the dialog appears with no cell being edited, and marks the form
// as active, which Form_Load had cleared.
void PropForm::Form_Activate() {
    GridText->hide();
    IAmActive = true;
}

// accept, reject and the window's close button all end here, so this is the one place for the
// unload work.
void PropForm::done(int result) {
    if (!closed_) {
        // Set before Form_Unload for two reasons: a second call cannot unload again, and
        // eventFilter ignores the focus changes that closing causes.
        closed_ = true;
        Form_Unload();
    }
    QDialog::done(result);
}

// After OK, Undo is false and the parameter stays as applied. After Cancel, or closing by other
// means, RestoreBackup runs, even when Apply was pressed before, because Apply alone does not
// clear Undo.
void PropForm::Form_Unload() {
    if (!Undo) return;
    rules_.RestoreBackup();
    Undo = false;
}

} // namespace params
