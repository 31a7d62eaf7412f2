/*
 * Turns a device's control channel into field texts and the entered texts back into a record. The
 * constructor copies the channel of the selected device, and the text getters read only that copy.
 * Ok starts a Plan from the copy and hands it to one of two checkers, for the broadcast command or
 * the command list; each fills the Plan, returns a stop or raises. Only Commit writes the shared
 * device record and grid map, and it puts them back if a step in its try block throws. Offsets are
 * 1-based in texts and 0-based in the record, with special values for none and for broadcast.
 */
#include "ControlFormRules.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "model/DeviceChecks.h"
#include "model/DeviceList.h"
#include "model/Globals.h"
#include "model/GridRules.h"
#include "model/MainFormPort.h"
#include "model/NameText.h"
#include "runtime/Convert.h"
#include "runtime/RuntimeError.h"

namespace params {

using model::DeviceControl;
using model::DeviceRecord;
using model::GridBlock;

namespace {

std::u16string U16(const QString& s) { return s.toStdU16String(); }
QString Q(std::u16string_view s) { return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size())); }

ControlStop IllegalStep(int row) {
    return {QStringLiteral("Illegal Value ! \r\nPlease Fix step number %1").arg(row), QStringLiteral("Error")};
}

// Lays the parameters that share the 0-based offset p back into its cells
// once the control channel has left it: the content cell names the highest
// such slot, the label cell the offset, or the shared mark for two or more.
void RelaySharedOffset(const DeviceRecord& d, GridBlock& grid, int p) {
    const std::int16_t row = model::OffsetRow(p);
    const std::int16_t col = model::OffsetCol(p);
    int found = 0;
    // Slots run upwards and each match overwrites the last, so the highest one stays. With slots 3
    // and 7 on the same offset the content cell ends as 7 and found as 2, which turns the label
    // into the shared mark. Free slots and the ExternPar slot do not count.
    for (int s = 0; s < model::kParamSlots; ++s) {
        if (d.Offsets[s].Coarse != p || d.Params[s].Type == model::kFreeType || s == d.ExternPar) continue;
        grid.Cells(row, col) = static_cast<std::int16_t>(s);
        grid.Cells(row + 1, col) = static_cast<std::int16_t>(p);
        ++found;
    }
    if (found >= 2) {
        grid.Cells(row + 1, col) = model::kSharedMark;
    } else if (found == 0) {
        // Nothing else lies there any more: the cell must not keep the channel.
        grid.Cells(row, col) = model::kEmptyCell;
        grid.Cells(row + 1, col) = model::kEmptyCell;
    }
}

} // namespace

// A stored 150 shows as 1.5 with the locale's separator. The flag matters because the command list
// stores 99 seconds as -1, while the broadcast form stores it as 9900.
QString ControlTimeText(std::int16_t time, bool commandList) {
    if (commandList && time == -1) return QStringLiteral("99");
    return QLocale().toString(time / 100.0, 'g', QLocale::FloatingPointShortest);
}

// The locale's separator becomes a point before the conversion, so "1,5" under a comma locale
// reads as 1.5.
double ParseSeconds(const QString& text) {
    QString t = text;
    const QString separator = QLocale().decimalPoint();
    if (separator != QStringLiteral(".")) t.replace(separator, QStringLiteral("."));
    return rt::CDbl(U16(t));
}

// Rounding matters: 0.29 * 100.0 is slightly below 29 in binary floating point, and truncation
// would store 28.
std::int16_t SecondsToHundredths(double seconds) { return rt::ToI16(std::llround(seconds * 100.0)); }

ControlFormRules::ControlFormRules() {
    model::MainFormPort& form = model::RequireMainForm();
    // Read before the early returns, because the row, name and offset limits depend on it even
    // when no device is found.
    talvek_ = form.bTalvekOptionCreateType();
    if (!form.HasSelectedNode()) return;
    device_ = model::FindDevIndexByName(form.SelectedNodeText());
    if (device_ < 0) return;
    const DeviceRecord& d = model::gDevices[device_];
    control_ = d.Control;
    useControl_ = d.UseControl;
    if (model::TrimToLetters(control_.ControlName.View()).empty()) control_.ControlName = u"Control";

    // Neither case has a command list, so there is nothing to compare with the row limits.
    if (control_.Count == 255 || IsBroadcast()) return;
    if (control_.Count > model::kControlSteps) {
        notes_.push_back(QStringLiteral("The control channel of this device claims %1 commands, more than the %2 "
                                        "it can hold: only the first %2 are read.")
                             .arg(control_.Count)
                             .arg(model::kControlSteps));
    }
    // Can follow the note above: a Talvek record claiming 30 commands gets both, the second one
    // counting from the 24 that are read.
    if (talvek_ && std::min(control_.Count, model::kControlSteps) > DataRows()) {
        notes_.push_back(QStringLiteral("A Talvek device keeps %1 commands: the first %1 of %2 are shown, and OK "
                                        "keeps only those.")
                             .arg(DataRows())
                             .arg(std::min(control_.Count, model::kControlSteps)));
    }
}

int ControlFormRules::MaxOffset() const { return model::FamilyOffsetCount(talvek_); }

int ControlFormRules::ShownCommands() const {
    if (!HasControl() || IsBroadcast()) return 0;
    // Guards against a damaged count: a negative one shows no rows, and 30 on a Talvek device
    // shows 8.
    return std::clamp(control_.Count, 0, DataRows());
}

// A stored offset of 4 shows as "5"; a channel without an offset leaves the field empty.
QString ControlFormRules::OffsetText() const {
    if (!HasControl() || IsBroadcast() || control_.Offset == model::kNoOffset) return {};
    return QString::number(control_.Offset + 1);
}

QString ControlFormRules::ReturnValueText() const {
    return HasDevice() ? QString::number(control_.ReturnValue) : QString();
}

QString ControlFormRules::ControlNameText() const { return HasDevice() ? Q(control_.ControlName.View()) : QString(); }

// The index is 0-based and is not checked here; callers must keep it below ShownCommands().
ControlRowTexts ControlFormRules::RowTexts(int command) const {
    const model::ControlStep& s = control_.Steps[command];
    ControlRowTexts t;
    t.name = Q(model::NameForEditing(s.Name.View()));
    t.value = QString::number(s.Value);
    t.time = ControlTimeText(s.Time, true);
    // Icons belong to Orvalis devices; a name whose file is missing stays, so
    // OK writes back what was stored.
    if (!talvek_) t.icon = Q(s.IconFile.View());
    return t;
}

QString ControlFormRules::BroadNameText() const { return Q(control_.Steps[0].Name.View()); }
QString ControlFormRules::BroadValueText() const { return QString::number(control_.Steps[0].Value); }
QString ControlFormRules::BroadTimeText() const { return ControlTimeText(control_.Steps[0].Time, false); }

void ControlFormRules::SetUseControl(bool checked) {
    if (!HasDevice()) return;
    if (checked) {
        useControl_ = 1;
    } else {
        useControl_ = 0;
        // Checking the box again does not bring the old offset back into the copy.
        control_.Offset = model::kNoOffset;
    }
}

std::optional<ControlStop> ControlFormRules::Ok(const ControlFormInput& in) {
    if (!HasDevice()) rt::Raise(rt::ErrSubscript);
    Plan plan;
    // Starting from the copy keeps whatever the chosen checker does not set, such as the return
    // value on the broadcast path.
    plan.control = control_;
    plan.useControl = useControl_;
    // Decides below whether the typed offset is read at all. WorkInTalvek() makes the channel
    // count as used even when the flag is 0.
    plan.inUse = useControl_ != 0 || model::RequireMainForm().WorkInTalvek();
    if (!talvek_) plan.control.ControlName = U16(in.controlName);

    const std::optional<ControlStop> stop = in.broadcast ? CheckBroadcast(in, plan) : CheckCommandList(in, plan);
    if (stop) return stop;
    Commit(plan);
    return std::nullopt;
}

std::optional<ControlStop> ControlFormRules::CheckBroadcast(const ControlFormInput& in, Plan& plan) const {
    const ControlStop illegalValue{QStringLiteral("Illegal Value ! "), QStringLiteral("Error")};
    const ControlStop illegalTime{QStringLiteral("Time should range from 1 to 99."), QStringLiteral("Illegal Time ! ")};
    if (in.broadValue.isEmpty()) return illegalValue;
    // Tested before CByte, so that 300 brings the dialog's own message instead of a conversion
    // error.
    if (rt::CDbl(U16(in.broadValue)) > 255) return illegalValue;
    if (in.broadTime.isEmpty()) return illegalTime;
    const double seconds = ParseSeconds(in.broadTime);
    if (seconds < 1 || seconds > 99) return illegalTime;
    if (in.broadName.isEmpty())
        return ControlStop{QStringLiteral("Please Fill all the Fields before Saving"), QStringLiteral("Error")};

    // Reached only after every range check. The broadcast command lives in step 0, and the other
    // steps keep what the copy held.
    DeviceControl& c = plan.control;
    c.Offset = model::kAllOffsets;
    c.Count = 1;
    c.Steps[0].Time = SecondsToHundredths(seconds); // 99 s is 9900 here
    c.Steps[0].Value = rt::CByte(U16(in.broadValue));
    c.Steps[0].Name = U16(in.broadName);
    return std::nullopt;
}

std::optional<ControlStop> ControlFormRules::CheckCommandList(const ControlFormInput& in, Plan& plan) const {
    DeviceControl& c = plan.control;
    c.ReturnValue = in.returnValue.isEmpty() ? 0 : rt::CByte(U16(in.returnValue));

    // A channel that is not used gets no offset; offset 0 means none.
    QString offset = plan.inUse ? in.offset : QString();
    if (!offset.isEmpty() && rt::CDbl(U16(offset)) == 0) offset.clear();
    if (offset.isEmpty()) {
        c.Offset = model::kNoOffset;
    } else {
        const double number = rt::CDbl(U16(offset));
        // The limit is tested on the double, before CInt narrows it, so a huge number gets this
        // message too.
        if (number > MaxOffset())
            return ControlStop{QStringLiteral("Maximum offset is %1!").arg(MaxOffset()), QStringLiteral("Error")};
        const int n = rt::CInt(number);
        // Zero was cleared above, so this catches negative numbers and fractions that convert to
        // 0. It also keeps n - 1 from becoming a negative grid index.
        if (n < 1) rt::Raise(rt::ErrInvalidCall);
        const GridBlock& grid = model::gGridBlocks[device_];
        if (grid.Cells(model::OffsetRow(n - 1), model::OffsetCol(n - 1)) >= model::kFineCellBase)
            return ControlStop{QStringLiteral("Can't assign control on a fine offset !"), QStringLiteral("Error")};
        c.Offset = static_cast<std::uint8_t>(n - 1);
    }

    // Command rows are stored without gaps, in row order; a blank name skips a row.
    int k = 0;
    const int rows = std::min(static_cast<int>(in.rows.size()), DataRows());
    for (int r = 1; r <= rows; ++r) {
        const ControlRowTexts& row = in.rows[static_cast<std::size_t>(r - 1)];
        if (row.name.isEmpty() || row.name == QStringLiteral(" ")) continue;
        // k counts stored commands while r is the row on screen. With rows 1 and 3 filled, row 3
        // goes into Steps[1], yet an error in it still names step 3.
        model::ControlStep& step = c.Steps[k];
        step.Name = U16(row.name);
        if (rt::CDbl(U16(row.value)) > 255) return IllegalStep(r);
        step.Value = rt::CByte(U16(row.value));
        const double seconds = ParseSeconds(row.time);
        if (seconds < 0 || seconds > 99) return IllegalStep(r);
        const std::int16_t hundredths = SecondsToHundredths(seconds);
        // The inverse of ControlTimeText for the command list: 99 seconds becomes 9900 and is
        // stored as -1, while 98.5 is stored as 9850.
        step.Time = hundredths == 9900 ? std::int16_t{-1} : hundredths;
        step.IconFile = U16(row.icon);
        ++k;
    }
    // Steps from k on keep their earlier contents; the count is what ends the list.
    c.Count = k;
    return std::nullopt;
}

void ControlFormRules::Commit(const Plan& plan) {
    DeviceRecord& d = model::gDevices[device_];
    GridBlock& grid = model::gGridBlocks[device_];
    // Everything the try block can change is saved first, so that an exception halfway leaves no
    // record that disagrees with the grid map.
    const DeviceControl savedControl = d.Control;
    const std::uint8_t savedUse = d.UseControl;
    const GridBlock savedGrid = grid;
    const std::int16_t savedRow = model::gDropRow;
    const std::int16_t savedCol = model::gDropCol;
    const bool savedOccupied = model::gDropOnOccupied;

    bool repaintOld = false;
    // The cell to vacate comes from this global, which holds the offset of the last successful
    // commit once there has been one.
    const int p = model::gPrevControlOffset;
    const int now = plan.control.Offset;
    try {
        d.Control = plan.control;
        d.UseControl = plan.useControl;
        if (now != p) {
            // Values outside the slot range have no cell in the grid map, so there is nothing to
            // vacate.
            if (p >= 0 && p < model::kParamSlots) {
                const std::int16_t row = model::OffsetRow(p);
                const std::int16_t col = model::OffsetCol(p);
                // The shared mark means parameters lie on this offset as well. They must be laid
                // out again, whereas a cell the channel had to itself is simply emptied.
                if (grid.Cells(row + 1, col) == model::kSharedMark) {
                    RelaySharedOffset(d, grid, p);
                    repaintOld = true;
                } else {
                    grid.Cells(row, col) = model::kEmptyCell;
                    grid.Cells(row + 1, col) = model::kEmptyCell;
                }
            }
            if (now < model::kParamSlots) {
                // The drop position and its occupied flag are set before AddParToDevice runs. The
                // call takes the offset 1-based, so a stored 4 is passed as 5.
                model::gDropRow = model::OffsetRow(now);
                model::gDropCol = model::OffsetCol(now);
                model::gDropOnOccupied = grid.Cells(model::gDropRow, model::gDropCol) != model::kEmptyCell;
                model::AddParToDevice(Device(), model::kControlKind, static_cast<std::int16_t>(now + 1));
            }
        }
    } catch (...) {
        // The working copy was never touched, so after this rollback the user can correct the
        // fields and press OK again.
        d.Control = savedControl;
        d.UseControl = savedUse;
        grid = savedGrid;
        model::gDropRow = savedRow;
        model::gDropCol = savedCol;
        model::gDropOnOccupied = savedOccupied;
        throw;
    }
    // Moves on only after success; after a failure it must still name the old cell for the next
    // attempt.
    model::gPrevControlOffset = static_cast<std::int16_t>(now);

    model::MarkDeviceModified(Device());
    model::MainFormPort& form = model::RequireMainForm();
    form.ShowControlInUse(plan.inUse);
    // The old cell is painted separately only when its shared contents were laid out again above.
    if (repaintOld) form.PutParInRect(model::OffsetRow(p), model::OffsetCol(p));
    form.RefreshGrid();
}

} // namespace params
