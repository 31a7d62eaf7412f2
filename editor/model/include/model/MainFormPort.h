#pragma once
// What the device model needs of the main window. MainForm implements it and
// gMainForm points to it while the window exists; model tests use a fake.
// No window toolkit here: the model stays free of widgets.
#include <cstdint>
#include <string>

namespace model {

class MainFormPort {
public:
    virtual ~MainFormPort() = default;

    // Work family: true for Talvek.
    virtual bool bTalvekOptionCreateType() const = 0;
    // Console wheels of the work family (3 Talvek, 5 Orvalis).
    virtual std::int16_t ConsoleWheelsNum() const = 0;
    // Leaves error handlers unarmed when true.
    virtual bool bInDebug() const = 0;
    // The main window's index of the current device in gDevices.
    virtual std::int16_t DevIndex() const = 0;

    // The selected node of the library tree (gSelectedNode). Its text is the
    // name by which the dialogs and shared procedures find the current device.
    virtual bool HasSelectedNode() const = 0;
    virtual std::u16string SelectedNodeText() const = 0;
    virtual std::u16string SelectedNodeTag() const = 0;
    virtual void SetSelectedNodeTag(const std::u16string& tag) = 0;

    // Status bar StatusBar1, panels numbered from 1.
    virtual void SetStatusPanelText(int panel1Based, const std::u16string& text) = 0;

    // Disable the window with the wait cursor / enable it and restore the cursor.
    virtual void BeginWait() = 0;
    virtual void EndWait() = 0;

    // Grid painters of the main window, called after the model changed.
    virtual void RefreshGrid() = 0;
    virtual void PutParInRect(std::int16_t row, std::int16_t col) = 0;
    virtual void CheckExtGrid(std::int16_t row, std::int16_t col) = 0;
    virtual void RefreshWheelsGrid() = 0;
    virtual void PutWheelInRect(std::int16_t row, std::int16_t col) = 0;
    virtual void AddWheelSense(std::int16_t row, std::int16_t col) = 0;

    // The picture-removed mark (DelDevPic) of the device at index of
    // gDevices: set when the user removed its picture, consumed by the next
    // write of that device.
    virtual bool GetDelDevPic(std::int16_t index) const = 0;
    virtual void SetDelDevPic(std::int16_t index, bool value) = 0;
    // Empties the Extern cell of the configuration page (text and picture).
    virtual void ClearExtGrid() = 0;
    // Current cell of the configuration grid (CfgGrid) and of the wheel grid
    // (MSHFlexGridWheelsAssign), so a repaint can put it back.
    virtual void GetCfgGridCell(std::int16_t& row, std::int16_t& col) const = 0;
    virtual void SetCfgGridCell(std::int16_t row, std::int16_t col) = 0;
    virtual void GetWheelsGridCell(std::int16_t& row, std::int16_t& col) const = 0;
    virtual void SetWheelsGridCell(std::int16_t row, std::int16_t col) = 0;
    // Shows bank 1..6 as chosen on the wheel page: its bank button chosen and
    // the other five not (with bUserPress set around each change), and its
    // caption in the wheel grid's top-left cell. No repaint of the grid.
    virtual void ShowCurrentBank(std::int32_t bank) = 0;

    // The work family last asked for (iWorkInTalvek), true for Talvek.
    virtual bool WorkInTalvek() const = 0;
    // Shows whether the current device uses its control channel: the control
    // menu's "Use Control" or "Not Using Control" checked, and the control
    // command with or without its in-use picture.
    virtual void ShowControlInUse(bool inUse) = 0;
};

// The main window, or null when there is none.
extern MainFormPort* gMainForm;

// gMainForm, or error 91 ("Object variable ... not set") when there is no window.
MainFormPort& RequireMainForm();

} // namespace model
