// What the control dialog shows of a device when it opens, and the texts of
// times both ways.
#include <gtest/gtest.h>

#include <QLocale>

#include "ControlFixture.h"
#include "runtime/RuntimeError.h"

namespace params::testing {
namespace {

using model::kAllOffsets;
using model::kNoOffset;

// Each test arranges the device's record and the fake form first and then constructs
// ControlFormRules on them. No window is opened: the texts the dialog would show are read straight
// from the rules.
class ControlLoad : public ControlTest {};

// A device without a control is still a device, so HasDevice and HasControl have to be told apart.
// The missing offset gives an empty text, while the return value gives "0".
TEST_F(ControlLoad, NoControlOpensEmpty) {
    ControlFormRules rules;
    ASSERT_TRUE(rules.HasDevice());
    EXPECT_FALSE(rules.HasControl());
    EXPECT_EQ(rules.ShownCommands(), 0);
    EXPECT_EQ(rules.OffsetText(), QString());
    EXPECT_EQ(rules.ReturnValueText(), QStringLiteral("0"));
    EXPECT_TRUE(rules.LoadNotes().empty());
}

// The device is looked up by the text of the selected node. When the lookup fails the texts stay
// empty, and Ok raises an error because there is no record to write to.
TEST_F(ControlLoad, DeviceNotFoundLeavesNothingToShow) {
    form.nodeText = u"Nobody";
    ControlFormRules rules;
    EXPECT_FALSE(rules.HasDevice());
    EXPECT_FALSE(rules.HasControl());
    EXPECT_EQ(rules.ControlNameText(), QString());
    EXPECT_THROW(rules.Ok(ListInput(QString(), {})), rt::RuntimeError);
}

// Spaces alone count as blank, and "12 3" is replaced as well although it is not empty. The
// replacement lives in the copy held by the rules, so opening and cancelling does not rename
// anything.
TEST_F(ControlLoad, BlankControlNameShowsControlOnTheCopyOnly) {
    struct Case {
        std::u16string stored;
        QString shown;
    };
    for (const Case& c : {Case{u"", QStringLiteral("Control")}, Case{u"   ", QStringLiteral("Control")},
                          Case{u"12 3", QStringLiteral("Control")}, Case{u"Reset", QStringLiteral("Reset")}}) {
        Dev().Control.ControlName = c.stored;
        ControlFormRules rules;
        EXPECT_EQ(rules.ControlNameText(), c.shown) << rt::ToUtf8(c.stored);
        EXPECT_EQ(Dev().Control.ControlName.Str(), c.stored) << "the record keeps its name until OK";
    }
}

// A stored 47 is shown as "48". The two special values have no number to show and both give an
// empty text, so IsBroadcast is what separates a control on all offsets from one without an
// offset.
TEST_F(ControlLoad, OffsetsShowOneBased) {
    struct Case {
        int offset;
        QString text;
        bool broadcast;
    };
    for (const Case& c : {Case{0, QStringLiteral("1"), false}, Case{47, QStringLiteral("48"), false},
                          Case{127, QStringLiteral("128"), false}, Case{kNoOffset, QString(), false},
                          Case{kAllOffsets, QString(), true}}) {
        SetCommands(c.offset, {{u"Reset", 10, 100}});
        ControlFormRules rules;
        EXPECT_EQ(rules.OffsetText(), c.text) << c.offset;
        EXPECT_EQ(rules.IsBroadcast(), c.broadcast) << c.offset;
    }
}

// Times are stored in hundredths of a second: 150 reads "1.5" and 5 reads "0.05". In a command
// list both -1 and 9900 read "99", so the text alone does not tell which of the two was stored.
TEST_F(ControlLoad, CommandRowsShowValueTimeAndIcon) {
    SetCommands(4, {{u"Lamp On", 200, -1, u"on.ico"}, {u"Reset", 7, 150}, {u"Fast", 0, 5}, {u"Slow", 1, 9900}});
    ControlFormRules rules;
    ASSERT_EQ(rules.ShownCommands(), 4);
    struct Row {
        const char* name;
        const char* value;
        const char* time;
        const char* icon;
    };
    const Row expected[] = {{"Lamp On", "200", "99", "on.ico"},
                            {"Reset", "7", "1.5", ""},
                            {"Fast", "0", "0.05", ""},
                            {"Slow", "1", "99", ""}};
    for (int i = 0; i < 4; ++i) {
        const ControlRowTexts t = rules.RowTexts(i);
        EXPECT_EQ(t.name, QString::fromUtf8(expected[i].name)) << i;
        EXPECT_EQ(t.value, QString::fromUtf8(expected[i].value)) << i;
        EXPECT_EQ(t.time, QString::fromUtf8(expected[i].time)) << i;
        EXPECT_EQ(t.icon, QString::fromUtf8(expected[i].icon)) << i;
    }
}

// Neither icon file is there to be loaded. The row must still carry the stored name, because the
// row texts are what goes back into Ok, and an emptied text would wipe the name from the record.
TEST_F(ControlLoad, MissingIconKeepsItsStoredName) {
    model::gWorkDirPath = TempPath(u"work");
    SetCommands(0, {{u"Reset", 1, 100, u"gone.ico"}, {u"Lamp", 2, 100, u"/nowhere/lamp.bmp"}});
    ControlFormRules rules;
    EXPECT_EQ(rules.RowTexts(0).icon, QStringLiteral("gone.ico"));
    EXPECT_EQ(rules.RowTexts(1).icon, QStringLiteral("/nowhere/lamp.bmp"));
}

// The other family brings its own limits: 8 rows, 48 offsets and names of 6 characters. The icon
// name is in the record here, yet the row leaves it out.
TEST_F(ControlLoad, TalvekShowsNoIcons) {
    UseFamily(true);
    SetCommands(0, {{u"Reset", 1, 100, u"on.ico"}});
    ControlFormRules rules;
    EXPECT_EQ(rules.DataRows(), 8);
    EXPECT_EQ(rules.MaxOffset(), 48);
    EXPECT_EQ(rules.NameLength(), 6);
    EXPECT_EQ(rules.RowTexts(0).icon, QString());
}

// The limit is 24 commands, or 8 for Talvek, with a note for each limit exceeded. A count of 10 in
// Talvek breaks the limit of 8 and gives one note; 30 is above 24 as well as 8 and gives two.
TEST_F(ControlLoad, TooManyCommandsAreClampedAndSaidSo) {
    struct Case {
        bool talvek;
        int count;
        int shown;
        std::size_t notes;
    };
    for (const Case& c : {Case{false, 24, 24, 0}, Case{false, 30, 24, 1}, Case{true, 8, 8, 0}, Case{true, 10, 8, 1},
                          Case{true, 30, 8, 2}}) {
        UseFamily(c.talvek);
        SetCommands(2, {{u"A", 1, 100}});
        // The count is set by hand after one real command is stored, since just the clamping and
        // the notes matter here and not what the further slots hold.
        Dev().Control.Count = c.count;
        ControlFormRules rules;
        EXPECT_EQ(rules.ShownCommands(), c.shown) << c.count;
        EXPECT_EQ(rules.LoadNotes().size(), c.notes) << c.count;
    }
}

// The clamp becomes lasting on OK: the eight shown rows go back in, the count drops from 10 to 8,
// and C8 and C9 are no longer part of the list. C7 in slot 7 is the last one kept.
TEST_F(ControlLoad, TalvekKeepsEightOfTenOnOk) {
    UseFamily(true);
    std::vector<Command> ten;
    for (int i = 0; i < 10; ++i) ten.push_back({u"C" + rt::CStr(i), static_cast<std::uint8_t>(i), 100});
    SetCommands(2, ten);
    ControlFormRules rules;
    ASSERT_EQ(rules.ShownCommands(), 8);
    std::vector<ControlRowTexts> rows;
    for (int i = 0; i < rules.ShownCommands(); ++i) rows.push_back(rules.RowTexts(i));
    ASSERT_FALSE(rules.Ok(ListInput(QStringLiteral("3"), rows)));
    EXPECT_EQ(Dev().Control.Count, 8);
    EXPECT_EQ(Dev().Control.Steps[7].Name, u"C7");
}

// The stored 255 is passed on as it is until SetUseControl turns it into 1 or 0. Switching off
// also takes the offset away, but on the copy, so the record still has 255 and offset 3 while Ok
// has not been called.
TEST_F(ControlLoad, UseControlIsEditedOnTheCopy) {
    SetCommands(3, {{u"Reset", 1, 100}}, 255);
    ControlFormRules rules;
    EXPECT_EQ(rules.UseControl(), 255);
    rules.SetUseControl(true);
    EXPECT_EQ(rules.UseControl(), 1);
    rules.SetUseControl(false);
    EXPECT_EQ(rules.UseControl(), 0);
    EXPECT_EQ(rules.Control().Offset, kNoOffset);
    EXPECT_EQ(Dev().UseControl, 255) << "Cancel keeps the record";
    EXPECT_EQ(Dev().Control.Offset, 3);
}

// A broadcast command is not counted as a list row, so ShownCommands is 0 although one command is
// stored. Its time is not translated as in a list: -1 is plainly divided by 100 and reads "-0.01".
TEST_F(ControlLoad, BroadcastShowsItsOneCommand) {
    SetBroadcast(u"Reset", 40, -1);
    ControlFormRules rules;
    EXPECT_TRUE(rules.IsBroadcast());
    EXPECT_EQ(rules.ShownCommands(), 0);
    EXPECT_EQ(rules.BroadNameText(), QStringLiteral("Reset"));
    EXPECT_EQ(rules.BroadValueText(), QStringLiteral("40"));
    EXPECT_EQ(rules.BroadTimeText(), QStringLiteral("-0.01"));
}

// The second argument of ControlTimeText says whether the time belongs to a command list. It
// changes the result for -1, which reads "99" in a list and "-0.01" outside one.
TEST(ControlTimes, TextsAndParsing) {
    struct Case {
        std::int16_t time;
        bool list;
        const char* text;
    };
    for (const Case& c : {Case{-1, true, "99"}, Case{-1, false, "-0.01"}, Case{150, true, "1.5"}, Case{5, true, "0.05"},
                          Case{100, true, "1"}, Case{9900, false, "99"}, Case{0, true, "0"}}) {
        EXPECT_EQ(ControlTimeText(c.time, c.list), QString::fromUtf8(c.text)) << c.time;
    }
    struct Parse {
        const char* text;
        std::int16_t hundredths;
    };
    // Values such as 0.05 and 12.34 have no exact binary form, so these cases pin that the
    // conversion still lands on 5 and 1234.
    for (const Parse& p : {Parse{"1.5", 150}, Parse{"0.05", 5}, Parse{"99", 9900}, Parse{"0", 0}, Parse{"12.34", 1234},
                           Parse{"2", 200}}) {
        EXPECT_EQ(SecondsToHundredths(ParseSeconds(QString::fromUtf8(p.text))), p.hundredths) << p.text;
    }
    // An empty text must raise an error and not pass as 0 seconds, which is a valid time.
    for (const char* bad : {"", "/", "1/5"}) EXPECT_THROW(ParseSeconds(QString::fromUtf8(bad)), rt::RuntimeError);
}

// In German the comma is the decimal separator and the dot groups thousands, yet "1.5" must still
// give 150 and not 15 seconds.
TEST(ControlTimes, TheLocaleSeparatorWorksBothWays) {
    // The default locale is shared by the whole process. It is kept here and put back at the end,
    // or later tests would see "1,5" where they expect "1.5". The checks between are EXPECT, so a
    // failed one still reaches the restoring line.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(ControlTimeText(150, true), QStringLiteral("1,5"));
    EXPECT_EQ(SecondsToHundredths(ParseSeconds(QStringLiteral("1,5"))), 150);
    EXPECT_EQ(SecondsToHundredths(ParseSeconds(QStringLiteral("1.5"))), 150);
    QLocale::setDefault(saved);
}

} // namespace
} // namespace params::testing
