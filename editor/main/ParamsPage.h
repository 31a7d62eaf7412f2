#pragma once
// Page 2 of the device area: the configuration grid of offsets, the Extern
// cell, the palette of parameter types, the control-channel button and the
// parameter menu (shared with the wheel page).
#include <cstdint>

#include "FormPage.h"

class QAction;
class QComboBox;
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
