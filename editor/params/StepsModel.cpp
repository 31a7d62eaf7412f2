/*
 * Holds the rows of the steps table and converts their limits between what is shown and what is
 * kept. Each row has cell texts, in the current display mode, and rawMin and rawMax, from which
 * the shown limits can be worked out again. Outside Talvek the raw values are 16-bit numbers:
 * CommitCell and RebuildRaw derive them from the cells, and ShowMode goes the other way. For
 * Talvek they serve as the place where decimal texts wait while percents are shown. Steps count
 * from 0 here, and a bad index raises a subscript error.
 */
#include "StepsModel.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "model/NameText.h"
#include "model/ValueConversions.h"
#include "qtkit/Prompt.h"
#include "runtime/Convert.h"
#include "runtime/RuntimeError.h"

namespace params {

namespace {

std::u16string U(const QString& s) { return s.toStdU16String(); }
QString Num(long long v) { return QString::number(v); }

constexpr std::int32_t kRawMax = 65535;

} // namespace

// Rounds down, also below zero: "12.9" gives 12 and "-0.5" gives -1.
double WholePart(const QString& text) { return std::floor(rt::CDbl(U(text))); }

// Used for a single edited cell, and scales before converting, so a typed fraction still counts.
// 20 percent gives 13107, and 255 in 8-bit gives 255 * 257 = 65535. The range is not checked here;
// CommitCell does that.
std::int32_t CommitRaw(const QString& text, int mode) {
    switch (mode) {
        case kPercent:
            return rt::CLng(rt::CDbl(U(text)) * 65535.0 / 100.0);
        case kDecimal8:
            return rt::CLng(rt::CDbl(U(text)) * 257.0);
        default:
            return rt::CLng(U(text));
    }
}

// Differs from RebuildRawMax only in 8-bit mode, where the lower and upper limits go through
// different conversions. The two must not be exchanged.
std::int32_t RebuildRawMin(const QString& text, int mode) {
    switch (mode) {
        case kPercent:
            return model::PercentToDmx16(rt::CInt(U(text)));
        case kDecimal8:
            return model::ByteToWordLow(rt::CByte(U(text)));
        default:
            return rt::CLng(U(text));
    }
}

std::int32_t RebuildRawMax(const QString& text, int mode) {
    switch (mode) {
        case kPercent:
            return model::PercentToDmx16(rt::CInt(U(text)));
        case kDecimal8:
            return model::ByteToWordHigh(rt::CByte(U(text)));
        default:
            return rt::CLng(U(text));
    }
}

std::int32_t RawToView(const QString& raw, int mode) {
    const std::int32_t v = rt::CLng(WholePart(raw));
    switch (mode) {
        case kPercent:
            return model::Dmx16ToPercent(v);
        case kDecimal8:
            return model::WordToByte(v);
        default:
            return v;
    }
}

const StepRow& StepsModel::Row(int step) const {
    if (step < 0 || step >= Count()) rt::Raise(rt::ErrSubscript);
    return rows_[static_cast<std::size_t>(step)];
}

// The reference is into the vector, so it must not be held across Insert, Remove or Load.
StepRow& StepsModel::At(int step) {
    if (step < 0 || step >= Count()) rt::Raise(rt::ErrSubscript);
    return rows_[static_cast<std::size_t>(step)];
}

QString StepsModel::Text(int step, int col) const {
    // The number is worked out from the position and never stored, so steps renumber themselves
    // after an insert or a removal.
    if (col == kColNumber) return Num(step + 1);
    if (col < 0 || col >= kStepColumns) rt::Raise(rt::ErrSubscript);
    return Row(step).cells[static_cast<std::size_t>(col)];
}

void StepsModel::Load(const model::ParamStepList& steps, bool sixteenBit) {
    rows_.clear();
    const std::int32_t n = steps.Count;
    if (n <= 0) return;
    const std::int32_t ub = steps.Items.UBound();
    // Rows are built aside and moved in at the end. If a conversion raises midway, the table is
    // left empty, not half filled.
    std::vector<StepRow> rows(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) {
        const model::ParamStep& s = steps.Items[i];
        StepRow& r = rows[static_cast<std::size_t>(i)];
        const std::u16string_view stored = model::NameForEditing(s.Name.View());
        const QString name = QString::fromUtf16(stored.data(), static_cast<qsizetype>(stored.size()));
        // A name of seven blanks is a blank name as the library stores it.
        r.cells[kColName] = name == QString(7, QLatin1Char(' ')) ? QString(QChar(0)) : name;
        if (!sixteenBit) {
            r.cells[kColMin] = Num(s.MinLow);
            r.cells[kColMax] = Num(s.MaxLow);
            // Multiplying by 257 puts the same byte in both halves of the word, so 10 becomes 2570
            // and 255 becomes 65535.
            r.rawMin = Num(s.MinLow * 257);
            r.rawMax = Num(s.MaxLow * 257);
        } else if (talvek_) {
            r.cells[kColMin] = Num(s.MinHigh);
            r.cells[kColMax] = Num(s.MaxHigh);
        } else {
            // The two bytes form one word: high 1 and low 44 give 300.
            r.cells[kColMin] = Num(256 * s.MinHigh + s.MinLow);
            r.cells[kColMax] = Num(256 * s.MaxHigh + s.MaxLow);
            r.rawMin = r.cells[kColMin];
            r.rawMax = r.cells[kColMax];
        }
        r.cells[kColDiscrete] = YesNo(talvek_ ? (s.Flags & 1) != 0 : s.Mode == 2);
        // A stopper is a mark shared by two neighbours: bit 2 on this step and bit 4 on the next.
        // The test i < ub comes first so that the item after the last is never read; the step at
        // the upper bound therefore shows "No".
        const bool stopper = i < ub && (s.Flags & 2) != 0 && (steps.Items[i + 1].Flags & 4) != 0;
        r.cells[kColStopper] = YesNo(stopper);
        r.cells[kColDarkGel] = YesNo((s.Flags & 8) != 0);
        // The stored name stays even when its file is not found, so a write
        // never takes the step for one without an icon and deletes its file.
        if (!talvek_) r.cells[kColIcon] = QString::fromStdU16String(s.IconFile.Str());
    }
    rows_ = std::move(rows);
}

// Returns false when the value is too large, with both the cell and its raw value unchanged. In
// 8-bit mode "255" gives 65535 and passes, while "256" gives 65792 and is refused. The text is
// kept as typed.
bool StepsModel::CommitCell(int step, int col, const QString& text, int mode) {
    StepRow& r = At(step);
    if (!talvek_ && (col == kColMin || col == kColMax)) {
        const std::int32_t v = CommitRaw(text, mode);
        if (v > kRawMax) {
            qtkit::MsgBox(QStringLiteral("Value isn't Legal !! Please try again"), qtkit::vbOKOnly,
                          QStringLiteral("Error"));
            return false;
        }
        (col == kColMin ? r.rawMin : r.rawMax) = Num(v);
    }
    r.cells[static_cast<std::size_t>(col)] = text;
    return true;
}

// Leaves rawMin and rawMax alone, so a limit changed this way would no longer match its raw value.
// The number column is refused because it has no stored text.
void StepsModel::SetText(int step, int col, const QString& text) {
    if (col <= kColNumber || col >= kStepColumns) rt::Raise(rt::ErrSubscript);
    At(step).cells[static_cast<std::size_t>(col)] = text;
}

void StepsModel::ShowMode(int mode) {
    // All conversions finish before any cell is written, so an error in one row cannot leave the
    // table in mixed modes. Reading from the raw values also means that repeated mode changes do
    // not add up rounding losses.
    std::vector<std::pair<QString, QString>> shown;
    shown.reserve(rows_.size());
    for (const StepRow& r : rows_) shown.emplace_back(Num(RawToView(r.rawMin, mode)), Num(RawToView(r.rawMax, mode)));
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        rows_[i].cells[kColMin] = shown[i].first;
        rows_[i].cells[kColMax] = shown[i].second;
    }
}

// The opposite of ShowMode: mode must be the one the cells are currently shown in. Both ends are
// included, and an empty span such as 0 to -1 does nothing. As there, results are collected first
// and stored afterwards.
void StepsModel::RebuildRaw(int mode, int first, int last) {
    if (first > last) return;
    if (first < 0 || last >= Count()) rt::Raise(rt::ErrSubscript);
    std::vector<std::pair<std::int32_t, std::int32_t>> raw;
    for (int i = first; i <= last; ++i) {
        const StepRow& r = rows_[static_cast<std::size_t>(i)];
        raw.emplace_back(RebuildRawMin(r.cells[kColMin], mode), RebuildRawMax(r.cells[kColMax], mode));
    }
    for (int i = first; i <= last; ++i) {
        StepRow& r = rows_[static_cast<std::size_t>(i)];
        // The collected list starts at first: with first = 3, row 3 takes entry 0.
        r.rawMin = Num(raw[static_cast<std::size_t>(i - first)].first);
        r.rawMax = Num(raw[static_cast<std::size_t>(i - first)].second);
    }
}

// Must not run twice in a row: the second run would save percents over the kept decimals.
// ShowTalvekDecimal has to come in between.
void StepsModel::ShowTalvekPercent() {
    std::vector<std::pair<QString, QString>> shown;
    for (const StepRow& r : rows_) {
        const auto percent = [](const QString& text, int shift) {
            return Num(model::Dmx8ToPercentI(rt::CInt(rt::CDbl(U(text)) + shift)));
        };
        // The limits are moved inward by one before conversion, so a step of 10 to 20 is converted
        // from 11 and 19. The exact decimals survive only in the raw fields.
        shown.emplace_back(percent(r.cells[kColMin], 1), percent(r.cells[kColMax], -1));
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        StepRow& r = rows_[i];
        r.rawMin = r.cells[kColMin];
        r.rawMax = r.cells[kColMax];
        r.cells[kColMin] = shown[i].first;
        r.cells[kColMax] = shown[i].second;
    }
}

// Copies the kept texts back without calculating, so no rounding from the percent view returns. It
// relies on ShowTalvekPercent having filled the raw fields.
void StepsModel::ShowTalvekDecimal() {
    for (StepRow& r : rows_) {
        r.cells[kColMin] = r.rawMin;
        r.cells[kColMax] = r.rawMax;
    }
}

void StepsModel::Insert(int at, StepRow row) {
    // An index equal to the count is allowed and appends the row.
    if (at < 0 || at > Count()) rt::Raise(rt::ErrSubscript);
    rows_.insert(rows_.begin() + at, std::move(row));
}

void StepsModel::Remove(int at) {
    // Called only for its bounds check; erasing at an invalid position would be undefined.
    At(at);
    rows_.erase(rows_.begin() + at);
}

StepRow StepsModel::NewRow() const {
    StepRow r;
    r.cells[kColName] = QStringLiteral("New");
    r.cells[kColMin] = QStringLiteral("0");
    r.cells[kColMax] = QStringLiteral("0");
    r.cells[kColDiscrete] = YesNo(false);
    r.cells[kColStopper] = YesNo(false);
    // The raw limits are set as well, so that ShowMode finds a number to convert.
    r.rawMin = QStringLiteral("0");
    r.rawMax = QStringLiteral("0");
    return r;
}

// The raw limits are left unset. For rows outside Talvek, RebuildRaw must derive them, in the mode
// min and max are given in, before ShowMode can read them.
StepRow StepsModel::MakeRow(const QString& name, std::int32_t min, std::int32_t max, const QString& discrete,
                            const QString& stopper) const {
    StepRow r;
    r.cells[kColName] = name;
    r.cells[kColMin] = Num(min);
    r.cells[kColMax] = Num(max);
    r.cells[kColDiscrete] = discrete;
    r.cells[kColStopper] = stopper;
    return r;
}

QString StepsModel::ClipboardText(int step) const {
    const StepRow& r = Row(step);
    QStringList fields;
    // Paste reads the fields back by position from the same first column, so the column order here
    // and there must agree.
    for (int c = kColName; c <= kColStopper; ++c) fields << r.cells[static_cast<std::size_t>(c)];
    return fields.join(QLatin1Char('\t'));
}

void StepsModel::Paste(int step, const QString& text, int mode) {
    // Checks the index before any work. The new row then starts blank and replaces the old one
    // whole, so columns the text does not supply end up empty instead of keeping their former
    // content.
    At(step);
    StepRow r;
    const QStringList fields = text.split(QLatin1Char('\t'));
    // Talvek shows neither Dark Gel nor Icon: a paste sets no hidden flag.
    const int last = talvek_ ? kColStopper : kColIcon;
    // Short text fills only the leading columns, and surplus fields are ignored.
    for (int c = kColName; c <= last && c - kColName < fields.size(); ++c)
        r.cells[static_cast<std::size_t>(c)] = fields[c - kColName];
    // Both conversions run for Talvek too, though it keeps the texts themselves: limits that
    // cannot be converted raise here, before the old row is overwritten.
    const std::int32_t rawMin = RebuildRawMin(r.cells[kColMin], mode);
    const std::int32_t rawMax = RebuildRawMax(r.cells[kColMax], mode);
    r.rawMin = talvek_ ? r.cells[kColMin] : Num(rawMin);
    r.rawMax = talvek_ ? r.cells[kColMax] : Num(rawMax);
    At(step) = std::move(r);
}

// Turns icon names relative to the folder into full paths, from step first to the end. Absolute
// paths are skipped, and a name whose file is not in the folder stays as it was. Talvek rows are
// passed over, as Load gives them no icon.
void StepsModel::KeepIconsFrom(int first, const QString& folder) {
    if (talvek_ || folder.isEmpty()) return;
    for (int i = std::max(first, 0); i < Count(); ++i) {
        QString& icon = rows_[static_cast<std::size_t>(i)].cells[kColIcon];
        if (icon.isEmpty() || QDir::isAbsolutePath(icon)) continue;
        const QString path = QDir(folder).filePath(icon);
        if (QFileInfo::exists(path)) icon = path;
    }
}

} // namespace params
