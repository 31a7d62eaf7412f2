#pragma once
// Page 3 of the device area: the console's wheels by bank and layer, the
// device's parameters to drag onto them, the sensitivity editor and the trash.
#include <array>
#include <cstdint>

#include "FormPage.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;
class QWidget;

class WheelsPage : public FormPage {
public:
    using FormPage::FormPage;

    void Build(QWidget* window);
    void Connect();
    void LoadPictures();

    // Refills the page from the current device.
    void RefreshWheelsTab();
    // Painters, called after the model changed.
    void RefreshWheelsGrid();
    void PutWheelInRect(std::int16_t row, std::int16_t col);
    void AddWheelSense(std::int16_t row, std::int16_t col);
    void GetWheelsGridCell(std::int16_t& row, std::int16_t& col) const;
    void SetWheelsGridCell(std::int16_t row, std::int16_t col);
    // Shows bank 1..6 as chosen: its button chosen, the others not, and its
    // caption in the grid's top-left cell. No repaint of the grid.
    void ShowCurrentBank(std::int32_t bank);
    // Lays the grid out: 14 rows, a column per console wheel and the titles.
    void InitWheelsGrid();

    // The parameter menu's commands while this page is shown (the menu's
    // handlers on the configuration page dispatch here).
    void CopyPar_Click();
    void CutPar_Click();
    void DeletePar_Click();
    void PastePar_Click();

    // ---- Controls ----
    QFrame* PictureWheelAssign = nullptr;
    QGroupBox* frmVertWhel = nullptr;
    QLabel* PictureDimm = nullptr;
    QLabel* PictureIntensityWhell = nullptr;
    QGroupBox* frmTrackBall = nullptr;
    QLabel* PictureTrackBall = nullptr;
    QLabel* PictureTrackBallPan = nullptr;
    QLabel* PictureTrackBallTilt = nullptr;
    QFrame* Picture2 = nullptr;
    std::array<QPushButton*, 7> BankOption{}; // index = bank 1..6; 0 unused
    QLabel* Label2 = nullptr;
    QTableWidget* MSHFlexGridWheelsAssign = nullptr;
    QListWidget* ListViewDeviceParameters = nullptr;
    QComboBox* ComboWheelSense = nullptr;
    QLabel* PictureWheel = nullptr;
    QLabel* PictureTrash = nullptr;
};
