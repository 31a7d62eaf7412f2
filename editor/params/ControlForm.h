#pragma once
// The control-channel dialog ("Control Properties"): the command list of the
// current device's control channel, or its one broadcast command. A thin view
// over ControlFormRules, which holds the working copy and what OK checks and
// writes. The main window is disabled while the dialog is open; it is enabled
// again however the dialog closes.
#include <QDialog>
#include <QPointer>
#include <cstdint>

#include "ControlFormRules.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace params {

class ControlForm : public QDialog {
public:
    // Builds the window and runs Form_Load; mainWindow is the window to enable
    // again when the dialog closes (may be null).
    explicit ControlForm(QWidget* mainWindow);
    ~ControlForm() override;
    ControlForm(const ControlForm&) = delete;
    ControlForm& operator=(const ControlForm&) = delete;

    const ControlFormRules& Rules() const { return rules_; }

    // ---- Controls ----
    QLineEdit* TextOffset = nullptr;
    QLineEdit* TextVal = nullptr;
    QCheckBox* CheckUseControl = nullptr;
    QLineEdit* TextControlName = nullptr;
    QFrame* Frame1 = nullptr;
    QCheckBox* CheckBroadcast = nullptr;
    QLineEdit* TextBroad = nullptr;
    QLineEdit* TextValue = nullptr;
    QLineEdit* TextTime = nullptr;
    QFrame* Frame2 = nullptr;
    QTableWidget* gr = nullptr;
    QLineEdit* GridText = nullptr;
    QFrame* PictureIcon = nullptr;
    QLabel* ImageTemp = nullptr;
    QPushButton* ButtonBrowseIcon = nullptr;
    QPushButton* facetButtonDeleteIcon = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;

    // Data row r (1-based) of the command grid, column c (0 name, 1 value,
    // 2 time, 3 icon).
    QString CellText(int r, int c) const;
    int CurrentRow() const; // 1-based; 0 when no cell is current
    int CurrentCol() const;

    // The grid's data rows: 8 for Talvek, 24 for Orvalis.
    int DataRows() const { return rules_.DataRows(); }

    void done(int result) override; // Form_Unload

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildGrid();
    void ConnectControls();

    void Form_Load();
    void LoadControlToForm();
    void ShowLoadNotes();

    void CheckBroadcast_Click();
    void CheckUseControl_Click();
    void Cancel_Click();
    void OK_Click();

    // Command grid and its in-place editor.
    void SetCellText(int r, int c, const QString& text);
    void SetCurrentCell(int r, int c);
    void gr_DblClick();
    bool gr_KeyDown(int key, Qt::KeyboardModifiers modifiers);
    bool gr_KeyPress(const QString& typed);
    void gr_RowColChange();
    void OpenGridText(const QString& text);
    void SetGridTextFilter();
    bool GridText_KeyDown(int key);
    void GridText_Validate();
    void CommitGridText();
    void MoveDown();
    void MoveRight();
    void MoveLeft();
    void TextBroad_KeyDown(int key, const QString& typed);

    // Icon of the current command.
    QString DeviceFolderPath(const QString& iconText) const;
    void ButtonBrowseIcon_Click();
    void facetButtonDeleteIcon_Click();

    ControlFormInput Input() const;

    ControlFormRules rules_;
    QPointer<QWidget> mainWindow_;
    bool editing_ = false; // GridText lies over a cell
    int editRow_ = 0;
    int editCol_ = 0;
    bool closed_ = false;
};

} // namespace params
