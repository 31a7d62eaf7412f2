#pragma once
// The rules of the parameter properties dialog, without a window: what it
// shows of parameter slot gCurParamIndex of the current device, the home
// value's conversions, and what Apply checks and writes.
//
// Apply checks every field on a working copy of the parameter and its
// offsets; nothing reaches the device until every check has passed, and then
// the parameter, its offsets and the configuration-grid map are written
// together. The backup that Cancel restores (gParamBackup, with the slot's
// offsets and the fine cells) is refreshed by every complete Apply.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "StepsModel.h"
#include "model/Records.h"
#include "runtime/RuntimeError.h"

namespace params {

// What the dialog shows when it opens.
struct PropFormView {
    QString caption;
    QStringList profiles;
    int profileIndex = 0;
    QString parName; // Orvalis
    bool invert = false, excluded = false, tracking = false;
    int priorityIndex = 1;   // 0 "PRIORITY", 1 "HTP"
    int resolutionIndex = 0; // 0 "8 bit", 1 "16 bit"
    QString fine;            // Txt16, 1-based; empty for an 8-bit parameter
    QString home;
    QString backHome; // raw home value (Orvalis; empty for a 16-bit Talvek parameter)
    QString libType;  // Talvek: the library type's text, empty to leave the box as it is
    QString typeName;
    QStringList typeNames;
    QStringList banks;
    int bankIndex = 0;
};

// The dialog's fields as Apply reads them.
struct ApplyInput {
    QString home;        // TxtHome
    QString backHome;    // BackHome
    bool decimal = true; // Option1 set (else percent)
    int resolutionIndex = 0;
    QString fine;         // Txt16
    QString typeName;     // ComboName
    QString libType;      // ComboType (Talvek)
    int bank = 0;         // ComboBank list index
    QString name;         // TextParName (Orvalis)
    int profileIndex = 0; // ComboParamProfile
    bool invert = false, excluded = false, tracking = false;
    int priorityIndex = 1;
};

// Where a stopped Apply leaves the focus.
enum class ApplyFocus { None, Home, Fine };

struct ApplyOutcome {
    bool ok = false; // the parameter was written completely (OkToSave)
    ApplyFocus focus = ApplyFocus::None;
    std::optional<QString> fineText; // the LSB offset typed into the input box, for Txt16
    // "16 bit" was chosen but No to the same-offset question stored an 8-bit parameter.
    bool storedEightBit = false;
};

// Home value of Orvalis: the raw value of a text typed in a display mode.
std::int32_t HomeRawFromText(const QString& text, int mode);

class PropFormRules {
public:
    // Finds the current device by the selected tree node's text; the slot is
    // gCurParamIndex. Takes the backup of the slot's offsets and fine cells.
    PropFormRules();

    // Why the dialog cannot open on this parameter (a device not found, a
    // slot outside 0..127, a type above 68, a bank outside the list), or none.
    std::optional<rt::RuntimeError> LoadProblem() const;

    bool Talvek() const { return talvek_; }
    std::int16_t Device() const { return device_; }
    std::int16_t Slot() const { return slot_; }
    const model::DeviceParam& Param() const;
    const model::ParamOffset& Offset() const;
    // Number of wheel banks the family's list holds.
    int BankCount() const { return talvek_ ? 3 : 7; }

    PropFormView View() const;

    // Apply: checks, then writes. Reports its run-time failures itself
    // ("Error Applying !"); a failure writes nothing.
    ApplyOutcome Apply(const ApplyInput& in, const StepsModel& steps);

    // Cancel or closing without OK: the parameter back to gParamBackup, and
    // the slot's offsets and fine cells back to the last complete Apply.
    void RestoreBackup();

private:
    struct Plan {
        model::DeviceParam param;
        model::ParamOffset offset;
    };

    ApplyOutcome Check(const ApplyInput& in, const StepsModel& steps, Plan& plan) const;
    std::optional<ApplyOutcome> CheckFine(const ApplyInput& in, Plan& plan, ApplyOutcome& out) const;
    bool FineOffsetAllowed(int fine) const;
    // Home value in the resolution being stored.
    void WriteHome(const ApplyInput& in, model::DeviceParam& p, bool sixteenBit) const;
    bool CheckSteps(const ApplyInput& in, const StepsModel& steps, Plan& plan, bool sixteenBit) const;
    void Commit(const Plan& plan);
    void SetFineCell(int offset, std::int16_t value, bool repaint);
    void TakeBackup();

    std::int16_t device_ = -1;
    std::int16_t slot_ = 0;
    bool talvek_ = false;
    model::ParamOffset offsetBackup_{};
};

} // namespace params
