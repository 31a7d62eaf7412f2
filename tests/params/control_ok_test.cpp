// What OK of the control dialog checks, and what it writes into the record
// and the configuration-grid map.
#include <gtest/gtest.h>

#include <algorithm>

#include "ControlFixture.h"
#include "runtime/RuntimeError.h"

namespace params::testing {
namespace {

using model::kAllOffsets;
using model::kControlCell;
using model::kEmptyCell;
using model::kNoOffset;
using model::kSharedMark;
using model::testing::kDimmer;
using model::testing::kPan;

// Builds a row as the user would type it, all fields as text, so that parsing is part of what is
// tested. The icon may be left out.
ControlRowTexts Row(const char* name, const char* value, const char* time, const char* icon = "") {
    return {QString::fromUtf8(name), QString::fromUtf8(value), QString::fromUtf8(time), QString::fromUtf8(icon)};
}

// Tests of what pressing OK does to the record and the map. An empty result of Ok means the input
// was stored, and a ControlStop carries the message that stopped it, so ASSERT_FALSE on the result
// reads as "OK went through".
class ControlOk : public ControlTest {
protected:
    // Opens the dialog's rules on the device and presses OK with the input.
    std::optional<ControlStop> Ok(const ControlFormInput& in) {
        // New rules are built for each press, so they start from the record as the test has left
        // it, including what an earlier OK in the same test wrote.
        ControlFormRules rules;
        return rules.Ok(in);
    }
    // Searches the whole log of the fake form. A test that wants to tie a call to one step has to
    // clear the log before that step.
    bool Called(const std::string& call) const {
        return std::find(form.calls.begin(), form.calls.end(), call) != form.calls.end();
    }
};

// A row counts by its name: the third row has a value and a time but a name of one space, and is
// dropped like the empty one. Lamp therefore moves from the fourth row to Steps[1], and the count
// is 2. The offset typed as 3 is stored as 2.
TEST_F(ControlOk, RowsAreStoredWithoutGapsAndBlankNamesSkipped) {
    SetCommands(kNoOffset, {});
    ASSERT_FALSE(Ok(
        ListInput(QStringLiteral("3"),
                  {Row("Reset", "10", "1.5", "r.ico"), Row("", "", ""), Row(" ", "5", "1"), Row("Lamp", "255", "99")},
                  QStringLiteral("12"))));
    const DeviceControl& c = Dev().Control;
    EXPECT_EQ(c.Count, 2);
    EXPECT_EQ(c.Offset, 2);
    EXPECT_EQ(c.ReturnValue, 12);
    EXPECT_EQ(c.Steps[0].Name, u"Reset");
    EXPECT_EQ(c.Steps[0].Value, 10);
    EXPECT_EQ(c.Steps[0].Time, 150);
    EXPECT_EQ(c.Steps[0].IconFile, u"r.ico");
    EXPECT_EQ(c.Steps[1].Name, u"Lamp");
    EXPECT_EQ(c.Steps[1].Value, 255);
    EXPECT_EQ(c.Steps[1].Time, -1) << "99 s is stored as -1 in a command list";
    EXPECT_EQ(Dev().UseControl, 1);
}

// 98.5 is stored as 9850 by the plain rule of 100 per second, while 99 turns into the special
// value -1. A time of 0 is accepted in a list.
TEST_F(ControlOk, TimesAreDecimalSecondsStoredInHundredths) {
    struct Case {
        const char* text;
        std::int16_t stored;
    };
    for (const Case& c :
         {Case{"1.5", 150}, Case{"0.05", 5}, Case{"0", 0}, Case{"2", 200}, Case{"98.5", 9850}, Case{"99", -1}}) {
        SetCommands(0, {});
        ASSERT_FALSE(Ok(ListInput(QStringLiteral("1"), {Row("A", "1", c.text)}))) << c.text;
        EXPECT_EQ(Dev().Control.Steps[0].Time, c.stored) << c.text;
    }
}

// Passing the shown texts back unchanged must not alter a control. The stored -1 makes the full
// circle: it is shown as "99", and "99" is stored as -1 again.
TEST_F(ControlOk, ReopeningShowsWhatOkStored) {
    SetCommands(0, {{u"Reset", 1, 150}, {u"Lamp", 2, 5}, {u"Off", 3, -1}});
    std::vector<ControlRowTexts> rows;
    {
        // These rules end with the block, so the comparison below reads a second set built from
        // the record and not the copy that was just edited.
        ControlFormRules rules;
        for (int i = 0; i < rules.ShownCommands(); ++i) rows.push_back(rules.RowTexts(i));
        ASSERT_FALSE(rules.Ok(ListInput(rules.OffsetText(), rows)));
    }
    EXPECT_EQ(Dev().Control.Steps[0].Time, 150) << "1.5 s no longer becomes 1 s";
    ControlFormRules again;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(again.RowTexts(i).time, rows[static_cast<std::size_t>(i)].time) << i;
        EXPECT_EQ(again.RowTexts(i).name, rows[static_cast<std::size_t>(i)].name) << i;
    }
}

// All checks have to pass before the first write. The bad row often follows a good one, so a loop
// that stored rows while checking them would leave half a list behind and fail here.
TEST_F(ControlOk, FailingChecksStopAndChangeNothing) {
    struct Case {
        const char* what;
        bool talvek;
        ControlFormInput in;
        const char* text;
        const char* title;
    };
    // A map cell holding kFineCellBase plus a slot number marks the fine part of that slot's
    // parameter, here slot 3. The 0-based 9 is what the user types as 10.
    Grid().Cells(model::OffsetRow(9), model::OffsetCol(9)) = model::kFineCellBase + 3; // offset 10 is a fine part
    // The step number in the message is the row in the dialog, with empty rows counted: C is the
    // second command but is reported as number 3. The broadcast form is stricter about time than
    // the list, since 0 is refused here and accepted there.
    const std::vector<Case> cases = {
        {"value above 255", false, ListInput(QStringLiteral("3"), {Row("A", "1", "1"), Row("B", "256", "1")}),
         "Illegal Value ! \r\nPlease Fix step number 2", "Error"},
        {"time above 99", false,
         ListInput(QStringLiteral("3"), {Row("A", "1", "1"), Row("", "", ""), Row("C", "1", "99.5")}),
         "Illegal Value ! \r\nPlease Fix step number 3", "Error"},
        {"offset 129", false, ListInput(QStringLiteral("129"), {Row("A", "1", "1")}), "Maximum offset is 128!",
         "Error"},
        {"Talvek offset 49", true, ListInput(QStringLiteral("49"), {Row("A", "1", "1")}), "Maximum offset is 48!",
         "Error"},
        {"fine cell", false, ListInput(QStringLiteral("10"), {Row("A", "1", "1")}),
         "Can't assign control on a fine offset !", "Error"},
        {"broadcast value empty", false, BroadInput(QStringLiteral("R"), QString(), QStringLiteral("5")),
         "Illegal Value ! ", "Error"},
        {"broadcast value 256", false, BroadInput(QStringLiteral("R"), QStringLiteral("256"), QStringLiteral("5")),
         "Illegal Value ! ", "Error"},
        {"broadcast time empty", false, BroadInput(QStringLiteral("R"), QStringLiteral("1"), QString()),
         "Time should range from 1 to 99.", "Illegal Time ! "},
        {"broadcast time 0", false, BroadInput(QStringLiteral("R"), QStringLiteral("1"), QStringLiteral("0")),
         "Time should range from 1 to 99.", "Illegal Time ! "},
        {"broadcast time 100", false, BroadInput(QStringLiteral("R"), QStringLiteral("1"), QStringLiteral("100")),
         "Time should range from 1 to 99.", "Illegal Time ! "},
        {"broadcast name empty", false, BroadInput(QString(), QStringLiteral("1"), QStringLiteral("5")),
         "Please Fill all the Fields before Saving", "Error"},
    };
    for (const Case& c : cases) {
        UseFamily(c.talvek);
        SetCommands(4, {{u"Old", 9, 900}, {u"Older", 8, 800}});
        // The snapshot is taken after the old commands are set, so it holds the state right before
        // OK. The log is cleared for the same reason: calls made while setting up must not count.
        const Snapshot before = Take();
        form.calls.clear();
        const std::optional<ControlStop> stop = Ok(c.in);
        ASSERT_TRUE(stop) << c.what;
        EXPECT_EQ(stop->text, QString::fromUtf8(c.text)) << c.what;
        EXPECT_EQ(stop->title, QString::fromUtf8(c.title)) << c.what;
        ExpectUnchanged(before);
        EXPECT_TRUE(form.calls.empty()) << c.what << ": no mark, no repaint";
    }
}

// Text that cannot be converted is reported by an exception and not by a ControlStop, and it too
// must leave the record as it was. The good row A before the bad row B must not have been stored
// either.
TEST_F(ControlOk, FieldsThatAreNoNumberRaiseBeforeAnythingIsWritten) {
    struct Case {
        const char* what;
        ControlFormInput in;
        int error;
    };
    // The error number depends on the kind of failure. "1/" and an empty field are no numbers and
    // give a type mismatch; 300 is a number, but too large for the return value, and gives an
    // overflow.
    const std::vector<Case> cases = {
        {"name without value", ListInput(QStringLiteral("3"), {Row("A", "1", "1"), Row("B", "", "1")}),
         rt::ErrTypeMismatch},
        {"name without time", ListInput(QStringLiteral("3"), {Row("A", "", "")}), rt::ErrTypeMismatch},
        {"slash in a value", ListInput(QStringLiteral("3"), {Row("A", "1/", "1")}), rt::ErrTypeMismatch},
        {"slash in the offset", ListInput(QStringLiteral("3/"), {Row("A", "1", "1")}), rt::ErrTypeMismatch},
        {"return value 300", ListInput(QStringLiteral("3"), {Row("A", "1", "1")}, QStringLiteral("300")),
         rt::ErrOverflow},
        {"broadcast time with slash", BroadInput(QStringLiteral("R"), QStringLiteral("1"), QStringLiteral("5/")),
         rt::ErrTypeMismatch},
    };
    for (const Case& c : cases) {
        SetCommands(4, {{u"Old", 9, 900}});
        const Snapshot before = Take();
        try {
            Ok(c.in);
            // Reached when Ok returns without throwing. Without this line a missing error would
            // pass unnoticed, because the check of the number sits in the catch block.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const rt::RuntimeError& e) {
            EXPECT_EQ(e.Number(), c.error) << c.what;
        }
        ExpectUnchanged(before);
    }
}

// An offset of "0" and an empty field both mean no offset. Other numbers are stored one lower, so
// the ends of the range are 0 and 127, or 47 for Talvek.
TEST_F(ControlOk, OffsetsZeroAndTheLastOnePlaceAsTheMapSays) {
    struct Case {
        bool talvek;
        const char* text;
        int stored;
    };
    for (const Case& c : {Case{false, "0", kNoOffset}, Case{false, "", kNoOffset}, Case{false, "1", 0},
                          Case{false, "128", 127}, Case{true, "48", 47}}) {
        UseFamily(c.talvek);
        // Empties the map so that the control cell placed by the previous case is gone. The
        // control then starts on offset 10, which gives each case an old cell to release.
        model::GridReset(dev);
        SetCommands(10, {{u"A", 1, 100}});
        ASSERT_FALSE(Ok(ListInput(QString::fromUtf8(c.text), {Row("A", "1", "1")}))) << c.text;
        EXPECT_EQ(Dev().Control.Offset, c.stored) << c.text;
        EXPECT_EQ(Cell(10), kEmptyCell) << c.text << ": the old cell is released";
        EXPECT_EQ(Label(10), kEmptyCell) << c.text;
        EXPECT_EQ(model::gPrevControlOffset, c.stored) << c.text;
        // Without an offset there is no cell to look at. Otherwise the content cell gets the
        // control mark and the label cell the offset as the user knows it, for example 48 for a
        // stored 47.
        if (c.stored != kNoOffset) {
            EXPECT_EQ(Cell(c.stored), kControlCell) << c.text;
            EXPECT_EQ(Label(c.stored), c.stored + 1) << c.text << ": the label names the 1-based offset";
        }
    }
    // Offset 128 lies in row 42, column 1.
    EXPECT_EQ(model::OffsetRow(127), 42);
    // The content cell and its label are found through OffsetRow and OffsetCol, so this pins the
    // corner of the map where a wrong step in the layout would show first.
    EXPECT_EQ(model::OffsetCol(127), 1);
}

// A control may sit on an offset that a parameter already uses. The content cell goes on naming
// the parameter's slot and the label alone tells that the cell is shared, so the parameter can be
// restored when the control leaves.
TEST_F(ControlOk, ParameterCellIsSharedAndLeftAgain) {
    const int dimmer = Place(kDimmer, 5); // 0-based offset 4
    SetCommands(kNoOffset, {});
    ASSERT_FALSE(Ok(ListInput(QStringLiteral("5"), {Row("A", "1", "1")})));
    EXPECT_EQ(Cell(4), dimmer) << "the parameter keeps the content cell";
    EXPECT_EQ(Label(4), kSharedMark);

    // Moving away leaves the parameter and the 0-based offset below it.
    form.calls.clear();
    // The log was cleared just before, so the PutParInRect call found below comes from this move
    // and not from placing the control.
    ASSERT_FALSE(Ok(ListInput(QStringLiteral("8"), {Row("A", "1", "1")})));
    EXPECT_EQ(Cell(4), dimmer);
    EXPECT_EQ(Label(4), 4);
    EXPECT_EQ(Cell(7), kControlCell);
    EXPECT_TRUE(Called("PutParInRect(0,4)"));
}

// With two parameters on the offset the cell is still shared after the control has left. The label
// must then stay kSharedMark, where a single remaining parameter would get its offset number
// instead.
TEST_F(ControlOk, LeavingAnOffsetOfTwoParametersMarksItSharedAgain) {
    Place(kDimmer, 5);
    const int pan = Place(kPan, 5);
    SetCommands(kNoOffset, {});
    ASSERT_FALSE(Ok(ListInput(QStringLiteral("5"), {Row("A", "1", "1")})));
    // The empty offset field takes the control off the map without giving it a new cell.
    ASSERT_FALSE(Ok(ListInput(QString(), {Row("A", "1", "1")})));
    EXPECT_EQ(Cell(4), pan) << "the highest slot";
    EXPECT_EQ(Label(4), kSharedMark);
}

// The shared mark alone is not trusted when the control leaves: the parameters on the offset are
// searched again. None is found here, so both the content and the label are emptied.
TEST_F(ControlOk, ASharedMarkWithNothingLeftEmptiesTheCell) {
    SetCommands(6, {{u"A", 1, 100}});
    Grid().Cells(model::OffsetRow(6) + 1, model::OffsetCol(6)) = kSharedMark; // its parameter has gone meanwhile
    ASSERT_FALSE(Ok(ListInput(QStringLiteral("2"), {Row("A", "1", "1")})));
    EXPECT_EQ(Cell(6), kEmptyCell);
    EXPECT_EQ(Label(6), kEmptyCell);
}

// The typed 7 equals the stored 6, so OK has no cell to release or place. The commands are still
// written, as the new name B shows.
TEST_F(ControlOk, UnchangedOffsetLeavesTheMapAlone) {
    SetCommands(6, {{u"A", 1, 100}});
    // The label lies one row below the content cell. The odd value 77 acts as a tracer: a label
    // written again would replace it and the comparison would notice.
    Grid().Cells(model::OffsetRow(6) + 1, model::OffsetCol(6)) = 77; // a label OK would rewrite
    // A copy and not a reference, since a reference would compare the map with itself.
    const GridBlock before = Grid();
    ASSERT_FALSE(Ok(ListInput(QStringLiteral("7"), {Row("B", "2", "2")})));
    for (int i = 0; i < GridBlock::kRows * GridBlock::kCols; ++i) ASSERT_EQ(Grid().CellData[i], before.CellData[i]);
    EXPECT_EQ(Dev().Control.Steps[0].Name, u"B");
}

// Going from a list to a broadcast frees the old cell and leaves the count at 1. The return value
// is not part of this input, so the 33 set beforehand has to survive.
TEST_F(ControlOk, BroadcastStoresOneCommandAndFreesTheOldCell) {
    SetCommands(6, {{u"A", 1, 100}, {u"B", 2, 200}}, 1);
    Dev().Control.ReturnValue = 33;
    ASSERT_FALSE(Ok(BroadInput(QStringLiteral("Reset"), QStringLiteral("200"), QStringLiteral("99"))));
    const DeviceControl& c = Dev().Control;
    EXPECT_EQ(c.Offset, kAllOffsets);
    EXPECT_EQ(c.Count, 1);
    EXPECT_EQ(c.Steps[0].Name, u"Reset");
    EXPECT_EQ(c.Steps[0].Value, 200);
    EXPECT_EQ(c.Steps[0].Time, 9900) << "99 s is 9900 in the broadcast form";
    EXPECT_EQ(c.ReturnValue, 33);
    EXPECT_EQ(Cell(6), kEmptyCell);
    EXPECT_EQ(Label(6), kEmptyCell);
    // The whole map is searched and not just offset 6, because a broadcast stands on no single
    // offset and must not leave a control mark anywhere.
    for (int i = 0; i < GridBlock::kRows * GridBlock::kCols; ++i)
        EXPECT_NE(Grid().CellData[i], kControlCell) << "no new cell";

    // The second press starts from a control that is already a broadcast, so there is no old cell
    // to free. Fractions are accepted here too, and 1.5 s becomes 150.
    ASSERT_FALSE(Ok(BroadInput(QStringLiteral("Reset"), QStringLiteral("200"), QStringLiteral("1.5"))));
    EXPECT_EQ(Dev().Control.Steps[0].Time, 150);
}

// With UseControl at 0 the typed 9 is dropped: the control ends without an offset, its old cell 6
// is freed, and the form is told to show it as not in use.
TEST_F(ControlOk, AChannelNotUsedGetsNoOffsetInOrvalis) {
    SetCommands(6, {{u"A", 1, 100}}, 0);
    ASSERT_FALSE(Ok(ListInput(QStringLiteral("9"), {Row("A", "1", "1")})));
    EXPECT_EQ(Dev().Control.Offset, kNoOffset);
    EXPECT_EQ(Cell(6), kEmptyCell);
    EXPECT_TRUE(Called("ShowControlInUse(0)"));
}

// The same input as in the Orvalis test, with the opposite result: Talvek does not let the stored
// 0 hold back the offset, so 9 is stored as 8 and the form shows the control in use.
TEST_F(ControlOk, TalvekAlwaysShowsTheChannelInUse) {
    UseFamily(true);
    SetCommands(6, {{u"A", 1, 100}}, 0);
    ASSERT_FALSE(Ok(ListInput(QStringLiteral("9"), {Row("A", "1", "1")})));
    EXPECT_EQ(Dev().Control.Offset, 8);
    EXPECT_TRUE(Called("ShowControlInUse(1)"));
}

// The switch is set on the rules between opening and OK, so this test needs the rules object
// itself and cannot use the Ok helper.
TEST_F(ControlOk, UseControlFromTheDialogIsWrittenOnOk) {
    SetCommands(6, {{u"A", 1, 100}}, 255);
    ControlFormRules rules;
    rules.SetUseControl(true);
    ASSERT_FALSE(rules.Ok(ListInput(QStringLiteral("7"), {Row("A", "1", "1")})));
    EXPECT_EQ(Dev().UseControl, 1);

    // New rules opened on the record just written. Switching off wins over the offset field: 7 is
    // still typed in, yet the stored offset becomes kNoOffset.
    ControlFormRules off;
    off.SetUseControl(false);
    ASSERT_FALSE(off.Ok(ListInput(QStringLiteral("7"), {Row("A", "1", "1")})));
    EXPECT_EQ(Dev().UseControl, 0);
    EXPECT_EQ(Dev().Control.Offset, kNoOffset);
}

// A successful OK turns the node tag "0" into "1", but a tag "New" has to stay, or the node would
// lose that state. RefreshGrid must be the last call, after the other updates of the form.
TEST_F(ControlOk, SuccessMarksTheDeviceAndRepaints) {
    struct Case {
        std::u16string tagBefore;
        std::u16string tagAfter;
    };
    for (const Case& c : {Case{u"0", u"1"}, Case{u"New", u"New"}}) {
        form.nodeTag = c.tagBefore;
        form.calls.clear();
        SetCommands(kNoOffset, {});
        ASSERT_FALSE(Ok(ListInput(QStringLiteral("2"), {Row("A", "1", "1")})));
        EXPECT_EQ(form.nodeTag, c.tagAfter);
        ASSERT_FALSE(form.calls.empty());
        EXPECT_EQ(form.calls.back(), "RefreshGrid");
    }
}

// Orvalis takes the name from the field. Talvek ignores the field and stores the name the rules
// hold, and a blank one was already replaced by "Control" in their copy when they were opened.
TEST_F(ControlOk, ControlNameIsTheFieldsInOrvalisAndKeptInTalvek) {
    SetCommands(0, {{u"A", 1, 100}});
    Dev().Control.ControlName = u"";
    ControlFormInput in = ListInput(QStringLiteral("1"), {Row("A", "1", "1")});
    in.controlName = QStringLiteral("Strobe");
    ASSERT_FALSE(Ok(in));
    EXPECT_EQ(Dev().Control.ControlName, u"Strobe");

    UseFamily(true);
    Dev().Control.ControlName = u"";
    in.controlName = QStringLiteral("Ignored");
    ASSERT_FALSE(Ok(in));
    EXPECT_EQ(Dev().Control.ControlName, u"Control");
}

// A shorter list lowers the count but does not clear the slots behind it: C is still in slot 2
// after the count has become 1. Code that reads the steps has to go by Count and not by whether a
// slot has a name.
TEST_F(ControlOk, SlotsBeyondTheCountKeepWhatTheyHeld) {
    SetCommands(0, {{u"A", 1, 100}, {u"B", 2, 200}, {u"C", 3, 300}});
    ASSERT_FALSE(Ok(ListInput(QStringLiteral("1"), {Row("X", "9", "1")})));
    EXPECT_EQ(Dev().Control.Count, 1);
    EXPECT_EQ(Dev().Control.Steps[0].Name, u"X");
    EXPECT_EQ(Dev().Control.Steps[2].Name, u"C");
}

} // namespace
} // namespace params::testing
