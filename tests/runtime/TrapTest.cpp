/*
 * Checks how run-time errors are built, translated and trapped. A RuntimeError joins a number to a
 * description, and ToRuntimeError maps standard exceptions onto such numbers. Trap runs a body,
 * returns true if it completes, and otherwise hands the translated error to the installed report
 * hook and returns false. The hooks are shared state set through SetTrapHooks, so the fixture
 * installs recording ones before each test and clears them afterwards.
 */
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/RuntimeError.h"
#include "runtime/Trap.h"

namespace {

// The last row shows the fallback: a number without a text of its own keeps its number and gets
// the general description.
TEST(RuntimeError, StandardNumbersCarryTheirTexts) {
    struct Case {
        int number;
        const char16_t* text;
    };
    const Case cases[] = {
        {5, u"Invalid procedure call or argument"},
        {6, u"Overflow"},
        {7, u"Out of memory"},
        {9, u"Subscript out of range"},
        {11, u"Division by zero"},
        {13, u"Type mismatch"},
        {52, u"Bad file name or number"},
        {53, u"File not found"},
        {58, u"File already exists"},
        {70, u"Permission denied"},
        {75, u"Path/File access error"},
        {76, u"Path not found"},
        {91, u"Object variable or With block variable not set"},
        {1234, u"Application-defined or object-defined error"},
    };
    for (const auto& c : cases) {
        const rt::RuntimeError e(c.number);
        EXPECT_EQ(e.Number(), c.number);
        EXPECT_EQ(e.Description(), c.text);
        EXPECT_EQ(rt::StandardDescription(c.number), c.text);
    }
    EXPECT_STREQ(rt::RuntimeError(6).what(), "6: Overflow");
}

// An empty description counts as none given, so number 9 falls back to its standard text. what()
// joins number and description as UTF-8, whereas Description() gives UTF-16.
TEST(RuntimeError, OwnDescriptionIsKeptInUtf8) {
    const rt::RuntimeError e(53, u"Datei \u00E4 fehlt");
    EXPECT_EQ(e.Description(), u"Datei \u00E4 fehlt");
    EXPECT_STREQ(e.what(), "53: Datei \xC3\xA4 fehlt");
    EXPECT_EQ(rt::RuntimeError(9, u"").Description(), u"Subscript out of range");
    try {
        rt::Raise(rt::ErrFileExists, u"x");
        // Reached only if Raise returns, which it must not do.
        FAIL();
    } catch (const rt::RuntimeError& raised) {
        EXPECT_EQ(raised.Number(), 58);
        EXPECT_EQ(raised.Description(), u"x");
    }
}

// Out_of_range derives from logic_error and overflow_error from runtime_error, so the specific
// types must be recognised before any general case. What remains becomes error 5 with the what()
// text as its description. A RuntimeError passes through with its number unchanged.
TEST(ToRuntimeError, StandardExceptionsMapToNumbers) {
    EXPECT_EQ(rt::ToRuntimeError(std::bad_alloc()).Number(), rt::ErrOutOfMemory);
    EXPECT_EQ(rt::ToRuntimeError(std::out_of_range("x")).Number(), rt::ErrSubscript);
    EXPECT_EQ(rt::ToRuntimeError(std::overflow_error("x")).Number(), rt::ErrOverflow);
    const rt::RuntimeError other = rt::ToRuntimeError(std::runtime_error("disk on fire"));
    EXPECT_EQ(other.Number(), rt::ErrInvalidCall);
    EXPECT_EQ(other.Description(), u"disk on fire");
    const rt::RuntimeError same = rt::ToRuntimeError(rt::RuntimeError(76));
    EXPECT_EQ(same.Number(), 76);
}

// Holds its own copies, because the context reaches the hook as a view that need not outlive the
// call.
struct Reported {
    std::u16string context;
    int number;
    std::u16string description;
};

// The report hook captures this fixture, so TearDown has to remove it before the fixture and its
// list are destroyed.
class TrapTest : public ::testing::Test {
protected:
    void SetUp() override { Install(false); }
    void TearDown() override { rt::SetTrapHooks({}); }

    // The debug flag is captured by value, since the hook is called long after this function has
    // returned. A second call replaces both hooks but leaves the reports gathered so far.
    void Install(bool debug) {
        rt::TrapHooks hooks;
        hooks.inDebug = [debug] { return debug; };
        hooks.report = [this](std::u16string_view context, const rt::RuntimeError& e) {
            reports.push_back({std::u16string(context), e.Number(), e.Description()});
        };
        rt::SetTrapHooks(std::move(hooks));
    }

    std::vector<Reported> reports;
};

TEST_F(TrapTest, CompletedBodyReportsNothing) {
    int ran = 0;
    EXPECT_TRUE(rt::Trap(u"Quiet", [&] { ++ran; }));
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(reports.empty());
}

// The count stays at 1 because Raise leaves the body by exception, so the second increment is
// never reached.
TEST_F(TrapTest, FailureIsReportedWithItsContextAndStopsTheBody) {
    int stepsDone = 0;
    EXPECT_FALSE(rt::Trap(u"InitHex", [&] {
        ++stepsDone;
        rt::Raise(rt::ErrOverflow);
        ++stepsDone;
    }));
    EXPECT_EQ(stepsDone, 1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].context, u"InitHex");
    EXPECT_EQ(reports[0].number, 6);
    EXPECT_EQ(reports[0].description, u"Overflow");
}

// Calling at(3) on an empty vector throws out_of_range, which is reported as 9. An empty context
// does not suppress the report.
TEST_F(TrapTest, StandardExceptionsAreTranslated) {
    EXPECT_FALSE(rt::Trap(u"", [] { std::vector<int>().at(3); }));
    EXPECT_FALSE(rt::Trap(u"b", [] { throw std::bad_alloc(); }));
    EXPECT_FALSE(rt::Trap(u"c", [] { throw std::logic_error("broken"); }));
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].context, u"");
    EXPECT_EQ(reports[0].number, 9);
    EXPECT_EQ(reports[1].number, 7);
    EXPECT_EQ(reports[2].number, 5);
    EXPECT_EQ(reports[2].description, u"broken");
}

// The inner Trap deals with its failure and returns normally, so the outer body carries on and
// counts as completed. One failure thus gives one report.
TEST_F(TrapTest, NestedTrapsReportAtTheInnermost) {
    bool outerCarriedOn = false;
    EXPECT_TRUE(rt::Trap(u"Outer", [&] {
        rt::Trap(u"Inner", [] { rt::Raise(rt::ErrSubscript); });
        outerCarriedOn = true;
    }));
    EXPECT_TRUE(outerCarriedOn);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].context, u"Inner");
}

// With debugging on, the exception leaves Trap with its original type: out_of_range is not turned
// into a RuntimeError first, and nothing is reported.
TEST_F(TrapTest, DebugSwitchLetsFailuresPass) {
    Install(true);
    EXPECT_THROW(rt::Trap(u"X", [] { rt::Raise(rt::ErrTypeMismatch); }), rt::RuntimeError);
    EXPECT_THROW(rt::Trap(u"X", [] { throw std::out_of_range("x"); }), std::out_of_range);
    EXPECT_TRUE(rt::Trap(u"X", [] {}));
    EXPECT_TRUE(reports.empty());
}

// An int is neither a RuntimeError nor a standard exception, so Trap has no number for it and lets
// it pass even with debugging off.
TEST_F(TrapTest, OtherThrownTypesAreNotCaught) {
    EXPECT_THROW(rt::Trap(u"X", [] { throw 42; }), int);
    EXPECT_TRUE(reports.empty());
}

TEST_F(TrapTest, ReportCallsTheHook) {
    rt::Report(u"Saving To Memory Error", rt::RuntimeError(13));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].context, u"Saving To Memory Error");
    EXPECT_EQ(reports[0].number, 13);
}

// Uses no fixture, as the recording hooks would take the report away from standard error. With
// inDebug unset, Trap must count debugging as off; otherwise the error would leave it and the test
// would fail.
TEST(TrapWithoutHooks, WritesToStandardErrorAndReadsDebugAsOff) {
    rt::SetTrapHooks({});
    EXPECT_FALSE(rt::GetTrapHooks().inDebug);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(rt::Trap(u"Lonely", [] { rt::Raise(rt::ErrPathNotFound); }));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("76: Path not found"), std::string::npos);
    EXPECT_NE(err.find("Lonely"), std::string::npos);
}

} // namespace
