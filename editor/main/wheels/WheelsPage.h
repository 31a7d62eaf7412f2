#pragma once
// Page 3 of the device area: the console's wheels by bank and layer, the
// device's parameters to drag onto them, the sensitivity editor and the trash.
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "FormPage.h"
#include "wheels/WheelDragPayload.h"

class QComboBox;
class QMimeData;
class QPoint;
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

    // ---- Handlers ----
    void BankOption_Click(int index);
    void ListViewDeviceParameters_Click();
    // A drop on grid cell (row, col); true when the payload was one of the page's.
    bool MSHFlexGridWheelsAssign_DragDrop(int row, int col, const QMimeData* data);
    // The right button on cell (row, col) at the global position: the parameter menu.
    void MSHFlexGridWheelsAssign_MouseDown(int row, int col, const QPoint& globalPos);
    void MSHFlexGridWheelsAssign_KeyDown(int keyCode);
    void MSHFlexGridWheelsAssign_DblClick(int row, int col);
    void ComboWheelSense_KeyDown(int keyCode);
    void ComboWheelSense_LostFocus();
    bool PictureTrash_DragDrop(const QMimeData* data);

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The layer cell's assignment shown in the current bank exists (a parameter is shown).
    bool ShowsParameter(int row, int col) const;
    // The drop or paste of a cell (source 1) or of the clipboard (source 2) onto (row, col).
    void DropCellOrClipboard(int row, int col, const drag::WheelCellDrag* source);
    void DropParameter(int row, int col, int slot);
    // The grid's current cell goes back to (gDropRow, gDropCol).
    void RestoreDropCell();

    // The sensitivity cell being edited (row, col), none when no edit is open.
    std::optional<std::pair<int, int>> senseCell_;
};
