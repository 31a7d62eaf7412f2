/*
 * Turns a count, a name stem and a value range into steps and hands them to the owner's table.
 * Both buttons take the same path: Input gathers the texts, and a check either returns a stop,
 * which ShowStop displays while the dialog stays open, or fills a plan. The plan's ranges then
 * become rows through the owner's StepsModel, and accept closes the dialog. One button replaces
 * the whole table, the other inserts at the selected row. The owner is changed only after the
 * check has passed and all the rows exist.
 */
#include "StepsBuilderForm.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "KeyFilters.h"
#include "PropForm.h"
#include "qtkit/DialogKeys.h"
#include "qtkit/FormBuilder.h"
#include "qtkit/Prompt.h"
#include "runtime/Trap.h"

namespace params {

using namespace qtkit;

namespace {

constexpr int kNewStepsRowLimit = 257;    // Build New Steps: Add and Insert stop at 256 steps
constexpr int kInsertRangeRowLimit = 256; // Insert Step Range: at 255 steps

} // namespace

// The order matters: ConnectControls and Form_Load use the widgets BuildControls creates, and
// Form_Load also reads the display mode through owner_, which is therefore set first.
StepsBuilderForm::StepsBuilderForm(PropForm& owner) : QDialog(&owner), owner_(owner) {
    setObjectName(QStringLiteral("StepsBuilderForm"));
    setWindowTitle(QStringLiteral("Steps Generator"));
    setModal(true);
    KeepOpenOnEscape(this);
    BuildControls();
    ConnectControls();
    Form_Load();
}

void StepsBuilderForm::BuildControls() {
    Place(this, {0, 0, 6240, 1560});
    setFixedSize(size());
    MakeLabel(this, "Label1", QStringLiteral("#"), {120, 120, 600, kLabelHeight});
    MakeLabel(this, "Label2", QStringLiteral("Name"), {840, 120, 1200, kLabelHeight});
    MakeLabel(this, "Label3", QStringLiteral("Discreet"), {2160, 120, 840, kLabelHeight});
    MakeLabel(this, "Label4", QStringLiteral("Stopper"), {3120, 120, 840, kLabelHeight});
    MakeLabel(this, "Label5", QStringLiteral("From"), {4080, 120, 900, kLabelHeight});
    MakeLabel(this, "Label6", QStringLiteral("To"), {5100, 120, 1020, kLabelHeight});
    NameTxt = MakeText(this, "NameTxt", {840, 420, 1200, kTextHeight});
    // GeneratedStepName relies on this length: a five-character stem loses its last character once
    // the step number has two digits.
    NameTxt->setMaxLength(5);
    NumTxt = MakeText(this, "NumTxt", {120, 420, 600, kTextHeight});
    NumTxt->setValidator(MakeDigitFilter(NumTxt));
    Text1 = MakeText(this, "Text1", {2160, 420, 840, kTextHeight});
    // Both flag boxes refuse typing and change through Toggle, so the text passed on to MakeRow
    // stays "Yes" or "No".
    Text1->setReadOnly(true);
    Text2 = MakeText(this, "Text2", {3120, 420, 840, kTextHeight});
    Text2->setReadOnly(true);
    MinText = MakeText(this, "MinText", {4080, 420, 900, kTextHeight});
    MinText->setMaxLength(3);
    MinText->setValidator(MakeDigitFilter(MinText));
    MaxText = MakeText(this, "MaxText", {5100, 420, 1020, kTextHeight});
    // Five digits are just enough for 65535, the largest default Form_Load puts here; a shorter
    // limit would cut that text.
    MaxText->setMaxLength(5);
    MaxText->setValidator(MakeDigitFilter(MaxText));
    BuildNewStepButton =
        MakeButton(this, "BuildNewStepButton", QStringLiteral("Build New Steps"), {1560, 960, 2000, 375});
    Command1 = MakeButton(this, "Command1", QStringLiteral("Insert Step Range"), {3720, 960, 2000, 375});
    setTabOrder(NameTxt, NumTxt);
    setTabOrder(NumTxt, Text1);
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, MinText);
    setTabOrder(MinText, MaxText);
    setTabOrder(MaxText, BuildNewStepButton);
    setTabOrder(BuildNewStepButton, Command1);
}

void StepsBuilderForm::ConnectControls() {
    connect(BuildNewStepButton, &QPushButton::clicked, this, [this] { BuildNewStepButton_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    for (QLineEdit* box : {NumTxt, NameTxt, Text1, Text2, MinText, MaxText}) box->installEventFilter(this);
}

void StepsBuilderForm::Form_Load() {
    NumTxt->setText(QStringLiteral("1"));
    NameTxt->setText(QStringLiteral("step"));
    Text1->setText(QStringLiteral("No"));
    Text2->setText(QStringLiteral("No"));
    MinText->setText(QStringLiteral("0"));
    // The default range is the full scale of the current mode, for example 0 to 100 in percent.
    MaxText->setText(QString::number(DisplayMaximum(ValueMode())));
    NameTxt->setFocus();
}

// FocusIn is only observed and still reaches the box. For the two flag boxes, a press of any mouse
// button and the Space key are consumed, while other keys pass through, so Tab still moves on.
// Filters are installed after the boxes exist, so a failed cast, being null, never matches Text1
// or Text2.
bool StepsBuilderForm::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusIn) box->selectAll();
    if (box == Text1 || box == Text2) {
        if (event->type() == QEvent::MouseButtonPress) {
            Toggle(box);
            return true;
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
            Toggle(box);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void StepsBuilderForm::Toggle(QLineEdit* box) {
    box->setText(box->text() == QLatin1String("No") ? QStringLiteral("Yes") : QStringLiteral("No"));
}

int StepsBuilderForm::ValueMode() const {
    const int mode = owner_.WorkMode();
    // Talvek has no 16-bit view: its table holds 8-bit numbers even when the
    // hidden "16 bit" box was ticked by a change of resolution.
    return owner_.Steps().Talvek() && mode == kDecimal16 ? kDecimal8 : mode;
}

bool StepsBuilderForm::ConfirmFields() const {
    return !NumTxt->text().isEmpty() && !MinText->text().isEmpty() && !MaxText->text().isEmpty();
}

// All four members are strings, so the compiler would not notice a swap; the order must stay
// count, stem, from, to as GeneratorInput declares them.
GeneratorInput StepsBuilderForm::Input() const {
    return {NumTxt->text(), NameTxt->text(), MinText->text(), MaxText->text()};
}

// A stop whose focus is None leaves the focus where it was.
void StepsBuilderForm::ShowStop(const GeneratorStop& stop) {
    MsgBox(stop.text, vbOKOnly, QStringLiteral("Error"));
    if (stop.focus == GeneratorField::Count) NumTxt->setFocus();
    if (stop.focus == GeneratorField::From) MinText->setFocus();
}

void StepsBuilderForm::BuildNewStepButton_Click() {
    rt::Trap(u"Steps Builder Error", [&] {
        GeneratorPlan plan;
        if (const auto stop = CheckBuildNew(Input(), ValueMode(), plan)) {
            ShowStop(*stop);
            return;
        }
        std::vector<StepRow> rows;
        const StepsModel& steps = owner_.Steps();
        for (std::size_t i = 0; i < plan.ranges.size(); ++i) {
            // Names count from 1 whatever the table held before, since these rows replace it: the
            // stem "step" gives step1, step2 and so on.
            const int k = static_cast<int>(i) + 1;
            rows.push_back(steps.MakeRow(GeneratedStepName(NameTxt->text(), k, true), plan.ranges[i].first,
                                         plan.ranges[i].second, Text1->text(), Text2->text()));
        }
        owner_.ReplaceSteps(rows);
        owner_.SetGeneratedStepButtons(kNewStepsRowLimit);
        accept();
    });
}

void StepsBuilderForm::Command1_Click() {
    rt::Trap(u"Steps Builder Error", [&] {
        GeneratorPlan plan;
        if (const auto stop = CheckInsertRange(Input(), ValueMode(), owner_.Steps().Count(), plan)) {
            ShowStop(*stop);
            return;
        }
        // The number check runs before this one, so bad input is reported even with no step
        // selected. Without a selection the command then ends silently and the dialog stays open.
        const int s = owner_.SelectedStepRow();
        if (s <= 0) return;
        std::vector<StepRow> rows;
        const StepsModel& steps = owner_.Steps();
        for (std::size_t i = 0; i < plan.ranges.size(); ++i) {
            // Numbering continues from the selected row: with row 4 selected and three steps asked
            // for, "step" gives step4, step5 and step6. The stem is not shortened here.
            const int number = s + static_cast<int>(i);
            rows.push_back(steps.MakeRow(GeneratedStepName(NameTxt->text(), number, false), plan.ranges[i].first,
                                         plan.ranges[i].second, Text1->text(), Text2->text()));
        }
        owner_.InsertSteps(s, rows);
        owner_.SetGeneratedStepButtons(kInsertRangeRowLimit);
        accept();
    });
}

} // namespace params
