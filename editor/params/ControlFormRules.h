#pragma once
// The rules of the control-channel dialog, without a window: what it shows
// of the current device's control channel, and what OK checks and writes.
//
// The dialog works on a copy of the channel and of the device's use-control
// flag taken when it opens; nothing reaches the device until OK has checked
// every field, and then the record and the configuration-grid map are written
// together. Cancel thus leaves the device as it was.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/Records.h"

namespace params {

// Texts of one data row of the command grid.
struct ControlRowTexts {
    QString name;
    QString value;
    QString time;
    QString icon;
};

// What the user entered, as the dialog's fields hold it.
struct ControlFormInput {
    bool broadcast = false;
    QString offset;                    // TextOffset, 1-based
    QString returnValue;               // TextVal
    QString controlName;               // TextControlName (read for Orvalis only)
    QString broadName;                 // TextBroad
    QString broadValue;                // TextValue
    QString broadTime;                 // TextTime, seconds
    std::vector<ControlRowTexts> rows; // the data rows, row 1 first
};

// A check that stopped OK: the text and title of its message box.
struct ControlStop {
    QString text;
    QString title;
};

// Time in hundredths of a second as the dialog shows it: seconds in their
// shortest decimal form with the locale's separator. In the command list -1
// stands for 99; the broadcast form has no such case.
QString ControlTimeText(std::int16_t time, bool commandList);
// Seconds typed by the user (the locale's decimal separator or a point).
// Raises error 13 when the text is no number.
double ParseSeconds(const QString& text);
// Seconds as stored: round(seconds x 100).
std::int16_t SecondsToHundredths(double seconds);

class ControlFormRules {
public:
    // Finds the current device by the selected tree node's text and copies
    // its control channel; the blank control name becomes "Control" in the copy.
    ControlFormRules();

    bool HasDevice() const { return device_ >= 0; }
    std::int16_t Device() const { return static_cast<std::int16_t>(device_); }
    bool Talvek() const { return talvek_; }
    // Data rows of the command grid: 8 for Talvek, 24 for Orvalis.
    int DataRows() const { return talvek_ ? 8 : model::kControlSteps; }
    // Last 1-based offset the channel may take: 48 for Talvek, 128 for Orvalis.
    int MaxOffset() const;
    // Longest command name: 6 for Talvek, 24 for Orvalis.
    int NameLength() const { return talvek_ ? 6 : 24; }

    // The copy as it stands.
    const model::DeviceControl& Control() const { return control_; }
    std::uint8_t UseControl() const { return useControl_; }
    // False when the record holds no control (Count 255).
    bool HasControl() const { return HasDevice() && control_.Count != 255; }
    bool IsBroadcast() const { return control_.Offset == model::kAllOffsets; }
    // Commands shown in the grid: the stored ones, at most DataRows().
    int ShownCommands() const;
    // Why fewer commands are shown than the record claims; empty when all are.
    const std::vector<QString>& LoadNotes() const { return notes_; }

    // Texts of the fields when the dialog opens.
    QString OffsetText() const;
    QString ReturnValueText() const;
    QString ControlNameText() const;
    ControlRowTexts RowTexts(int command) const;
    QString BroadNameText() const;
    QString BroadValueText() const;
    QString BroadTimeText() const;

    // "Use Control" checked or cleared: 1, or 0 with no offset, in the copy.
    void SetUseControl(bool checked);

    // OK. Checks everything the user entered first: a failed check comes back
    // as the stop to show, a field that is no number raises its run-time
    // error; either way nothing has been written. Then writes the record, the
    // grid map and gPrevControlOffset in one step, marks the device changed,
    // updates the main window's control menu and repaints its grid.
    std::optional<ControlStop> Ok(const ControlFormInput& in);

private:
    struct Plan {
        model::DeviceControl control;
        std::uint8_t useControl = 0;
        bool inUse = false; // what the main window's control menu shows
    };

    std::optional<ControlStop> CheckBroadcast(const ControlFormInput& in, Plan& plan) const;
    std::optional<ControlStop> CheckCommandList(const ControlFormInput& in, Plan& plan) const;
    void Commit(const Plan& plan);

    std::int32_t device_ = -1;
    bool talvek_ = false;
    model::DeviceControl control_;
    std::uint8_t useControl_ = 0;
    std::vector<QString> notes_;
};

} // namespace params
