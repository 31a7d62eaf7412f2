#pragma once
// The parameter properties dialog ("Parameter Properties"): one parameter
// slot of the current device with its steps table. A thin view over
// PropFormRules (what it shows, what Apply checks and writes) and StepsModel
// (the steps' texts and raw values). While it exists it is the model's
// gPropForm.
#include <QDialog>
#include <cstdint>
#include <optional>
#include <vector>

#include "PropFormRules.h"
#include "StepsModel.h"
#include "model/DialogPort.h"

class QCheckBox;
class QKeyEvent;
class QPoint;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace params {

class PropForm : public QDialog, public model::PropFormPort {
public:
    // Builds the window and, when the parameter can be shown, runs Form_Load.
    explicit PropForm(QWidget* owner = nullptr);
    ~PropForm() override;
    PropForm(const PropForm&) = delete;
    PropForm& operator=(const PropForm&) = delete;

    // Why the dialog cannot open on the parameter (reported by ShowPropForm), or none.
    std::optional<rt::RuntimeError> LoadProblem() const { return rules_.LoadProblem(); }

    // ---- Public members ----
    bool OkToSave = false;
    bool IAmActive = false;
    bool Undo = false;
    bool GridShift = false;
    int GrLastCol = 0;
    int GrLastRow = 0;

    // ---- Controls ----
    QGroupBox* frmDisplayMode = nullptr;
    QRadioButton* Option2 = nullptr; // "%"
    QRadioButton* Option1 = nullptr; // "Decimal"
    QCheckBox* OptionWork16Bit = nullptr;
    QFrame* PictureEditSteps = nullptr;
    QPushButton* facetButton2 = nullptr; // "Paste Step"
    QPushButton* facetButton4 = nullptr; // "Cut Step"
    QPushButton* facetButton3 = nullptr; // "Copy Step"
    QPushButton* CmdApply = nullptr;
    QPushButton* CmdCancel = nullptr;
    QPushButton* CmdOk = nullptr;
    QTableWidget* BackGrid = nullptr; // hidden mirror of the raw values
    QGroupBox* Frame7 = nullptr;
    QLineEdit* TxtHome = nullptr;
    QLineEdit* BackHome = nullptr; // hidden
    QFrame* FrameTalvek1 = nullptr;
    QCheckBox* Check2 = nullptr; // "Invert"
    QCheckBox* Check3 = nullptr; // "Exc From Lib"
    QCheckBox* Check4 = nullptr; // "Tracking"
    QLineEdit* Txt16 = nullptr;
    QComboBox* ComboParResoulution = nullptr;
    QComboBox* ComboParamProfile = nullptr;
    QComboBox* ComboParamPriority = nullptr;
    QFrame* FrameTalvek2 = nullptr;
    QComboBox* ComboName = nullptr;
    QComboBox* ComboBank = nullptr;
    QComboBox* ComboType = nullptr;
    QLineEdit* TextParName = nullptr;
    QLabel* LabelLIbName = nullptr;
    QGroupBox* Frame4 = nullptr;
    QLineEdit* GridText = nullptr;
    QTableWidget* StepGrid = nullptr;
    QFrame* PictureEditSTepsTable = nullptr;
    QPushButton* BuildSteps = nullptr;
    QPushButton* AddStep = nullptr;
    QPushButton* InsertStepButton = nullptr;
    QPushButton* DelStep = nullptr;
    QFrame* PictureIcon = nullptr;
    QPushButton* ButtonBrowseIcon = nullptr;
    QPushButton* facetButtonDeleteIcon = nullptr;
    QLabel* ImageTemp = nullptr;

    // The display mode: 0 percent, 1 decimal 8-bit, 2 decimal 16-bit.
    int WorkMode() const;

    // The steps as the table holds them.
    const StepsModel& Steps() const { return steps_; }
    // Table row r (1 = first step; 0 is the header), column c.
    QString StepCellText(int r, int c) const;
    int StepRows() const;       // the header included
    int CurrentStepRow() const; // 1-based; 0 when no step is current
    int CurrentStepCol() const;
    void SetCurrentStepCell(int r, int c);

    // Steps table procedures.
    void ResetStepGrid();
    void RefreshStepGrid();
    void SetBackGridData();
    void BuildBackGrid(int mode);
    // Opens the in-place editor over the current cell with text.
    void OpenGridText(const QString& text);

    // Button handlers (public for the steps generator and the main window's tests).
    void CmdApply_Click();
    void CmdOk_Click();
    void CmdCancel_Click();

    // Step commands.
    void AddStep_Click();
    void InsertStepButton_Click();
    void DelStep_Click();
    void facetButton3_Click(); // Copy Step
    void facetButton4_Click(); // Cut Step
    void facetButton2_Click(); // Paste Step
    void ButtonBrowseIcon_Click();
    void facetButtonDeleteIcon_Click();
    void BuildSteps_Click();

    // What the steps generator writes: the whole table, or rows inserted
    // before table row r (1-based). Only these rows' raw values are made, in
    // the display mode. Row limit for Add and Insert afterwards: limit steps.
    void ReplaceSteps(const std::vector<StepRow>& rows);
    void InsertSteps(int r, const std::vector<StepRow>& rows);
    // The row the table's selection ends on (0 when none).
    int SelectedStepRow() const { return CurrentStepRow(); }
    // Step buttons as the generator leaves them.
    void SetGeneratedStepButtons(int addLimitRows);

    // model::PropFormPort
    int ParamResolutionListIndex() const override;

    void done(int result) override; // Form_Unload

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override; // Form_Activate

private:
    void BuildControls();
    void BuildOptionFrames();
    void BuildStepsFrame();
    void ConnectControls();

    void Form_Load();
    void Form_Activate();
    void Form_Unload();

    // The table and the hidden grid drawn from the steps model.
    void ShowSteps();
    void ShowStepRow(int step);
    void SetStepButtons();
    // Step buttons after a command: the limits of Add, Insert and Delete.
    void SetCommandButtons(bool afterDelete);
    void ScrollLastRowToTop();
    // Bare icon names of the steps from index first on become full paths, as their numbers change.
    void KeepIconsFrom(int first);
    QString DeviceFolderPath() const;
    QString IconPathOf(const QString& iconText) const;

    // The table's own events.
    bool TalvekPercentGate() const { return rules_.Talvek() && talvekPercent_; }
    // The last column the family shows (Stopper for Talvek, Dark Gel for
    // Orvalis): Tab moves through columns 1 to this one, Space and the mouse
    // toggle only the flags among them.
    int LastShownStepCol() const { return rules_.Talvek() ? kColStopper : kColDarkGel; }
    bool IsShownFlagColumn(int col) const;
    void StepGrid_MouseDown(const QPoint& pos);
    void StepGrid_Click();
    void StepGrid_DblClick();
    bool StepGrid_KeyDown(QKeyEvent* key);
    bool StepGrid_KeyPress(const QString& typed);
    void StepGrid_RowColChange();
    void StepGrid_Scroll();
    void SelectWholeStep();
    void MoveStepCell(int dRow, bool wrapColumns, bool backwards);

    // Display modes and the home value.
    void ChangeWorkMode(int mode);
    void Option1_Click();
    void Option2_Click();
    void OptionWork16Bit_Click();
    void SetOptionWork16Bit(Qt::CheckState state);
    void SetTalvekStepCommandsEnabled(bool enabled);
    bool TxtHome_Validate();
    void TxtHome_LostFocus();
    // Commits an edited Orvalis home value before Apply reads it; false when refused.
    bool CommitHomeEdit();

    void ComboParResoulution_Click();
    void ComboLostFocus();

    // In-place editor.
    bool GridText_KeyPress(QKeyEvent* key);
    void GridText_Validate();
    void MoveAfterTab(bool backwards);
    void HideGridText();
    // Escape in the editor: the cell's edit is dropped, the step shows as it was.
    void DropGridText();
    // Commits the open editor before Apply; false when the commit failed.
    bool CommitOpenEditor();

    ApplyInput Input() const;
    // After an Apply that stored "16 bit" as 8-bit: the 8-bit view of what was stored.
    void ShowStoredEightBit();

    PropFormRules rules_;
    StepsModel steps_;
    bool bUserPress = false;     // code is changing the display-mode controls
    bool talvekPercent_ = false; // Talvek's read-only percent view is shown
    bool homeEdited_ = false;    // TxtHome typed into since its last commit
    bool closed_ = false;
    model::PropFormPort* previousPort_ = nullptr;
};

} // namespace params
