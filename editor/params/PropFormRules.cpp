/*
 * Turns a stored parameter into the texts and indexes the dialog shows, and turns the dialog's
 * fields back into a stored parameter. Apply copies the parameter and its offsets into a Plan,
 * Check fills that copy through WriteHome, CheckFine and CheckSteps, and Commit writes it to
 * gDevices and the grid map. Device and slot are fixed in the constructor, and LoadProblem must
 * return none before View, Param or Offset is used, since these index without tests of their own.
 * RestoreBackup puts back the state held in gParamBackup and offsetBackup_, which Commit refreshes
 * after its writes.
 */
#include "PropFormRules.h"

#include <cmath>
#include <utility>

#include "model/DeviceChecks.h"
#include "model/DeviceList.h"
#include "model/Globals.h"
#include "model/GridRules.h"
#include "model/MainFormPort.h"
#include "model/ParamTypes.h"
#include "model/StringTable.h"
#include "model/ValueConversions.h"
#include "qtkit/Prompt.h"
#include "runtime/Convert.h"
#include "runtime/Trap.h"

namespace params {

namespace {

using model::gDevices;

std::u16string U(const QString& s) { return s.toStdU16String(); }
QString Q(std::u16string_view s) { return QString::fromStdU16String(std::u16string(s)); }
QString Num(long long v) { return QString::number(v); }

const QString kErrorTitle = QStringLiteral("Error");
void ShowStop(const QString& text) { qtkit::MsgBox(text, qtkit::vbOKOnly, kErrorTitle); }

constexpr std::int32_t kSixteenBitFlag = 32;

// A whole number of a text as a byte: error 13 for no number, 6 outside 0..255.
std::uint8_t WholeByte(const QString& text) { return rt::CByte(WholePart(text)); }

// Gives -1 both for a name that is not found and for an index too large for 16 bits, so callers
// have one failure value to test.
std::int16_t FindCurrentDevice() {
    const std::int32_t index = model::FindDevIndexByName(model::RequireMainForm().SelectedNodeText());
    return index < 0 || index > INT16_MAX ? std::int16_t{-1} : static_cast<std::int16_t>(index);
}

std::int16_t& FineCell(std::int16_t device, int offset) {
    return model::gGridBlocks[device].Cells(model::OffsetRow(offset), model::OffsetCol(offset));
}

} // namespace

// Gives the home value on the 16-bit scale whatever the mode. CByte limits percent and 8-bit texts
// to 0..255; the 16-bit branch has no upper limit, which TxtHome_Validate adds.
std::int32_t HomeRawFromText(const QString& text, int mode) {
    switch (mode) {
        case kPercent:
            return model::PercentToDmx16(rt::CByte(U(text)));
        case kDecimal8: {
            const std::uint8_t b = rt::CByte(U(text));
            return b == 255 ? 65535 : model::ByteToWordLow(b);
        }
        default:
            return rt::CLng(U(text));
    }
}

PropFormRules::PropFormRules() {
    talvek_ = model::RequireMainForm().bTalvekOptionCreateType();
    device_ = FindCurrentDevice();
    slot_ = model::gCurParamIndex;
    // Must come last: LoadProblem reads the device, the slot and, through BankCount, the family.
    TakeBackup();
}

void PropFormRules::TakeBackup() {
    if (!LoadProblem()) offsetBackup_ = Offset();
}

std::optional<rt::RuntimeError> PropFormRules::LoadProblem() const {
    if (device_ < 0 || device_ > gDevices.UBound()) return rt::RuntimeError(rt::ErrSubscript);
    if (slot_ < 0 || slot_ >= model::kParamSlots) return rt::RuntimeError(rt::ErrSubscript);
    const model::DeviceParam& p = Param();
    if (p.Type >= model::kParamTypeCount) return rt::RuntimeError(rt::ErrSubscript);
    if (p.Bank < 0 || p.Bank >= BankCount()) return rt::RuntimeError(rt::ErrSubscript);
    return std::nullopt;
}

const model::DeviceParam& PropFormRules::Param() const { return std::as_const(gDevices)[device_].Params[slot_]; }
const model::ParamOffset& PropFormRules::Offset() const { return std::as_const(gDevices)[device_].Offsets[slot_]; }

PropFormView PropFormRules::View() const {
    const model::DeviceParam& p = Param();
    const model::ParamOffset& o = Offset();
    PropFormView v;
    const int profiles = talvek_ ? 2 : 8;
    for (int i = 0; i < profiles; ++i) v.profiles << Q(model::LoadResString(model::kResProfileFirst + i));
    if (talvek_) {
        v.profileIndex = (p.Flags & 1) != 0 ? 1 : 0;
    } else {
        v.parName = Q(p.Name.View());
        v.profileIndex = p.Profile > 7 ? 0 : p.Profile;
    }
    v.caption = QStringLiteral("Parameter Properties : ") + Q(p.Name.View()) + QStringLiteral(" (") +
                Num(o.Coarse + 1) + QStringLiteral(")");
    v.invert = (p.Flags & 2) != 0;
    v.excluded = (p.Flags & 4) != 0;
    v.tracking = (p.Flags & 8) != 0;
    v.priorityIndex = (p.Flags & 16) != 0 ? 0 : 1;
    if ((p.Flags & kSixteenBitFlag) != 0) {
        v.resolutionIndex = 1;
        v.fine = Num(o.Fine + 1);
        if (talvek_) {
            v.home = Num(p.HomeHigh);
        } else {
            // HomeHigh 2 and HomeLow 10 give 256 * 2 + 10 = 522. The Talvek branch shows the high
            // byte alone, since WriteHome stores 0 in the low one.
            v.home = Num(256 * p.HomeHigh + p.HomeLow);
            v.backHome = v.home;
        }
    } else {
        v.resolutionIndex = 0;
        v.home = Num(p.HomeLow);
        // Scales the byte to 16 bits: 128 gives 32768, while 255 gives 65535 instead of 65280 so
        // that full stays full.
        v.backHome = Num(p.HomeLow == 255 ? 65535 : p.HomeLow * 256);
    }
    if (talvek_) {
        static const char* const kLibTypes[] = {"Focus", "Color", "Beam", "Intensity"};
        if (p.LibType >= 0 && p.LibType <= 3) v.libType = QString::fromLatin1(kLibTypes[p.LibType]);
    }
    v.typeName = Q(model::gParamTypeNames[p.Type]);
    for (int t = 0; t < model::kParamTypeCount; ++t) v.typeNames << Q(model::gParamTypeNames[t]);
    const std::int32_t firstBank = talvek_ ? model::kResTalvekBankFirst : model::kResOrvalisBankFirst;
    for (int i = 0; i < BankCount(); ++i) v.banks << Q(model::LoadResString(firstBank + i));
    v.bankIndex = p.Bank;
    return v;
}

ApplyOutcome PropFormRules::Apply(const ApplyInput& in, const StepsModel& steps) {
    ApplyOutcome out;
    rt::Trap(u"Error Applying !", [&] {
        // The tree selection may have moved since the dialog opened, so the device is looked up
        // again and a different one stops Apply.
        if (FindCurrentDevice() != device_ || LoadProblem()) rt::Raise(rt::ErrSubscript);
        // The device counts as changed even when a check stops Apply.
        model::MarkDeviceModified(device_);
        Plan plan{Param(), Offset()};
        out = Check(in, steps, plan);
        if (out.ok) Commit(plan);
    });
    // Covers a later step check that stopped after an offset had been typed into the input box;
    // the focus then goes to that field.
    if (!out.ok && out.focus == ApplyFocus::None && out.fineText) out.focus = ApplyFocus::Fine;
    return out;
}

ApplyOutcome PropFormRules::Check(const ApplyInput& in, const StepsModel& steps, Plan& plan) const {
    ApplyOutcome out;
    if (!rt::IsNumeric(U(in.home)) || (talvek_ && WholePart(in.home) > 255)) {
        ShowStop(QStringLiteral("Illegal Home Value\r\nHome Value should be between 0 to 255"));
        out.focus = ApplyFocus::Home;
        return out;
    }
    model::DeviceParam& p = plan.param;
    bool sixteenBit = in.resolutionIndex == 1;
    WriteHome(in, p, sixteenBit);
    p.Type = model::GetParTypeByName(U(in.typeName));
    if (talvek_) {
        if (in.libType == QLatin1String("Intensity"))
            p.LibType = 3;
        else if (in.libType == QLatin1String("Focus"))
            p.LibType = 0;
        else if (in.libType == QLatin1String("Color"))
            p.LibType = 1;
        else if (in.libType == QLatin1String("Beam"))
            p.LibType = 2;
    }
    p.Bank = in.bank;
    if (!talvek_) p.Name = U(in.name);
    const auto setBit = [&p](std::int32_t bit, bool on) { p.Flags = on ? (p.Flags | bit) : (p.Flags & ~bit); };
    if (talvek_)
        setBit(1, in.profileIndex == 1);
    else
        p.Profile = rt::ToU8(in.profileIndex);
    setBit(2, in.invert);
    setBit(4, in.excluded);
    setBit(8, in.tracking);
    setBit(16, in.priorityIndex == 0);

    if (sixteenBit) {
        // CheckFine returns none both when the fine offset is accepted and when the user answers
        // No; the 16-bit flag it set or cleared tells the two apart.
        if (auto stop = CheckFine(in, plan, out)) return *stop;
        if ((p.Flags & kSixteenBitFlag) == 0) {
            // No to the same-offset question: an 8-bit parameter throughout,
            // every value the high byte of what was shown.
            sixteenBit = false;
            WriteHome(in, p, false);
            out.storedEightBit = true;
        }
    } else {
        // Dropping the fine offset here makes Commit release the grid cell the parameter held
        // before.
        setBit(kSixteenBitFlag, false);
        plan.offset.Fine = model::kNoOffset;
    }
    if (!CheckSteps(in, steps, plan, sixteenBit)) return out;
    out.ok = true;
    return out;
}

// Talvek homes are a single byte, placed high or low by resolution. Otherwise the 16-bit raw value
// in backHome is split: 33000 gives high 128 and low 232, stored as 128/232 in 16 bits, or as
// 0/128 in 8 bits.
void PropFormRules::WriteHome(const ApplyInput& in, model::DeviceParam& p, bool sixteenBit) const {
    if (talvek_) {
        // In the percent view the home text is a percentage, so the decimal text that
        // Option2_Click saved in BackHome is taken.
        std::uint8_t v = WholeByte(in.decimal ? in.home : in.backHome);
        if (v == 0) v = 1; // a Talvek home value never is 0
        p.HomeHigh = sixteenBit ? v : 0;
        p.HomeLow = sixteenBit ? 0 : v;
    } else {
        const std::int32_t r = rt::CLng(WholePart(in.backHome));
        // CByte is also the range check: 65536 gives 256 and a negative value gives at most -1,
        // and both raise an error.
        const std::uint8_t high = rt::CByte(std::floor(r / 256.0));
        p.HomeHigh = sixteenBit ? high : 0;
        p.HomeLow = sixteenBit ? rt::ToU8(r % 256) : high;
    }
}

bool PropFormRules::FineOffsetAllowed(int fine) const {
    if (fine < 0 || fine >= model::WorkOffsetCount()) return false;
    // The control channel's offset holds its mark in the grid map.
    const std::uint8_t control = std::as_const(gDevices)[device_].Control.Offset;
    if (control < model::kAllOffsets && control == fine) return false;
    return model::IsOffsetFreeForPar(static_cast<std::int16_t>(fine), slot_);
}

// A returned outcome stops Apply; none lets Check go on. Changes go to the plan and to out, which
// Check keeps using, so text typed here reaches the form also when a later check fails.
std::optional<ApplyOutcome> PropFormRules::CheckFine(const ApplyInput& in, Plan& plan, ApplyOutcome& out) const {
    const auto refuse = [&out]() {
        ShowStop(QStringLiteral("Can't assign fine part on this offset!\r\nPlease Correct it"));
        out.focus = ApplyFocus::Fine;
        return out;
    };
    const int coarse = plan.offset.Coarse;
    // The field counts from 1: a text of 12 means offset 11.
    int fine = rt::CLng(WholePart(in.fine) - 1);
    if (!FineOffsetAllowed(fine)) return refuse();
    if (fine == coarse) {
        const int answer = qtkit::MsgBox(QStringLiteral("You can't save a 16 bit offset that is the same as the main "
                                                        "offset!\r\nDo you want to correct it?"),
                                         qtkit::vbYesNo, QStringLiteral("16 bit Offset"));
        if (answer == qtkit::vbNo) {
            // Saved as an 8-bit parameter.
            plan.param.Flags &= ~kSixteenBitFlag;
            plan.offset.Fine = model::kNoOffset;
            return std::nullopt;
        }
        const QString typed =
            qtkit::Prompts()
                .InputBox(QStringLiteral("Enter the new 16 bit Offset"), QStringLiteral("16 bit"), QString())
                .value_or(QString());
        out.fineText = typed;
        fine = rt::CLng(WholePart(typed) - 1);
        if (fine == coarse) {
            qtkit::MsgBox(QStringLiteral("You Can't do that !!!\r\n ABORTING!!!"), qtkit::vbYesNoCancel, kErrorTitle);
            out.focus = ApplyFocus::Fine;
            return out;
        }
        if (!FineOffsetAllowed(fine)) return refuse();
    }
    plan.param.Flags |= kSixteenBitFlag;
    plan.offset.Fine = static_cast<std::uint8_t>(fine);
    return std::nullopt;
}

// Runs in passes: number format, conversion into the plan's step list, links between neighbours,
// order within a step, order between steps, and last the Talvek start value. A false result may
// leave the plan's list partly filled, which stays unused because Apply then skips Commit.
bool PropFormRules::CheckSteps(const ApplyInput& in, const StepsModel& steps, Plan& plan, bool sixteenBit) const {
    const int n = steps.Count();
    const auto badStep = [](int row) { ShowStop(QStringLiteral("Illegal value in step :") + Num(row)); };
    for (int i = 0; i < n; ++i) {
        if (!rt::IsNumeric(U(steps.Text(i, kColMin))) || !rt::IsNumeric(U(steps.Text(i, kColMax)))) {
            badStep(i + 1);
            return false;
        }
    }
    if (talvek_) {
        for (int i = 0; i < n; ++i) {
            if (rt::CDbl(U(steps.Text(i, kColMin))) > 255 || rt::CDbl(U(steps.Text(i, kColMax))) > 255) {
                badStep(i + 1);
                return false;
            }
        }
    }
    model::ParamStepList& list = plan.param.Steps;
    // The argument is the last index, not a length, and steps already in the list are kept so that
    // flag bits not set below survive. With no steps the array stays as it is and Count becomes 0.
    if (n > 0) list.Items.ReDimPreserve(n - 1);
    for (int i = 0; i < n; ++i) {
        model::ParamStep& s = list.Items[i];
        s.Name = U(steps.Text(i, kColName));
        s.IconFile = U(steps.Text(i, kColIcon));
        if (talvek_) {
            const QString minText = in.decimal ? steps.Text(i, kColMin) : steps.RawMin(i);
            const QString maxText = in.decimal ? steps.Text(i, kColMax) : steps.RawMax(i);
            const std::uint8_t lo = rt::CByte(U(minText));
            const std::uint8_t hi = rt::CByte(U(maxText));
            // A 16-bit step covers the whole low byte: 10 to 20 is stored as 2560 to 5375, because
            // 20 * 256 + 255 = 5375.
            s.MinLow = sixteenBit ? 0 : lo;
            s.MaxLow = sixteenBit ? 255 : hi;
            s.MinHigh = sixteenBit ? lo : 0;
            s.MaxHigh = sixteenBit ? hi : 0;
        } else {
            const std::int32_t vMin = rt::CLng(WholePart(steps.RawMin(i)));
            const std::int32_t vMax = rt::CLng(WholePart(steps.RawMax(i)));
            if (sixteenBit) {
                s.MinLow = rt::ToU8(vMin % 256);
                s.MinHigh = rt::CByte(std::floor(vMin / 256.0));
                s.MaxLow = rt::ToU8(vMax % 256);
                s.MaxHigh = rt::CByte(std::floor(vMax / 256.0));
            } else {
                // RawMin and RawMax are on the 16-bit scale, so 8-bit storage takes the high byte:
                // 5375 / 256 rounds down to 20.
                s.MinLow = rt::CByte(std::floor(vMin / 256.0));
                s.MinHigh = 0;
                s.MaxLow = rt::CByte(std::floor(vMax / 256.0));
                s.MaxHigh = 0;
            }
        }
        const bool discrete = steps.Text(i, kColDiscrete) == QLatin1String("Yes");
        const bool stopper = steps.Text(i, kColStopper) == QLatin1String("Yes");
        const bool darkGel = steps.Text(i, kColDarkGel) == QLatin1String("Yes");
        s.Flags = discrete ? (s.Flags | 1) : (s.Flags & ~1);
        s.Flags = stopper ? (s.Flags | 2) : (s.Flags & ~2);
        s.Flags = darkGel ? (s.Flags | 8) : (s.Flags & ~8);
        // A single step gets mode 0 whatever its Discrete cell says; with several, 2 marks
        // discrete and 1 the rest.
        s.Mode = n == 1 ? 0 : (discrete ? 2 : 1);
    }
    list.Count = n;
    for (int i = 1; i < n; ++i) {
        model::ParamStep& s = list.Items[i];
        // Bit 4 repeats the Stopper bit of the step before, so it is derived anew from the
        // finished flags rather than read from the table.
        const bool afterStopper = (list.Items[i - 1].Flags & 2) != 0;
        s.Flags = afterStopper ? (s.Flags | 4) : (s.Flags & ~4);
    }
    // Each step in its own order first, named as the overlap check names them.
    for (int i = 0; i < n; ++i) {
        const model::ParamStep& s = list.Items[i];
        const int lo = sixteenBit ? 256 * s.MinHigh + s.MinLow : s.MinLow;
        const int hi = sixteenBit ? 256 * s.MaxHigh + s.MaxLow : s.MaxLow;
        if (lo > hi) {
            ShowStop(QStringLiteral("Min is above Max in step ") + Num(i + 1) +
                     QStringLiteral(".\r\nPlease Fix it and save again."));
            return false;
        }
    }
    const std::int16_t overlap = model::CheckStepsOrder(list, sixteenBit);
    // The result is the zero-based index of the first step of the pair, or -1 for none: 0 is
    // reported as steps 1 and 2.
    if (overlap != -1) {
        ShowStop(QStringLiteral("You have overlapping values in steps") + Num(overlap + 1) + QStringLiteral(" and ") +
                 Num(overlap + 2) + QStringLiteral(".\r\nPlease Fix them and save again."));
        return false;
    }
    if (talvek_ && n > 0) {
        // A Talvek parameter never starts at 0.
        model::ParamStep& first = list.Items[0];
        // In 16 bits a MinHigh of 0 or 1 becomes the raw value 1; in 8 bits only 0 is raised to 1.
        if (sixteenBit ? first.MinHigh <= 1 : first.MinLow == 0) {
            first.MinLow = 1;
            first.MinHigh = 0;
        }
    }
    return true;
}

// The map is written first. PutParInRect is called with the grid's current cell on the offset, so
// the user's position is saved before and put back after.
void PropFormRules::SetFineCell(int offset, std::int16_t value, bool repaint) {
    FineCell(device_, offset) = value;
    if (!repaint) return;
    model::MainFormPort& form = model::RequireMainForm();
    std::int16_t row = 0, col = 0;
    form.GetCfgGridCell(row, col);
    form.SetCfgGridCell(model::OffsetRow(offset), model::OffsetCol(offset));
    form.PutParInRect(model::OffsetRow(offset), model::OffsetCol(offset));
    form.SetCfgGridCell(row, col);
}

// Assumes a plan that passed Check. The old fine offset is read before the record is overwritten,
// because its cell has to be released afterwards.
void PropFormRules::Commit(const Plan& plan) {
    model::DeviceRecord& d = gDevices[device_];
    const bool sixteenBit = (plan.param.Flags & kSixteenBitFlag) != 0;
    const std::int16_t ownFine = static_cast<std::int16_t>(model::kFineCellBase + slot_);
    const int oldFine = d.Offsets[slot_].Fine;
    const int newFine = plan.offset.Fine;
    d.Params[slot_] = plan.param;
    d.Offsets[slot_] = plan.offset;
    // Only a cell that holds this parameter's fine part is released; the
    // control channel or another parameter keeps its mark.
    if (oldFine < model::kParamSlots && FineCell(device_, oldFine) == ownFine)
        SetFineCell(oldFine, model::kEmptyCell, true);
    // When the fine offset did not change, the release above has emptied the cell and it is taken
    // again here.
    if (newFine < model::kParamSlots && FineCell(device_, newFine) == model::kEmptyCell)
        SetFineCell(newFine, ownFine, false);
    const model::DeviceParam& p = d.Params[slot_];
    if (d.ExternPar != slot_) model::SetSharedParValues(plan.offset, sixteenBit ? p.HomeHigh : p.HomeLow, sixteenBit);
    model::gParamBackup = gDevices[device_].Params[slot_];
    offsetBackup_ = gDevices[device_].Offsets[slot_];
}

void PropFormRules::RestoreBackup() {
    // The constructor can leave the device at -1, and then there is nothing to restore.
    if (device_ < 0 || device_ > gDevices.UBound() || slot_ < 0 || slot_ >= model::kParamSlots) return;
    model::DeviceRecord& d = gDevices[device_];
    d.Params[slot_] = model::gParamBackup;
    const int fine = d.Offsets[slot_].Fine;
    const int kept = offsetBackup_.Fine;
    // Cells are touched only when the fine offset differs from the backup. Own marks alone are
    // removed, and the old cell is retaken only if it is empty, so marks of other parameters stay.
    if (fine != kept) {
        const std::int16_t ownFine = static_cast<std::int16_t>(model::kFineCellBase + slot_);
        if (fine < model::kParamSlots && FineCell(device_, fine) == ownFine)
            FineCell(device_, fine) = model::kEmptyCell;
        if (kept < model::kParamSlots && FineCell(device_, kept) == model::kEmptyCell)
            FineCell(device_, kept) = ownFine;
    }
    d.Offsets[slot_] = offsetBackup_;
}

} // namespace params
