// The steps of the parameter dialog: texts and raw values together.
#include <gtest/gtest.h>

#include <ostream>

#include "ErrorOf.h"
#include "PropFixture.h"
#include "StepsModel.h"

namespace params::testing {
namespace {

QString Q(const char16_t* s) { return QString::fromUtf16(s); }

// Each entry is min low, min high, max low, max high, so {1, 2, 3, 4} stands for 2 * 256 + 1 = 513
// and 4 * 256 + 3 = 1027. Values must lie in 0 to 255, as the casts would wrap anything larger.
model::ParamStepList List(const std::vector<std::array<int, 4>>& bytes) {
    model::ParamStepList l;
    l.Count = static_cast<std::int32_t>(bytes.size());
    l.Items.ReDim(0, l.Count - 1);
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        model::ParamStep& s = l.Items[static_cast<std::int64_t>(k)];
        s.MinLow = static_cast<std::uint8_t>(bytes[k][0]);
        s.MinHigh = static_cast<std::uint8_t>(bytes[k][1]);
        s.MaxLow = static_cast<std::uint8_t>(bytes[k][2]);
        s.MaxHigh = static_cast<std::uint8_t>(bytes[k][3]);
        s.Name = u"S";
    }
    return l;
}

// A one-row model with the given raw values, which must lie in 0 to 65535. They are split into
// bytes, 1000 into 232 and 3, and Load with true joins them again without loss.
StepsModel Orvalis(std::int32_t rawMin = 0, std::int32_t rawMax = 0) {
    StepsModel m(false);
    m.Load(List({{rawMin % 256, rawMin / 256, rawMax % 256, rawMax / 256}}), true);
    return m;
}

struct CommitCase {
    const char* what;
    int mode;
    int col;
    const char16_t* text;
    int raw;       // expected raw value; -1: refused
    int error = 0; // run-time error raised
};
void PrintTo(const CommitCase& c, std::ostream* os) { *os << c.what; }

// PropTest is already a test fixture and brings the prompter, so only the parameter interface is
// added; TestWithParam would bring in a second Test base.
class CommitCellTest : public PropTest, public ::testing::WithParamInterface<CommitCase> {};

TEST_P(CommitCellTest, OrvalisRawValueOfATypedText) {
    const CommitCase& c = GetParam();
    // The raw values start away from every expected result, so that both a change and a refusal
    // can be told from the old state.
    StepsModel m = Orvalis(1000, 2000);
    const QString oldText = m.Text(0, c.col);
    const QString oldRaw = c.col == kColMin ? m.RawMin(0) : m.RawMax(0);
    // It has to start as false: when CommitCell raises an error the assignment in the lambda never
    // happens.
    bool accepted = false;
    EXPECT_EQ(ErrorOf([&] { accepted = m.CommitCell(0, c.col, Q(c.text), c.mode); }), c.error);
    const QString raw = c.col == kColMin ? m.RawMin(0) : m.RawMax(0);
    // Only -1 marks a refusal. Other negative numbers are real results, such as the -5 that the
    // 16-bit mode accepts.
    if (c.raw >= 0 || c.raw < -1) {
        EXPECT_TRUE(accepted);
        EXPECT_EQ(raw, QString::number(c.raw));
        EXPECT_EQ(m.Text(0, c.col), Q(c.text));
        return;
    }
    EXPECT_FALSE(accepted);
    EXPECT_EQ(raw, oldRaw) << "text and raw value stay together";
    EXPECT_EQ(m.Text(0, c.col), oldText);
    // Only a value out of range is answered with the message box, and exactly one. A text that is
    // no number raises the error instead.
    if (c.error == 0) {
        EXPECT_EQ(prompter.MessageTexts(),
                  std::vector<QString>{QStringLiteral("Value isn't Legal !! Please try again")});
        EXPECT_EQ(prompter.Shown().at(0).title, QStringLiteral("Error"));
    }
}

// An 8-bit value is multiplied by 257, so 128 gives 32896 and 255 reaches 65535 exactly. A
// percentage is taken of 65535: 50 gives 32767.5, which goes to the even 32768, and 12.5 gives
// 8191.875, which goes to 8192. 16-bit values are taken as they are.
INSTANTIATE_TEST_SUITE_P(Cases, CommitCellTest,
                         ::testing::Values(CommitCase{"8-bit 128 is x 257", kDecimal8, kColMin, u"128", 32896},
                                           CommitCase{"8-bit 255 is the top", kDecimal8, kColMax, u"255", 65535},
                                           CommitCase{"8-bit 0", kDecimal8, kColMin, u"0", 0},
                                           CommitCase{"8-bit 256 is refused", kDecimal8, kColMin, u"256", -1},
                                           CommitCase{"percent 50 rounds to even", kPercent, kColMin, u"50", 32768},
                                           CommitCase{"percent with a fraction", kPercent, kColMax, u"12.5", 8192},
                                           CommitCase{"percent 100", kPercent, kColMax, u"100", 65535},
                                           CommitCase{"percent above 100 is refused", kPercent, kColMax, u"100.01", -1},
                                           CommitCase{"16-bit top", kDecimal16, kColMax, u"65535", 65535},
                                           CommitCase{"16-bit 65536 is refused", kDecimal16, kColMax, u"65536", -1},
                                           CommitCase{"16-bit has no lower bound", kDecimal16, kColMin, u"-5", -5},
                                           CommitCase{"no number", kDecimal16, kColMin, u"1/2", -1,
                                                      rt::ErrTypeMismatch},
                                           CommitCase{"empty", kDecimal8, kColMax, u"", -1, rt::ErrTypeMismatch}));

TEST_F(PropTest, CommitOfOtherCellsAndOfTalvekChangesTheTextOnly) {
    StepsModel o = Orvalis(1000, 2000);
    ASSERT_TRUE(o.CommitCell(0, kColName, QStringLiteral("Open"), kDecimal16));
    EXPECT_EQ(o.Text(0, kColName), QStringLiteral("Open"));
    EXPECT_EQ(o.RawMin(0), QStringLiteral("1000"));

    StepsModel t(true);
    t.Load(List({{10, 0, 20, 0}}), false);
    const QString raw = t.RawMax(0);
    // 300 is above the 8-bit top and an Orvalis model would refuse it; here it is stored as text
    // and the raw value stays as it was.
    ASSERT_TRUE(t.CommitCell(0, kColMax, QStringLiteral("300"), kDecimal8));
    EXPECT_EQ(t.Text(0, kColMax), QStringLiteral("300")) << "Apply checks Talvek values";
    EXPECT_EQ(t.RawMax(0), raw);
}

TEST_F(PropTest, RebuildRawReadsTheTextsOfAMode) {
    struct Case {
        const char* what;
        int mode;
        const char16_t *min, *max;
        int rawMin, rawMax;
        int error;
    };
    // RebuildRaw differs from CommitCell. In 8-bit mode the minimum becomes 128 * 256 = 32768 and
    // the maximum 128 * 256 + 255 = 33023, so one value covers its whole step. A percentage of
    // 12.5 counts as 12, and 12 * 655.35 gives 7864. An 8-bit 256 raises an overflow here instead
    // of a message.
    const Case cases[] = {
        {"8-bit spans its whole step", kDecimal8, u"128", u"128", 32768, 33023, 0},
        {"8-bit 0 and 255", kDecimal8, u"0", u"255", 0, 65535, 0},
        {"percent is read as a whole number", kPercent, u"12.5", u"12", 7864, 7864, 0},
        {"percent 50 and 100", kPercent, u"50", u"100", 32768, 65535, 0},
        {"16-bit as it is", kDecimal16, u"4660", u"65535", 4660, 65535, 0},
        {"8-bit past 255", kDecimal8, u"0", u"256", -1, -1, rt::ErrOverflow},
        {"no number", kPercent, u"x", u"1", -1, -1, rt::ErrTypeMismatch},
    };
    for (const Case& c : cases) {
        StepsModel m = Orvalis(1, 2);
        m.Insert(1, m.NewRow()); // a second row, rebuilt too
        // SetText changes the text alone, so the raw values stay at 1 and 2 until RebuildRaw reads
        // the texts.
        m.SetText(0, kColMin, Q(c.min));
        m.SetText(0, kColMax, Q(c.max));
        EXPECT_EQ(ErrorOf([&] { m.RebuildRaw(c.mode); }), c.error) << c.what;
        if (c.error) {
            // In the overflow row the minimum is readable and only the maximum fails, so a raw
            // minimum still at 1 shows that no half of a row is written before the error.
            EXPECT_EQ(m.RawMin(0), QStringLiteral("1")) << c.what << ": nothing rebuilt";
            continue;
        }
        EXPECT_EQ(m.RawMin(0), QString::number(c.rawMin)) << c.what;
        EXPECT_EQ(m.RawMax(0), QString::number(c.rawMax)) << c.what;
    }
}

TEST_F(PropTest, OrvalisViewsAreDrawnFromTheRawValues) {
    StepsModel m = Orvalis(32768, 65535);
    const struct {
        int mode;
        const char16_t *min, *max;
    } views[] = {{kPercent, u"50", u"100"}, {kDecimal8, u"128", u"255"}, {kDecimal16, u"32768", u"65535"}};
    for (const auto& v : views) {
        // Each view is drawn from the raw value, not from the text of the view before. The 8-bit
        // text 128, committed again, would give 32896 instead of 32768.
        m.ShowMode(v.mode);
        EXPECT_EQ(m.Text(0, kColMin), Q(v.min)) << v.mode;
        EXPECT_EQ(m.Text(0, kColMax), Q(v.max)) << v.mode;
        EXPECT_EQ(m.RawMin(0), QStringLiteral("32768")) << "switching never loses precision";
    }
}

TEST_F(PropTest, TalvekPercentViewKeepsTheDecimals) {
    StepsModel m(true);
    // In these rows the minimum is rounded up and the maximum down: 127 of 255 is 49.8 percent and
    // shows as 49, while 128 is 50.2 and shows as 51. Adjoining steps therefore never share a
    // percentage.
    m.Load(List({{0, 0, 127, 0}, {128, 0, 255, 0}, {10, 0, 20, 0}}), false);
    m.ShowTalvekPercent();
    EXPECT_EQ(m.Text(0, kColMin) + "-" + m.Text(0, kColMax), QStringLiteral("0-49"));
    EXPECT_EQ(m.Text(1, kColMin) + "-" + m.Text(1, kColMax), QStringLiteral("51-100"));
    EXPECT_EQ(m.Text(2, kColMin) + "-" + m.Text(2, kColMax), QStringLiteral("4-7"));
    // The decimals cannot come from the percent texts, as 7 percent of 255 is about 18, not 20;
    // the model has to keep them through the switch.
    m.ShowTalvekDecimal();
    EXPECT_EQ(m.Text(2, kColMin) + "-" + m.Text(2, kColMax), QStringLiteral("10-20"));

    // The bad text sits in the second row, so a switch that converted row by row in place would
    // already have changed the first.
    m.SetText(1, kColMax, QStringLiteral("x"));
    EXPECT_EQ(ErrorOf([&] { m.ShowTalvekPercent(); }), rt::ErrTypeMismatch);
    EXPECT_EQ(m.Text(0, kColMax), QStringLiteral("127")) << "a failed switch changes no row";
}

TEST_F(PropTest, LoadFromTheRecord) {
    model::ParamStepList l = List({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 0, 10, 0}});
    l.Items[0].Name = QString(7, QLatin1Char(' ')).toStdU16String();
    l.Items[0].Flags = 2 | 8; // a stopper followed by an after-stopper step
    // This step carries the 2 as well, like the first one, yet its stopper column must read No.
    l.Items[1].Flags = 4 | 1 | 2;
    l.Items[1].Mode = 2;
    l.Items[2].IconFile = u"missing.bmp";
    l.Items[2].Flags = 2; // the last step: never shown as a stopper

    StepsModel o(false);
    o.Load(l, true);
    ASSERT_EQ(o.Count(), 3);
    // Such a name becomes a single null character, which is not the same as an empty string.
    EXPECT_EQ(o.Text(0, kColName), QString(QChar(0))) << "seven blanks are a blank name";
    EXPECT_EQ(o.Text(0, kColMin), QStringLiteral("513"));
    EXPECT_EQ(o.RawMax(0), QStringLiteral("1027"));
    EXPECT_EQ(o.Text(0, kColStopper), QStringLiteral("Yes"));
    EXPECT_EQ(o.Text(0, kColDarkGel), QStringLiteral("Yes"));
    EXPECT_EQ(o.Text(1, kColDiscrete), QStringLiteral("Yes")) << "Orvalis: Mode 2";
    EXPECT_EQ(o.Text(1, kColStopper), QStringLiteral("No"));
    EXPECT_EQ(o.Text(2, kColStopper), QStringLiteral("No"));
    EXPECT_EQ(o.Text(2, kColIcon), QStringLiteral("missing.bmp")) << "a name whose file is not found stays";
    EXPECT_EQ(o.Text(2, kColNumber), QStringLiteral("3"));

    // Loading again replaces the rows. With false only the low bytes count, and the raw values are
    // made from them times 257: 1 gives 257 and 10 gives 2570.
    o.Load(l, false);
    EXPECT_EQ(o.Text(0, kColMin), QStringLiteral("1"));
    EXPECT_EQ(o.RawMin(0), QStringLiteral("257"));
    EXPECT_EQ(o.RawMax(2), QStringLiteral("2570"));

    StepsModel t(true);
    t.Load(l, true);
    // For Talvek the high byte alone is shown, 6 from the bytes 5 and 6, and no raw value is kept.
    EXPECT_EQ(t.Text(1, kColMin), QStringLiteral("6")) << "Talvek 16-bit shows the high bytes";
    EXPECT_EQ(t.Text(1, kColMax), QStringLiteral("8"));
    EXPECT_TRUE(t.RawMin(1).isEmpty());
    EXPECT_EQ(t.Text(1, kColDiscrete), QStringLiteral("Yes")) << "Talvek: flag bit 0";
    EXPECT_TRUE(t.Text(2, kColIcon).isEmpty()) << "Talvek has no step icons";

    model::ParamStepList none;
    t.Load(none, false);
    EXPECT_EQ(t.Count(), 0);
}

} // namespace
} // namespace params::testing
