#pragma once
// Page 1 of the device area: the device's name, IDs, family, moving-head
// flag, spans, picture and remarks.
//
// The page holds no copy of the record: typed values live in the controls
// until SaveDeviceToMemory stores them. Before every page switch, save and
// command that reads the record, CommitPage must pass: it refuses (message,
// focus back in the field) while the ID or a new name cannot be stored.
//
// What the disk must learn at the next write of a device is kept with the
// device (on its tree node, so it goes when the device goes):
// - a pending rename (PendingRenameOf): the record, node and text already
//   carry the new name, the disk still holds the old device. The save road
//   writes the device under its new name through model::WriteUnderNewName
//   (model/DeviceRename.h) with MakeRenamePlan(*pending, Name) and, when the
//   write succeeded, calls RenameWritten(index, newEntry), which updates
//   gFileNames and forgets the rename. Only a write into the device's own
//   library (or show folder) consumes it; a save elsewhere leaves it pending.
// - the picture removal (DelDevPic): consumed by PrepareDeviceForWriteData
//   through the port's Get/SetDelDevPic(index).
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "FormPage.h"
#include "model/DeviceRename.h"

class DeviceNodeIndex;
class QCheckBox;
class QEvent;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidgetItem;
class QWidget;

class DetailsPage : public FormPage {
public:
    using FormPage::FormPage;

    void Build(QWidget* window);
    void Connect();
    void LoadPictures();

    // Stores the page into gDevices(devIndex): names, ID, flags, spans,
    // parameter count, a rename and a family move. False, with nothing
    // changed, when the new name is refused; false too after a reported failure.
    bool SaveDeviceToMemory();
    // Runs the checks that guard the record while the details page is the
    // page shown and holds a device: the ID (TxtId_Validate) and a new name.
    // False after a refusal: its message was shown and the focus is back in
    // the field. Call it before every page switch, save and record command.
    bool CommitPage();
    // Fills the page from the device the tree shows and sets devIndex; with
    // the root or a family node selected the page stays empty.
    void Refresh_Tab1();

    // ---- Helpers of the window ----
    // First list index whose item data equals iData, or -1.
    static std::int16_t GetIndexByItemData(const QComboBox* refCombo, std::int16_t iData);
    // True when a device other than the one at iCheckForDeviceIndex has the
    // ID: a loaded one, or a listed Orvalis one (its header gave its ID).
    bool CheckIfIdExist(std::int32_t id, std::int16_t iCheckForDeviceIndex);
    // Talvek: a new or changed ID that a device of the library on disk has.
    bool IdTakenInLibrary(std::int32_t id);
    // Used parameter slots (Type below 255) of gDevices(devIndex).
    static std::int16_t GetParamsNum(std::int16_t devIndex);

    // ---- Field handlers ----
    void TxtId_GotFocus();
    void TxtId_KeyPress();
    void TxtId_Validate(bool& Cancel);
    void TxtName_GotFocus();
    void TxtName_KeyPress();
    void TxtSname_GotFocus();
    void TextSpanPan_GotFocus();
    void TextSpanTilt_GotFocus();
    void TextSpanPan_KeyPress();
    void TextSpanTilt_KeyPress();
    // A field's text was edited by the user: the device is changed.
    void Field_Edited();
    void ButtonBrowseDevPic_Click();
    void ButtonDeleteDevPic_Click();
    void ComboFamilyId_Click();
    void Flag1_Click();

    // ---- What the next write of a device must do ----
    // The rename that waits for the write of the device at index, if any.
    std::optional<model::PendingRename> PendingRenameOf(std::int16_t index) const;
    // The device at index was written under its new name (entry: its new
    // gFileNames entry, as model::WriteUnderNewName returns it).
    void RenameWritten(std::int16_t index, const std::u16string& entry);
    bool GetDelDevPic(std::int16_t index) const;
    void SetDelDevPic(std::int16_t index, bool value);
    // The tree node of the device at index of gDevices, or null.
    QTreeWidgetItem* DeviceNodeOf(std::int16_t index) const;

    // ---- State ----
    // The tag of TxtName, the name-edited mark: empty after the page is
    // filled and after a rename is applied, "1" once a key was pressed there.
    QString TxtNameTag;
    // The tag of TextSpanPan, the spans-typed mark: "1" while a new device's
    // spans follow the moving-head box, "0" once a device is opened from the
    // tree or a key was typed into a span field.
    QString TextSpanPanTag = QStringLiteral("0");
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The details page is shown with a device (not the root or a family).
    bool ShowsDevice() const;
    QTreeWidgetItem* ShownNode() const;
    // The name check of a rename; false after its message, focus in TxtName.
    bool CheckNewName();
    // Queued after TxtId lost the focus: validates unless the focus came back.
    void ValidateIdAfterFocusLeft();
    void ApplyRename(QTreeWidgetItem* node, const std::u16string& oldName, const std::u16string& newName);
    void MoveToFamily(QTreeWidgetItem* node);
    // The node's tag and what its device's next write must do, onto another node.
    static void CarryPendingMarks(const QTreeWidgetItem* from, QTreeWidgetItem* to);
    // Shows the picture of a file in ImageDevPic; false when it is no picture.
    bool ShowDevicePicture(const QString& path);

    bool validatingId_ = false;
    bool lastIdCheckFailed_ = false;
    // Made at the first lookup, owned by the tree it follows.
    mutable QPointer<DeviceNodeIndex> nodeIndex_;
};
