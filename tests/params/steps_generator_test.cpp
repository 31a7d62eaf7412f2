// The steps generator's division, names and checks, without a window.
#include <gtest/gtest.h>

#include <ostream>

#include "ErrorOf.h"
#include "StepsGenerator.h"
#include "StepsModel.h"

namespace params {
namespace {

using Ranges = std::vector<std::pair<std::int32_t, std::int32_t>>;

// The expected ranges include both ends, so each step starts one above the end of the step before
// it.
TEST(StepsGenerator, DividesARangeIntoContiguousSteps) {
    struct Case {
        const char* what;
        int lo, hi, n;
        Ranges expected;
    };
    // In the first row the widths run 25, 26, 25, 26 and so on, and the last step takes 27 values
    // to reach 255. A plain 256 * i / 10 would start the sixth step at 128 where the table wants
    // 127, so a change of rounding shows up here.
    const Case cases[] = {
        {"0-255 in 10",
         0,
         255,
         10,
         {{0, 24},
          {25, 50},
          {51, 75},
          {76, 101},
          {102, 126},
          {127, 152},
          {153, 177},
          {178, 203},
          {204, 228},
          {229, 255}}},
        {"0-100 in 3", 0, 100, 3, {{0, 32}, {33, 66}, {67, 100}}},
        {"one step", 7, 90, 1, {{7, 90}}},
        {"0-9 in 10", 0, 9, 10, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}}},
    };
    for (const Case& c : cases) {
        const auto got = DivideRange(c.lo, c.hi, c.n);
        ASSERT_TRUE(got) << c.what;
        EXPECT_EQ(*got, c.expected) << c.what;
    }
    const auto sixteen = DivideRange(0, 255, 16);
    // A refusal has to end the test here, because the loop below dereferences the result.
    ASSERT_TRUE(sixteen);
    // 256 values split evenly into 16 steps of 16; the last one, i = 15, must be 240 to 255.
    for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ((*sixteen)[i], std::make_pair(int(16 * i), int(16 * i + 15))) << i;
    const auto single = DivideRange(0, 255, 256);
    ASSERT_TRUE(single);
    for (std::size_t i = 0; i < 256; ++i) EXPECT_EQ((*single)[i], std::make_pair(int(i), int(i))) << i;
    // 65536 values do not divide evenly by 7, so no exact ranges are listed: the last step must
    // end on 65535 and neighbours may leave no gap or overlap.
    const auto wide = DivideRange(0, 65535, 7);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->back().second, 65535);
    for (std::size_t i = 1; i < wide->size(); ++i) EXPECT_EQ((*wide)[i].first, (*wide)[i - 1].second + 1);

    // 0 to 8 holds nine values, so a tenth step would have none to cover.
    EXPECT_FALSE(DivideRange(0, 8, 10)) << "fewer values than steps";
    EXPECT_FALSE(DivideRange(0, 8, 0));
}

// With true as the last argument these names stay within six characters, and the stem gives way,
// not the number: abcde loses its e before 10 but still fits before 9. With false the name may
// grow to seven. An empty stem leaves the bare number.
TEST(StepsGenerator, NamesStepsFromTheStem) {
    EXPECT_EQ(GeneratedStepName(QStringLiteral("step"), 9, true), QStringLiteral("step9"));
    EXPECT_EQ(GeneratedStepName(QStringLiteral("step"), 10, true), QStringLiteral("step10"));
    EXPECT_EQ(GeneratedStepName(QStringLiteral("abcde"), 9, true), QStringLiteral("abcde9"));
    EXPECT_EQ(GeneratedStepName(QStringLiteral("abcde"), 10, true), QStringLiteral("abcd10"));
    EXPECT_EQ(GeneratedStepName(QStringLiteral("abcde"), 12, false), QStringLiteral("abcde12")) << "inserted ranges";
    EXPECT_EQ(GeneratedStepName(QString(), 3, true), QStringLiteral("3"));
}

// The table fills these members by position, so a new one belongs at the end with a default, or
// the existing rows shift.
struct CheckCase {
    const char* what;
    bool insert; // Insert Step Range, else Build New Steps
    int mode;
    GeneratorInput in;
    // Steps already in the list. Only the insert check receives it, so the build rows carry 0.
    int existing;
    const char* message; // nullptr: accepted
    GeneratorField focus = GeneratorField::None;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name on a failure
// instead of the bytes of the struct.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.what; }

class GeneratorCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(GeneratorCheckTest, RefusesWhatItCannotBuild) {
    const CheckCase& c = GetParam();
    GeneratorPlan plan;
    const auto stop = c.insert ? CheckInsertRange(c.in, c.mode, c.existing, plan) : CheckBuildNew(c.in, c.mode, plan);
    if (!c.message) {
        // The stop's text is streamed only when the expectation fails, that is when a stop exists,
        // so an empty one is never dereferenced.
        EXPECT_FALSE(stop) << stop->text.toStdString();
        EXPECT_FALSE(plan.ranges.empty());
        return;
    }
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->text, QString::fromLatin1(c.message));
    EXPECT_EQ(stop->focus, c.focus);
}

// Count and limits stay texts, as typed, so that a row can hold an empty or unreadable field.
GeneratorInput In(const char* count, const char* from, const char* to) {
    return {QString::fromLatin1(count), QStringLiteral("step"), QString::fromLatin1(from), QString::fromLatin1(to)};
}

// Limits are tried from both sides: percent 100 passes and 101 does not; 250 existing steps take 6
// more, 256 in all, but not 7. An illegal range puts the focus on From even when To is the value
// out of bounds. 257 steps over 0 to 255 must give the maximum message although they would not fit
// the range either, so that check comes first.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeneratorCheckTest,
    ::testing::Values(
        CheckCase{"build: empty count", false, kDecimal8, In("", "0", "255"), 0,
                  "Please complete filling out the fields!"},
        CheckCase{"build: empty To", false, kDecimal8, In("3", "0", ""), 0, "Please complete filling out the fields!"},
        CheckCase{"build: 257 steps", false, kDecimal8, In("257", "0", "255"), 0, "Maximum steps number is: 256."},
        CheckCase{"build: 0 steps", false, kDecimal8, In("0", "0", "255"), 0,
                  "Cant create 0 steps !\r\nPlease Fix the number of steps.", GeneratorField::Count},
        CheckCase{"build: percent To 101", false, kPercent, In("3", "0", "101"), 0, "Illegal Values !",
                  GeneratorField::From},
        CheckCase{"build: percent To 100", false, kPercent, In("3", "0", "100"), 0, nullptr},
        CheckCase{"build: 16-bit To 65535", false, kDecimal16, In("3", "0", "65535"), 0, nullptr},
        CheckCase{"build: From above To", false, kDecimal8, In("3", "200", "100"), 0, "Illegal Values !",
                  GeneratorField::From},
        CheckCase{"build: too many for the range", false, kDecimal8, In("10", "0", "8"), 0,
                  "Too many steps for the given range !", GeneratorField::From},
        CheckCase{"build: 256 one-value steps", false, kDecimal8, In("256", "0", "255"), 0, nullptr},
        CheckCase{"insert: empty From", true, kDecimal8, In("3", "", "10"), 0, "First fill out all the fields!"},
        CheckCase{"insert: 250 steps take 6 more", true, kDecimal8, In("6", "0", "100"), 250, nullptr},
        CheckCase{"insert: but not 7", true, kDecimal8, In("7", "0", "100"), 250,
                  "Too many steps !\r\nFix the number of steps.", GeneratorField::Count},
        CheckCase{"insert: 0 steps", true, kDecimal8, In("0", "0", "100"), 2,
                  "Cant create 0 steps !\r\nFix the number of steps.", GeneratorField::Count},
        CheckCase{"insert: 8-bit To 256", true, kDecimal8, In("2", "0", "256"), 2, "Illegal Values !",
                  GeneratorField::From},
        CheckCase{"insert: percent To 101", true, kPercent, In("2", "0", "101"), 2, "Illegal Values !",
                  GeneratorField::From},
        CheckCase{"insert: 16-bit To 300", true, kDecimal16, In("2", "0", "300"), 2, nullptr},
        CheckCase{"insert: 16-bit To 40000", true, kDecimal16, In("2", "0", "40000"), 2, nullptr},
        CheckCase{"insert: From above To", true, kDecimal16, In("2", "30", "20"), 2, "Illegal Values !",
                  GeneratorField::From}));

// The slash makes a text unreadable as a number, and the checks then raise a type mismatch instead
// of returning a stop with a message. One call has the bad text in the count, the other in From.
TEST(StepsGenerator, AFieldThatHoldsNoNumberIsARunTimeError) {
    GeneratorPlan plan;
    EXPECT_EQ(ErrorOf([&] { CheckBuildNew(In("1/", "0", "255"), kDecimal8, plan); }), rt::ErrTypeMismatch);
    EXPECT_EQ(ErrorOf([&] { CheckInsertRange(In("2", "0/", "255"), kDecimal8, 0, plan); }), rt::ErrTypeMismatch);
}

} // namespace
} // namespace params
