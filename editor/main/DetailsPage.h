#pragma once
// Page 1 of the device area: the device's name, IDs, family, moving-head
// flag, spans, picture and remarks.
#include <array>
#include <cstdint>

#include "FormPage.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

class DetailsPage : public FormPage {
public:
    using FormPage::FormPage;

    void Build(QWidget* window);
    void Connect();
    void LoadPictures();

    // Stores the page into the current record (before the wheel page opens).
    void SaveDeviceToMemory();

    // ---- State ----
    // The picture-removed mark, consumed by the next write of the device.
    bool DelDevPic = false;
    // The family chosen in ComboFamilyId, applied when the details are stored.
    std::uint8_t NewFamilyId = 0;

    // ---- Controls ----
    QFrame* FrameDeviceDetails = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLineEdit* TxtName = nullptr;
    QLineEdit* TxtSname = nullptr;
    QLineEdit* TxtId = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    std::array<QLabel*, 4> Label4{};
    QCheckBox* Flag1 = nullptr;
    QGroupBox* FrameOrvalisDeviceData = nullptr;
    QLineEdit* TextSpanPan = nullptr;
    QLineEdit* TextSpanTilt = nullptr;
    QComboBox* ComboFamilyId = nullptr;
    QGroupBox* Frame4 = nullptr;
    QLabel* ImageDevPic = nullptr;
    QPushButton* ButtonBrowseDevPic = nullptr;
    QPushButton* ButtonDeleteDevPic = nullptr;
    QLabel* Image1 = nullptr;
    QGroupBox* Frame5 = nullptr;
    QPlainTextEdit* TxtComment = nullptr;
    QLabel* lblProductName = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* Label3 = nullptr;
};
