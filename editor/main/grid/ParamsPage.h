#pragma once
// Page 2 of the device area: the configuration grid of offsets, the Extern
// cell, the palette of parameter types, the control-channel button and the
// parameter menu (shared with the wheel page).
#include <cstdint>
#include <optional>

#include "FormPage.h"

class QAction;
class QComboBox;
class QEvent;
class QMimeData;
class QMouseEvent;
class QPoint;
class QTableWidgetItem;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTableWidget;
class QWidget;

class ParamsPage : public FormPage {
public:
    using FormPage::FormPage;

    void Build(QWidget* window);
    void BuildMenus(QWidget* window);
    void Connect();
    void LoadPictures();

    // The grid's rows and offsets for the work family, and the Extern cell.
    void InitCfgGrid();
    // Rows InitCfgGrid gives CfgGrid for the work family.
    int CfgGridRowCount() const;
    // The palette: item t + 1 for parameter type t.
    void FillPalette();

    // Painters, called after the model changed.
    void RefreshGrid();
    void PutParInRect(std::int16_t row, std::int16_t col);
    void CheckExtGrid(std::int16_t row, std::int16_t col);
    // Empties the Extern cell (text and picture).
    void ClearExtGrid();
    void GetCfgGridCell(std::int16_t& row, std::int16_t& col) const;
    void SetCfgGridCell(std::int16_t row, std::int16_t col);

    // Fills and shows the offset chooser for a label cell.
    void ComParInit(std::int16_t row, std::int16_t col);
    // Every cell of the current device's map becomes empty.
    void InitGridBlock();

    // ---- Handlers ----
    void CfgGrid_MouseDown(Qt::MouseButton button, const QPoint& pos, const QPoint& globalPos);
    void CfgGrid_Click(const QPoint& pos);
    void CfgGrid_DblClick(const QPoint& pos);
    bool CfgGrid_DragDrop(int row, int col, const QMimeData* data);
    void ExtGrid_MouseDown(Qt::MouseButton button, const QPoint& globalPos);
    void ExtGrid_MouseMove();
    void ExtGrid_DblClick();
    bool ExtGrid_DragDrop(const QMimeData* data);
    void ParCombo_Click();
    void ParCombo_LostFocus();
    void CopyPar_Click();
    void CutPar_Click();
    void PastePar_Click();
    void DeletePar_Click();
    void ParProp_Click();
    void ControlCommand_Click();
    void mnuUserControl_Click();
    void mnuNotUsingControl_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The map value of a content cell of the current device.
    std::int16_t MapValue(int row, int col) const;
    // The number in a label cell (the one below a content cell), or none.
    std::optional<std::int16_t> LabelNumberBelow(int row, int col) const;
    // The cell under a point of the grid's viewport, made current; false when
    // the point is on no cell.
    bool SetCurrentCellAt(const QPoint& pos);
    // The Extern cell shows a parameter.
    bool ExternShowsParameter() const;
    // Opens the parameter dialog for a slot of the current device.
    void OpenPropForm(std::int16_t slot);
    void PopUpParMenu(bool parameterShown, const QPoint& globalPos);
    void HideChooser();
    // The page's own Copy and Delete, for Cut to run both.
    void CopyParameter();
    void DeleteParameter();
    void PasteParameter();
    // Paints one cell from its look: the text by address, picture and alignments.
    QTableWidgetItem* CellItem(QTableWidget* grid, int row, int col) const;

    bool releaseEndsDblClick_ = false;

public:
    // The control menu's marks and the control command's picture for a
    // device that does (or does not) use its control channel.
    void ShowControlInUse(bool inUse);

    // ---- Controls ----
    QFrame* PictureParametrsSetUp = nullptr;
    QLabel* Label7 = nullptr;
    QTableWidget* CfgGrid = nullptr;
    QTableWidget* ExtGrid = nullptr;
    QComboBox* ParCombo = nullptr;
    QPushButton* ControlCommand = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* PictureHideForControl = nullptr;
    QListWidget* ListParam = nullptr;
    QLabel* More = nullptr;

    QMenu* ParMenu = nullptr;
    QAction* ParProp = nullptr;
    QAction* DeletePar = nullptr;
    QAction* CutPar = nullptr;
    QAction* CopyPar = nullptr;
    QAction* PastePar = nullptr;
    QMenu* mnuUseControlPopUp = nullptr;
    QAction* mnuUserControl = nullptr;
    QAction* mnuNotUsingControl = nullptr;
};
