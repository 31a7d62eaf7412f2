// What Apply of the parameter dialog checks and writes, without a window.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "PropFixture.h"
#include "model/GridRules.h"

namespace params::testing {
namespace {

using model::testing::kDimmer;
using qtkit::vbNo;
using qtkit::vbYes;

// Runs Apply of the parameter dialog's rules on plain data and checks what reaches the parameter
// record, the offsets, the grid map and the message list. A test adds a parameter, makes it
// current with OpenOn, builds PropFormRules on it, takes an ApplyInput from the view, changes the
// fields it cares about and hands it to Apply with a steps table. OpenOn has to come before the
// rules are built, because they work on the current parameter. State compared before and after
// shows that a refused Apply leaves the parameter as it was. The last tests cover the backup, the
// view and parameters that cannot be opened.
QString Q(const char16_t* s) { return QString::fromUtf16(s); }

// ---- Home value: family x resolution x display mode ----

struct HomeCase {
    const char* what;
    bool talvek;
    int resolution; // 0 "8 bit", 1 "16 bit"
    bool decimal;   // Option1 (else percent)
    // What stands in the home box, in the view that decimal selects.
    const char16_t* home;
    // The value kept behind the box: for Orvalis a raw 16-bit number, for Talvek the decimal value
    // that the percent view falls back on.
    const char16_t* backHome;
    bool accepted;
    // The expected home bytes. They are compared in accepted cases; the refused ones carry 0, 0 as
    // filler.
    int high, low;
};
// GoogleTest finds this overload by the type of its argument and prints the case's own words where
// it would otherwise dump the bytes of the struct.
void PrintTo(const HomeCase& c, std::ostream* os) { *os << c.what; }

class HomeValueTest : public PropTest, public ::testing::WithParamInterface<HomeCase> {};

TEST_P(HomeValueTest, IsCheckedAndWritten) {
    const HomeCase& c = GetParam();
    if (c.talvek) UseTalvek();
    const int slot = Add(5);
    if (c.resolution == 1) MakeSixteen(slot, 7);
    OpenOn(slot);
    PropFormRules rules;
    ASSERT_FALSE(rules.LoadProblem());
    ApplyInput in = InputOf(rules.View());
    in.home = Q(c.home);
    in.backHome = Q(c.backHome);
    in.decimal = c.decimal;
    // Offsets in the dialog count from 1, so 8 is the fine offset 7 that MakeSixteen gave the
    // parameter. Being its own, it passes the fine check without a message and leaves the home
    // value as the one thing under test.
    in.fine = QStringLiteral("8");
    StepsModel steps = StepsOf(rules, c.resolution);
    // Keeps the steps table in the same view as in.decimal. Orvalis needs no such call, because
    // its steps are written from raw values whatever the view shows.
    if (c.talvek && !c.decimal) steps.ShowTalvekPercent();
    const std::string before = State(slot);

    const ApplyOutcome out = rules.Apply(in, steps);

    EXPECT_EQ(out.ok, c.accepted);
    // Refused cases of both families share one message and send the focus back to the home box.
    // The return keeps the checks for accepted cases from running on them.
    if (!c.accepted) {
        EXPECT_EQ(prompter.MessageTexts(),
                  std::vector<QString>{QStringLiteral("Illegal Home Value\r\nHome Value should be between 0 to 255")});
        EXPECT_EQ(out.focus, ApplyFocus::Home);
        EXPECT_EQ(State(slot), before) << "a stopped Apply writes nothing";
        return;
    }
    EXPECT_TRUE(prompter.MessageTexts().empty());
    EXPECT_EQ(Par(slot).HomeHigh, c.high);
    EXPECT_EQ(Par(slot).HomeLow, c.low);
    EXPECT_EQ(model::gParamBackup.HomeLow, c.low) << "the applied parameter is the new backup";
}

// For Orvalis 4660 is 18 * 256 + 52: 16 bit writes 18 and 52, 8 bit puts the high byte 18 into
// HomeLow. 512 gives 2 in the same way, even with 300 in the box, which just has to be a number.
// Talvek has one byte, written to HomeLow in 8 bit and to HomeHigh in 16 bit; it raises 0 to 1 and
// refuses 256.
INSTANTIATE_TEST_SUITE_P(
    Cases, HomeValueTest,
    ::testing::Values(
        // Orvalis writes the raw value kept in BackHome, whatever the view shows.
        HomeCase{"Orvalis 16-bit decimal", false, 1, true, u"4660", u"4660", true, 18, 52},
        HomeCase{"Orvalis 16-bit percent", false, 1, false, u"7", u"4660", true, 18, 52},
        HomeCase{"Orvalis 8-bit decimal", false, 0, true, u"18", u"4660", true, 0, 18},
        HomeCase{"Orvalis 8-bit percent", false, 0, false, u"100", u"65535", true, 0, 255},
        HomeCase{"Orvalis home above 255 has no range check", false, 0, true, u"300", u"512", true, 0, 2},
        HomeCase{"Orvalis home no number", false, 0, true, u"1/2", u"512", false, 0, 0},
        HomeCase{"Orvalis home empty", false, 1, true, u"", u"512", false, 0, 0},
        // Talvek reads the box in decimal, the kept decimal value in percent.
        HomeCase{"Talvek 8-bit decimal", true, 0, true, u"200", u"", true, 0, 200},
        HomeCase{"Talvek 8-bit home 0 becomes 1", true, 0, true, u"0", u"", true, 0, 1},
        HomeCase{"Talvek 16-bit decimal", true, 1, true, u"7", u"", true, 7, 0},
        HomeCase{"Talvek 16-bit home 0 becomes 1", true, 1, true, u"0", u"", true, 1, 0},
        HomeCase{"Talvek 8-bit percent reads the kept value", true, 0, false, u"50", u"128", true, 0, 128},
        HomeCase{"Talvek 16-bit percent reads the kept value", true, 1, false, u"50", u"128", true, 128, 0},
        HomeCase{"Talvek 255 is the highest", true, 0, true, u"255", u"", true, 0, 255},
        HomeCase{"Talvek 256 is refused", true, 0, true, u"256", u"", false, 0, 0},
        HomeCase{"Talvek 16-bit 256 is refused", true, 1, true, u"256", u"", false, 0, 0},
        HomeCase{"Talvek no number", true, 0, false, u"x", u"5", false, 0, 0}));

TEST_F(PropTest, HomeValueReachesTheOtherParametersOnTheOffsetButNotTheExternOne) {
    const int slot = Add(5);
    const int other = Add(5, model::testing::kPan);
    // Both bytes start with values the new home does not have, so the test sees each of them
    // overwritten: 3 becomes 100 and the old high byte 9 becomes 0.
    Par(other).HomeHigh = 9;
    Par(other).HomeLow = 3;
    OpenOn(slot);
    PropFormRules rules;
    ApplyInput in = InputOf(rules.View());
    in.backHome = QStringLiteral("25600"); // 8-bit 100
    ASSERT_TRUE(rules.Apply(in, StepsOf(rules, 0)).ok);
    EXPECT_EQ(Par(slot).HomeLow, 100);
    EXPECT_EQ(Par(other).HomeLow, 100);
    EXPECT_EQ(Par(other).HomeHigh, 0);
}

TEST_F(PropTest, OrvalisRawHomeAboveSixteenBitsIsReportedAndWritesNothing) {
    const int slot = Add(5);
    MakeSixteen(slot, 6);
    OpenOn(slot);
    PropFormRules rules;
    ApplyInput in = InputOf(rules.View());
    // 65535 is the most that two bytes hold. One more does not bring the home message; it ends as
    // a reported error inside Apply, and the parameter must still be untouched.
    in.backHome = QStringLiteral("65536");
    const std::string before = State(slot);
    EXPECT_FALSE(rules.Apply(in, StepsOf(rules, 1)).ok);
    EXPECT_TRUE(Reported(u"Error Applying !"));
    EXPECT_EQ(State(slot), before);
    EXPECT_EQ(form.nodeTag, u"1") << "the device is marked changed before any check";
}

// ---- Fine (LSB) offset ----

struct FineCase {
    const char* what;
    bool talvek;
    // The fine offset as typed, counted from 1, while fine below is the stored one, counted from
    // 0.
    const char16_t* txt16;
    std::vector<int> answers;             // message answers, in order (vbYes / vbNo)
    std::optional<const char16_t*> typed; // input box answer
    bool ok;
    int fine;                              // Fine after Apply (255 none); -1: unchanged
    std::vector<const char16_t*> messages; // boxes shown
};
void PrintTo(const FineCase& c, std::ostream* os) { *os << c.what; }

const char16_t* const kSame =
    u"You can't save a 16 bit offset that is the same as the main offset!\r\nDo you want to correct it?";
const char16_t* const kTaken = u"Can't assign fine part on this offset!\r\nPlease Correct it";
const char16_t* const kAbort = u"You Can't do that !!!\r\n ABORTING!!!";

class FineOffsetTest : public PropTest, public ::testing::WithParamInterface<FineCase> {};

// The parameter lies on offset 10 (0-based 9) with its fine part on offset 13
// (0-based 12); another parameter lies on offset 20 (0-based 19).
TEST_P(FineOffsetTest, IsCheckedBeforeAnythingIsWritten) {
    const FineCase& c = GetParam();
    if (c.talvek) UseTalvek();
    const int slot = Add(10);
    Add(20, model::testing::kPan);
    MakeSixteen(slot, 12);
    OpenOn(slot);
    // The first box is answered before the input box, the others after it.
    for (std::size_t k = 0; k < c.answers.size(); ++k) {
        // Queued in the order in which Apply asks, since the prompter hands the answers out one
        // after another.
        prompter.AnswerMsg(c.answers[k]);
        if (k == 0 && c.typed) prompter.AnswerInput(Q(*c.typed));
    }
    PropFormRules rules;
    ApplyInput in = InputOf(rules.View());
    in.fine = Q(c.txt16);
    const std::string before = State(slot);

    const ApplyOutcome out = rules.Apply(in, StepsOf(rules, 1));

    EXPECT_EQ(out.ok, c.ok);
    std::vector<QString> expected;
    for (const char16_t* m : c.messages) expected.push_back(Q(m));
    // The whole list is compared, so an extra box or a different order fails as well as a missing
    // one.
    EXPECT_EQ(prompter.MessageTexts(), expected);
    if (!c.ok) {
        EXPECT_EQ(State(slot), before) << "nothing written";
        EXPECT_EQ(out.focus, ApplyFocus::Fine);
        return;
    }
    const int fine = c.fine;
    EXPECT_EQ(Off(slot).Fine, fine);
    // Flag 32 goes together with a fine part: it is set exactly when Fine is not 255.
    EXPECT_EQ((Par(slot).Flags & 32) != 0, fine != 255);
    // The grid map holds 256 + slot where a parameter has its fine part and 255 in a free cell.
    // After a move from 12 to 15, cell 12 must read 255 and cell 15 the parameter.
    EXPECT_EQ(Cell(12), fine == 12 ? 256 + slot : 255) << "the old fine cell is released unless it is kept";
    if (fine != 255) {
        EXPECT_EQ(Cell(fine), 256 + slot);
    }
    // The offset typed into the input box is handed back for the dialog's field, still counted
    // from 1 as the user wrote it.
    if (c.typed) {
        EXPECT_EQ(out.fineText, Q(*c.typed));
    }
}

// A typed 16 is stored as 15. A typed 10 is the parameter's own main offset: No drops the fine
// part and saves 8 bit, Yes asks for another offset. Of those answers 31 is free and gives 30, 20
// belongs to the second parameter, 129 lies past the end, and 10 once more aborts. Orvalis ends at
// offset 128 and Talvek at 48, so 129 and 49 are refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, FineOffsetTest,
    ::testing::Values(FineCase{"a free offset", false, u"16", {}, std::nullopt, true, 15, {}},
                      FineCase{"the same fine offset again", false, u"13", {}, std::nullopt, true, 12, {}},
                      FineCase{"coarse + 1, No: saved 8-bit", false, u"10", {vbNo}, std::nullopt, true, 255, {kSame}},
                      FineCase{"Yes with the same offset aborts",
                               false,
                               u"10",
                               {vbYes, qtkit::vbCancel},
                               u"10",
                               false,
                               -1,
                               {kSame, kAbort}},
                      FineCase{"Yes with a new one", false, u"10", {vbYes}, u"31", true, 30, {kSame}},
                      FineCase{
                          "Yes with one taken elsewhere", false, u"10", {vbYes}, u"20", false, -1, {kSame, kTaken}},
                      FineCase{"Yes with one out of range", false, u"10", {vbYes}, u"129", false, -1, {kSame, kTaken}},
                      FineCase{"taken elsewhere", false, u"20", {}, std::nullopt, false, -1, {kTaken}},
                      FineCase{"offset 0 before the first", false, u"0", {}, std::nullopt, false, -1, {kTaken}},
                      FineCase{"Orvalis offset 128 is the last", false, u"128", {}, std::nullopt, true, 127, {}},
                      FineCase{"Orvalis offset 129 is none", false, u"129", {}, std::nullopt, false, -1, {kTaken}},
                      FineCase{"Talvek offset 48 is the last", true, u"48", {}, std::nullopt, true, 47, {}},
                      FineCase{"Talvek offset 49 is none", true, u"49", {}, std::nullopt, false, -1, {kTaken}}));

TEST_F(PropTest, FineOffsetOnTheControlChannelIsRefused) {
    const int slot = Add(10);
    Dev().Control.Offset = 30;
    Dev().Control.Count = 1;
    // The cell is set by hand, since assigning the record above does not touch the grid map, and
    // the fine check is expected to meet the control channel there.
    Grid().Cells(model::OffsetRow(30), model::OffsetCol(30)) = model::kControlCell;
    OpenOn(slot);
    PropFormRules rules;
    ApplyInput in = InputOf(rules.View());
    in.resolutionIndex = 1;
    // 31 counted from 1 is offset 30, the one the control channel lies on.
    in.fine = QStringLiteral("31");
    const std::string before = State(slot);
    EXPECT_FALSE(rules.Apply(in, StepsOf(rules, 1)).ok);
    EXPECT_EQ(prompter.MessageTexts(), std::vector<QString>{Q(kTaken)});
    EXPECT_EQ(State(slot), before);
}

TEST_F(PropTest, ReleasingTheFinePartLeavesACellThatHoldsSomethingElse) {
    // A stored fine offset whose cell shows the control channel.
    const int slot = Add(10);
    Par(slot).Flags |= 32;
    // The record now claims offset 30 for the fine part while the grid map shows the control
    // channel there. Releasing the fine part may clear the record but must not clear a cell that
    // is not its own.
    Off(slot).Fine = 30;
    Grid().Cells(model::OffsetRow(30), model::OffsetCol(30)) = model::kControlCell;
    // Calls noted while the parameter was set up are dropped, so the empty list at the end speaks
    // for OpenOn and Apply.
    form.calls.clear();
    OpenOn(slot);
    PropFormRules rules;
    ApplyInput in = InputOf(rules.View());
    in.resolutionIndex = 0; // 8 bit
    ASSERT_TRUE(rules.Apply(in, StepsOf(rules, 0)).ok);
    EXPECT_EQ(Off(slot).Fine, 255);
    EXPECT_EQ(Cell(30), model::kControlCell);
    EXPECT_TRUE(form.calls.empty()) << "nothing to repaint";
}

TEST_F(PropTest, ReleasedFineCellIsRepaintedAndTheGridKeepsItsCurrentCell) {
    const int slot = Add(10);
    MakeSixteen(slot, 12);
    // The current cell is placed away from the one that will be repainted, so a repaint that moved
    // it and did not put it back would show.
    form.cfgRow = 5;
    form.cfgCol = 2;
    OpenOn(slot);
    PropFormRules rules;
    ApplyInput in = InputOf(rules.View());
    in.resolutionIndex = 0;
    ASSERT_TRUE(rules.Apply(in, StepsOf(rules, 0)).ok);
    EXPECT_EQ(Cell(12), 255);
    // Exactly one cell is drawn, the released one of offset 12; the rest of the grid has not
    // changed.
    EXPECT_EQ(form.calls, std::vector<std::string>{"PutParInRect(4,0)"});
    EXPECT_EQ(form.cfgRow, 5);
    EXPECT_EQ(form.cfgCol, 2);
}

// ---- Steps ----

TEST_F(PropTest, StepModesFlagsAndStoppers) {
    const int slot = Add(5);
    OpenOn(slot);
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<int> modes, flags;
    };
    // A lone step gets mode 0, discrete or not. Among several, a discrete step gets mode 2 and a
    // range mode 1. In the flags, 1 marks a discrete step, 2 a step with a stopper and 4 the step
    // that follows one. A stopper in the second of three steps therefore gives 0, 2, 4.
    const Case cases[] = {
        {"one discrete step is a single step", {{0, 255, true}}, {0}, {1}},
        {"one range step", {{0, 255}}, {0}, {0}},
        {"discrete and range", {{0, 10, true}, {11, 20}}, {2, 1}, {1, 0}},
        {"a stopper in step 2 of 3 marks step 3 only",
         {{0, 10}, {11, 20, false, true}, {21, 30}},
         {1, 1, 1},
         {0, 2, 4}},
    };
    for (const Case& c : cases) {
        SetSteps(slot, c.steps);
        // SetSteps changed the record after the parameter was opened, so the backup is brought in
        // line before new rules are built on it.
        model::gParamBackup = Par(slot);
        PropFormRules rules;
        ASSERT_TRUE(rules.Apply(InputOf(rules.View()), StepsOf(rules, 0)).ok) << c.what;
        // Asserted, not just expected, because the loop below indexes the steps by the length of
        // the expected list.
        ASSERT_EQ(Par(slot).Steps.Count, static_cast<int>(c.modes.size())) << c.what;
        for (std::size_t k = 0; k < c.modes.size(); ++k) {
            EXPECT_EQ(Par(slot).Steps.Items[static_cast<std::int64_t>(k)].Mode, c.modes[k]) << c.what << " " << k;
            EXPECT_EQ(Par(slot).Steps.Items[static_cast<std::int64_t>(k)].Flags, c.flags[k]) << c.what << " " << k;
        }
    }
}

// One table of steps given as typed texts, with the single message it must cause or none.
struct StepsCheckCase {
    const char* what;
    bool talvek;
    int resolution;
    std::vector<std::pair<const char16_t*, const char16_t*>> texts; // Min and Max as typed
    const char16_t* message;                                        // nullptr: accepted
};
void PrintTo(const StepsCheckCase& c, std::ostream* os) { *os << c.what; }

class StepsCheckTest : public PropTest, public ::testing::WithParamInterface<StepsCheckCase> {};

TEST_P(StepsCheckTest, RefusesBadOrOverlappingSteps) {
    const StepsCheckCase& c = GetParam();
    if (c.talvek) UseTalvek();
    const int slot = Add(5);
    if (c.resolution == 1) MakeSixteen(slot, 8);
    // One default step for each pair of texts. Just their number matters, as Min and Max are
    // overwritten below.
    std::vector<Step> steps(c.texts.size());
    SetSteps(slot, steps, c.resolution == 1);
    OpenOn(slot);
    PropFormRules rules;
    StepsModel model = StepsOf(rules, c.resolution);
    const int mode = c.resolution == 1 ? kDecimal16 : kDecimal8;
    for (std::size_t k = 0; k < c.texts.size(); ++k) {
        const int i = static_cast<int>(k);
        // Texts that are no number reach the table only as typed, past the commit.
        if (rt::IsNumeric(c.texts[k].first) && rt::IsNumeric(c.texts[k].second) && !c.talvek) {
            // Apply takes Orvalis steps from the raw values behind the cells, so these numbers are
            // committed in the mode that fits the resolution, as an edit in the table would do it.
            ASSERT_TRUE(model.CommitCell(i, kColMin, Q(c.texts[k].first), mode));
            ASSERT_TRUE(model.CommitCell(i, kColMax, Q(c.texts[k].second), mode));
        } else {
            // Talvek texts are set directly, so an empty Max, 1/ or 300 arrives in Apply unchanged
            // and has to be refused there.
            model.SetText(i, kColMin, Q(c.texts[k].first));
            model.SetText(i, kColMax, Q(c.texts[k].second));
        }
    }
    const std::string before = State(slot);
    const ApplyOutcome out = rules.Apply(InputOf(rules.View()), model);
    if (!c.message) {
        EXPECT_TRUE(out.ok);
        EXPECT_TRUE(prompter.MessageTexts().empty());
        return;
    }
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(prompter.MessageTexts(), std::vector<QString>{Q(c.message)});
    EXPECT_EQ(State(slot), before);
}

// Two steps may not share a value: 0 to 10 and 10 to 20 clash, 0 to 10 and 11 to 20 do not. In 16
// bit the whole number counts: 256 and 257 have the same high byte and are still apart, while a
// step up to 3000 reaches into one starting at 2999. A step may begin and end on one value, as 7
// to 7 does, but 301 down to 300 is refused. Steps in the messages count from 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, StepsCheckTest,
    ::testing::Values(
        StepsCheckCase{"8-bit steps that meet",
                       false,
                       0,
                       {{u"0", u"10"}, {u"10", u"20"}},
                       u"You have overlapping values in steps1 and 2.\r\nPlease Fix them and save again."},
        StepsCheckCase{"8-bit steps apart", false, 0, {{u"0", u"10"}, {u"11", u"20"}}, nullptr},
        StepsCheckCase{"16-bit steps that meet in the third",
                       false,
                       1,
                       {{u"0", u"100"}, {u"101", u"3000"}, {u"2999", u"4000"}},
                       u"You have overlapping values in steps2 and 3.\r\nPlease Fix them and save again."},
        StepsCheckCase{"16-bit steps apart in the low byte", false, 1, {{u"0", u"256"}, {u"257", u"600"}}, nullptr},
        StepsCheckCase{"Talvek steps that meet",
                       true,
                       0,
                       {{u"1", u"10"}, {u"10", u"20"}},
                       u"You have overlapping values in steps1 and 2.\r\nPlease Fix them and save again."},
        StepsCheckCase{
            "a Min that is no number", true, 0, {{u"0", u"10"}, {u"1/", u"20"}}, u"Illegal value in step :2"},
        StepsCheckCase{"an empty Max", true, 1, {{u"0", u""}}, u"Illegal value in step :1"},
        StepsCheckCase{"Talvek Max 300", true, 0, {{u"0", u"300"}}, u"Illegal value in step :1"},
        StepsCheckCase{"Talvek 16-bit Max 255", true, 1, {{u"0", u"255"}}, nullptr},
        StepsCheckCase{"8-bit step from 200 down to 180",
                       false,
                       0,
                       {{u"200", u"180"}},
                       u"Min is above Max in step 1.\r\nPlease Fix it and save again."},
        StepsCheckCase{"16-bit step above its Max in the low byte only",
                       false,
                       1,
                       {{u"0", u"100"}, {u"301", u"300"}},
                       u"Min is above Max in step 2.\r\nPlease Fix it and save again."},
        StepsCheckCase{"Talvek second step from 30 down to 20",
                       true,
                       0,
                       {{u"1", u"10"}, {u"30", u"20"}},
                       u"Min is above Max in step 2.\r\nPlease Fix it and save again."},
        StepsCheckCase{"Talvek 16-bit step from 200 down to 180",
                       true,
                       1,
                       {{u"200", u"180"}},
                       u"Min is above Max in step 1.\r\nPlease Fix it and save again."},
        StepsCheckCase{"a one-value step", false, 0, {{u"7", u"7"}}, nullptr}));

TEST_F(PropTest, TalvekStepsAreWrittenByResolutionAndNeverStartAtZero) {
    UseTalvek();
    const int slot = Add(5);
    SetSteps(slot, {{0, 100}, {101, 200}});
    OpenOn(slot);
    {
        PropFormRules rules;
        ASSERT_TRUE(rules.Apply(InputOf(rules.View()), StepsOf(rules, 0)).ok);
        const model::ParamStep& first = Par(slot).Steps.Items[0];
        const model::ParamStep& second = Par(slot).Steps.Items[1];
        // The stored Min was 0 and comes back as 1; the other three values pass unchanged into the
        // low bytes.
        EXPECT_EQ(first.MinLow, 1);
        EXPECT_EQ(first.MaxLow, 100);
        EXPECT_EQ(second.MinLow, 101);
        EXPECT_EQ(second.MaxLow, 200);
        EXPECT_EQ(second.MinHigh + second.MaxHigh, 0);
    }
    // The same table applied as 16 bit: the values go to the high bytes.
    PropFormRules rules;
    ApplyInput in = InputOf(rules.View());
    // The table is read as 8 bit and applied as 16 bit, so Apply has to go by the resolution in
    // the input and not by the one the table was built with.
    StepsModel steps = StepsOf(rules, 0);
    in.resolutionIndex = 1;
    // The parameter was opened as 8 bit and has no fine offset yet, so switching to 16 bit needs a
    // free one.
    in.fine = QStringLiteral("7");
    ASSERT_TRUE(rules.Apply(in, steps).ok);
    const model::ParamStep& first = Par(slot).Steps.Items[0];
    const model::ParamStep& second = Par(slot).Steps.Items[1];
    EXPECT_EQ(first.MinHigh, 0);
    EXPECT_EQ(first.MinLow, 1) << "a first step starting at high byte 0 or 1 starts at 1";
    EXPECT_EQ(first.MaxHigh, 100);
    EXPECT_EQ(first.MaxLow, 255);
    // A 16-bit Max gets 255 and a later Min gets 0 as low byte. The first step ends at 100 * 256 +
    // 255 = 25855 and the second begins at 101 * 256 = 25856, so neighbouring steps still meet
    // without sharing a value.
    EXPECT_EQ(second.MinHigh, 101);
    EXPECT_EQ(second.MinLow, 0);
}

TEST_F(PropTest, OrvalisStepsComeFromTheRawValues) {
    const int slot = Add(5);
    MakeSixteen(slot, 6);
    // 4660 is 18 * 256 + 52 and 4864 is 19 * 256. The high bytes differ, so the two steps stay
    // apart when the same table is applied as 8 bit further down.
    SetSteps(slot, {{0, 4660}, {4864, 65535}}, true);
    OpenOn(slot);
    PropFormRules rules;
    StepsModel steps = StepsOf(rules, 1);
    steps.ShowMode(kPercent); // the view changes, the raw values do not
    ASSERT_TRUE(rules.Apply(InputOf(rules.View()), steps).ok);
    const model::ParamStep& first = Par(slot).Steps.Items[0];
    EXPECT_EQ(first.MaxHigh, 18);
    EXPECT_EQ(first.MaxLow, 52);
    // Applied as 8 bit, a raw value keeps its high byte.
    ApplyInput in = InputOf(rules.View());
    in.resolutionIndex = 0;
    ASSERT_TRUE(rules.Apply(in, steps).ok);
    // 8 bit stores the high byte in the low field: 4660 leaves 18 and its 52 is lost, and 65535
    // leaves 255. The high field is cleared.
    EXPECT_EQ(Par(slot).Steps.Items[0].MaxLow, 18);
    EXPECT_EQ(Par(slot).Steps.Items[0].MaxHigh, 0);
    EXPECT_EQ(Par(slot).Steps.Items[1].MaxLow, 255);
}

TEST_F(PropTest, FieldsAreWrittenFromTheDialog) {
    const int slot = Add(5);
    OpenOn(slot);
    PropFormRules rules;
    ApplyInput in = InputOf(rules.View());
    in.typeName = QStringLiteral("Pan");
    in.bank = 4;
    in.name = QStringLiteral("My Dimmer");
    in.profileIndex = 6;
    in.invert = true;
    in.tracking = true;
    // Index 0 in the priority list sets flag 16, as the flag check below shows.
    in.priorityIndex = 0;
    ASSERT_TRUE(rules.Apply(in, StepsOf(rules, 0)).ok);
    EXPECT_EQ(Par(slot).Type, model::testing::kPan);
    EXPECT_EQ(Par(slot).Bank, 4);
    EXPECT_EQ(Par(slot).Name, u"My Dimmer");
    EXPECT_EQ(Par(slot).Profile, 6);
    // Invert, tracking and the priority together give 2, 8 and 16. The mask 31 leaves out flag 32,
    // which belongs to the fine part.
    EXPECT_EQ(Par(slot).Flags & 31, 2 | 8 | 16);

    UseTalvek();
    // Talvek has three banks, and the bank 4 written above would keep the parameter from opening,
    // so a valid one is set before the new rules are built.
    Par(slot).Bank = 2;
    PropFormRules talvek;
    ApplyInput t = InputOf(talvek.View());
    t.libType = QStringLiteral("Beam");
    // For Talvek the second entry of the profile list ends up as flag 1 of the parameter.
    t.profileIndex = 1;
    t.name = QStringLiteral("ignored");
    ASSERT_TRUE(talvek.Apply(t, StepsOf(talvek, 0)).ok);
    EXPECT_EQ(Par(slot).LibType, 2);
    EXPECT_EQ(Par(slot).Flags & 1, 1);
    EXPECT_EQ(Par(slot).Name, u"My Dimmer") << "Talvek has no name of its own";
}

// ---- Backup and opening ----

TEST_F(PropTest, RestoreBringsBackTheLastCompleteApply) {
    const int slot = Add(10);
    OpenOn(slot);
    PropFormRules rules;
    ApplyInput in = InputOf(rules.View());
    in.resolutionIndex = 1;
    in.fine = QStringLiteral("12");
    // 258 is 1 * 256 + 2, so as 16 bit the home bytes become 1 and 2.
    in.backHome = QStringLiteral("258");
    ASSERT_TRUE(rules.Apply(in, StepsOf(rules, 1)).ok);
    const std::string applied = State(slot);
    // An edit that reached the record by another road is undone.
    Par(slot).HomeLow = 77;
    // A complete Apply makes its result the new backup, so restoring returns to the state after
    // Apply and not to the one the parameter was opened with.
    rules.RestoreBackup();
    EXPECT_EQ(State(slot), applied);
}

TEST_F(PropTest, ViewOfTheParameter) {
    const int slot = Add(1);
    Par(slot).HomeLow = 255;
    Par(slot).Profile = 9;
    OpenOn(slot);
    {
        PropFormRules rules;
        const PropFormView v = rules.View();
        EXPECT_EQ(v.caption, QStringLiteral("Parameter Properties : Dimmer (1)"));
        EXPECT_EQ(v.home, QStringLiteral("255"));
        // The raw value behind an 8-bit home is the home times 256, so 128 gives 32768. The top
        // value is treated apart: 255 gives 65535 and not 65280, which keeps a full value full in
        // 16 bit.
        EXPECT_EQ(v.backHome, QStringLiteral("65535"));
        EXPECT_EQ(v.profileIndex, 0) << "a profile above 7 opens as Linear";
        EXPECT_EQ(v.profiles.size(), 8);
        EXPECT_EQ(v.banks.size(), 7);
        EXPECT_EQ(v.resolutionIndex, 0);
        EXPECT_TRUE(v.fine.isEmpty());
    }
    Par(slot).HomeLow = 128;
    EXPECT_EQ(PropFormRules().View().backHome, QStringLiteral("32768"));
    MakeSixteen(slot, 4);
    Par(slot).HomeHigh = 1;
    Par(slot).HomeLow = 2;
    {
        const PropFormView v = PropFormRules().View();
        // The bytes 1 and 2 make 1 * 256 + 2, and in 16 bit the raw value is the same number as
        // the one shown.
        EXPECT_EQ(v.home, QStringLiteral("258"));
        EXPECT_EQ(v.backHome, QStringLiteral("258"));
        // The stored fine offset 4 counts from 0 and is shown as 5.
        EXPECT_EQ(v.fine, QStringLiteral("5"));
    }
    UseTalvek();
    Par(slot).Bank = 2;
    Par(slot).LibType = 7;
    const PropFormView v = PropFormRules().View();
    // Talvek shows just the high byte of a 16-bit home, so the bytes 1 and 2 appear as 1 and not
    // as 258.
    EXPECT_EQ(v.home, QStringLiteral("1"));
    EXPECT_TRUE(v.backHome.isEmpty());
    EXPECT_TRUE(v.libType.isEmpty()) << "a library type above 3 leaves the box as it is";
    EXPECT_EQ(v.profiles.size(), 2);
    EXPECT_EQ(v.banks, (QStringList{QStringLiteral("Focus"), QStringLiteral("Color"), QStringLiteral("Beam")}));
    // The caption counts offsets from 1, so the largest byte value must read 256 and not wrap
    // round to 0.
    Off(slot).Coarse = 255;
    EXPECT_EQ(PropFormRules().View().caption, QStringLiteral("Parameter Properties : Dimmer (256)"));
}

TEST_F(PropTest, ParametersTheDialogCannotShow) {
    const int slot = Add(1);
    OpenOn(slot);
    EXPECT_FALSE(PropFormRules().LoadProblem());
    struct Case {
        const char* what;
        // Breaks one thing in the record or the globals; the end of the loop puts back whatever a
        // case can have touched.
        std::function<void()> spoil;
    };
    // Types end at 68, Orvalis banks at 6, Talvek banks at 2 and slots at 127, so 69, 7, 3 and 128
    // are each the first number past the end.
    const Case cases[] = {
        {"no device of the node's name", [&] { form.nodeText = u"Nothing"; }},
        {"a free slot", [&] { Par(slot).Type = model::kFreeType; }},
        {"a type above 68", [&] { Par(slot).Type = 69; }},
        {"a bank past the list", [&] { Par(slot).Bank = 7; }},
        {"a Talvek bank past its list", [&] { UseTalvek(), Par(slot).Bank = 3; }},
        {"a negative bank", [&] { Par(slot).Bank = -1; }},
        {"a slot past the last", [&] { model::gCurParamIndex = 128; }},
    };
    for (const Case& c : cases) {
        // Kept as a whole before the damage, so each case meets its own problem and none left over
        // from the case before.
        const model::DeviceParam kept = Par(slot);
        const std::u16string node = form.nodeText;
        c.spoil();
        PropFormRules rules;
        // A problem found while loading is handed out as a value and not thrown, so the test can
        // ask for its error number.
        const auto problem = rules.LoadProblem();
        ASSERT_TRUE(problem) << c.what;
        EXPECT_EQ(problem->Number(), rt::ErrSubscript) << c.what;
        // Apply must refuse by itself after a failed load, even though the caller passes it an
        // empty input and an empty steps table.
        EXPECT_FALSE(rules.Apply(ApplyInput{}, StepsModel(false)).ok) << c.what;
        rules.RestoreBackup(); // never out of range
        Par(slot) = kept;
        form.nodeText = node;
        model::gCurParamIndex = static_cast<std::int16_t>(slot);
        // One case switches to Talvek. Going back each time gives the next case the limits of
        // Orvalis again.
        UseFamily(false);
    }
}

} // namespace
} // namespace params::testing
