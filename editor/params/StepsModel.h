#pragma once
// The steps of the parameter dialog without a window: for every step the
// texts the table shows and the raw Min and Max kept beside them (the hidden
// BackGrid). Both change together through this class only, so a refused or
// failed edit leaves the two as they were.
//
// Raw values: for Orvalis the 16-bit values 0..65535 from which every display
// mode is drawn; for Talvek the decimal texts kept while the read-only
// percent view is shown (empty otherwise).
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "model/Records.h"

namespace params {

// Display modes, as WorkMode returns them.
enum DisplayMode : int { kPercent = 0, kDecimal8 = 1, kDecimal16 = 2 };

// Columns of the steps table; column 0 is the row number.
enum StepColumn : int {
    kColNumber = 0,
    kColName = 1,
    kColMin = 2,
    kColMax = 3,
    kColDiscrete = 4,
    kColStopper = 5,
    kColDarkGel = 6,
    kColIcon = 7,
    kStepColumns = 8,
};

// Most steps a parameter has.
inline constexpr int kMaxSteps = 256;

inline QString YesNo(bool yes) { return yes ? QStringLiteral("Yes") : QStringLiteral("No"); }

struct StepRow {
    std::array<QString, kStepColumns> cells{}; // cells[0] unused: the number is the position
    QString rawMin;
    QString rawMax;
};

class StepsModel {
public:
    explicit StepsModel(bool talvek) : talvek_(talvek) {}

    bool Talvek() const { return talvek_; }
    int Count() const { return static_cast<int>(rows_.size()); }
    // step is 0-based (table row - 1); error 9 outside the steps.
    const StepRow& Row(int step) const;
    QString Text(int step, int col) const;
    QString RawMin(int step) const { return Row(step).rawMin; }
    QString RawMax(int step) const { return Row(step).rawMax; }

    // Fills the rows from the record, for the resolution the dialog shows.
    void Load(const model::ParamStepList& steps, bool sixteenBit);

    // The in-place editor's commit of a cell. For Orvalis a Min or Max text
    // becomes its raw value for the display mode; a raw value above 65535 is
    // refused ("Value isn't Legal !! Please try again") and false returned. A
    // text that is no number raises error 13. Either way nothing changes.
    bool CommitCell(int step, int col, const QString& text, int mode);
    // Writes a cell's text without touching the raw values (names, flags, icons).
    void SetText(int step, int col, const QString& text);

    // Orvalis: every Min and Max shown in the mode, from the raw values.
    void ShowMode(int mode);
    // Raw values of steps first..last (0-based) rebuilt from their Min and Max
    // texts read in the mode. Validates all of them before writing any.
    void RebuildRaw(int mode, int first, int last);
    void RebuildRaw(int mode) { RebuildRaw(mode, 0, Count() - 1); }

    // Talvek percent view: the decimal texts are kept as raw values and the
    // table shows percent (Min one above, Max one below its value). Checks
    // every text first, so a failure changes nothing.
    void ShowTalvekPercent();
    // Back to the kept decimal texts.
    void ShowTalvekDecimal();

    // Row editing for the step commands.
    void Insert(int at, StepRow row);
    void Remove(int at);
    void Clear() { rows_.clear(); }
    // A fresh row as Add Step and Insert Step make it: "New", both bounds 0,
    // the flags "No", no dark gel text and no icon.
    StepRow NewRow() const;
    // A generated row: name, bounds and the two flag texts.
    StepRow MakeRow(const QString& name, std::int32_t min, std::int32_t max, const QString& discrete,
                    const QString& stopper) const;

    // The step as the clipboard carries it: Name, Min, Max, Discrete and
    // Stopper as shown, joined by tabs.
    QString ClipboardText(int step) const;
    // Replaces the step by clipboard text: its tab-separated fields fill
    // Name, Min, Max, Discrete, Stopper, Dark Gel and Icon in order (Talvek:
    // the five it shows); missing ones stay empty. Only this step's raw
    // values are rebuilt, in the display mode. Bounds that do not convert
    // raise their error before anything changes.
    void Paste(int step, const QString& text, int mode);

    // Icon files are named by step number: a bare icon name of a step from
    // index first on becomes the full path of its file in folder (when the
    // file is there), so the step keeps its icon when its number changes.
    void KeepIconsFrom(int first, const QString& folder);

private:
    StepRow& At(int step);

    bool talvek_;
    std::vector<StepRow> rows_;
};

// Raw value of a Min or Max text committed in a display mode.
std::int32_t CommitRaw(const QString& text, int mode);
// Raw Min / Max of a text read back by RebuildRaw in a display mode.
std::int32_t RebuildRawMin(const QString& text, int mode);
std::int32_t RebuildRawMax(const QString& text, int mode);
// A raw value as a display mode shows it.
std::int32_t RawToView(const QString& raw, int mode);

// The whole part of a number's text (error 13 when it is none).
double WholePart(const QString& text);

} // namespace params
