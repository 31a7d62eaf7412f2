/*
 * Exercises the small checks run against the global device table: name lookup, step overlap and
 * the modified mark on the current tree node. The cases plant values straight into gDevices or the
 * fake main form, call the function and read back its result or the node's tag. The step check
 * also depends on a parameter dialog, so a FakePropForm has to be alive while it runs; it supplies
 * the resolution that decides how values are compared. Bad input is expected to reach the caller
 * as a runtime error and not as a message box.
 */
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <memory>
#include <ostream>
#include <vector>

#include "FakePropForm.h"
#include "ModelFixture.h"
#include "model/DeviceChecks.h"

namespace model::testing {
namespace {

using DeviceChecksTest = ModelTest;

TEST_F(DeviceChecksTest, IsDeviceNameUsedIgnoresBlanksAndCase) {
    // The argument is the upper bound, so this makes three records, 0 to 2.
    ResizeDeviceList(2);
    gDevices[0].Name = u"spot";
    gDevices[1].Name = u"  Wash ";
    gDevices[2].Name = u"Beam\t";
    struct Case {
        const char16_t* name;
        bool used;
    };
    // Blanks are trimmed on both sides of the comparison, so " SPOT" finds "spot" and "wash" finds
    // "  Wash ". A tab is not a blank: the stored "Beam\t" matches with its tab and not as "Beam".
    // Blanks inside a name count too, so "s pot" is a different name.
    const Case cases[] = {
        {u" SPOT", true}, {u"SPOT ", true}, {u"spot", true},   {u"wash", true}, {u"WASH  ", true},
        {u"spo", false},  {u"Beam", false}, {u"Beam\t", true}, {u"", false},    {u"s pot", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsDeviceNameUsed(c.name), c.used) << rt::ToUtf8(c.name);

    // Record 0 still holds "spot" here, so the false result comes from gNoDevices alone. Erasing
    // the table next shows that the answer is given before gDevices is indexed.
    gNoDevices = -1;
    EXPECT_FALSE(IsDeviceNameUsed(u"spot")) << "no device loaded yet";
    gDevices.Erase();
    EXPECT_FALSE(IsDeviceNameUsed(u"spot")) << "it does not even look";
}

// The expected value is the index of the first step that runs into the one after it, or -1 when
// there is none.
struct StepsCase {
    const char* what;
    int resolutionIndex;
    std::vector<std::array<int, 4>> steps; // MinLow, MinHigh, MaxLow, MaxHigh
    int count;                             // Steps.Count
    int expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the label in place of the struct's
// raw bytes.
void PrintTo(const StepsCase& c, std::ostream* os) { *os << c.what; }

class CheckStepsOrderTest : public ModelTest, public ::testing::WithParamInterface<StepsCase> {};

TEST_P(CheckStepsOrderTest, FindsTheFirstStepItsSuccessorOverlaps) {
    const StepsCase& c = GetParam();
    FakePropForm dialog;
    dialog.resolutionIndex = c.resolutionIndex;
    ResizeDeviceList(1);
    DeviceParam& p = gDevices[1].Params[5];
    // Count is set apart from the list size so that cases can make them disagree; "no steps" has
    // two overlapping items and still yields -1.
    p.Steps.Count = c.count;
    p.Steps.Items.ReDim(0, static_cast<int32_t>(c.steps.size()) - 1);
    for (std::size_t k = 0; k < c.steps.size(); ++k) {
        ParamStep& s = p.Steps.Items[static_cast<int64_t>(k)];
        s.MinLow = static_cast<uint8_t>(c.steps[k][0]);
        s.MinHigh = static_cast<uint8_t>(c.steps[k][1]);
        s.MaxLow = static_cast<uint8_t>(c.steps[k][2]);
        s.MaxHigh = static_cast<uint8_t>(c.steps[k][3]);
    }
    EXPECT_EQ(CheckStepsOrder(1, 5), c.expected);
}

// An end equal to the next start is already an overlap: 0 to 10 followed by 10 to 20 gives 0. In
// "third overlaps" step 0 ends at 9 below 10, but step 1 ends at 19 above 15, so the result is 1.
// In "16-bit apart" the first step ends at 255 and the second starts at 0 + 256 * 1 = 256.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckStepsOrderTest,
    ::testing::Values(StepsCase{"apart", 0, {{0, 0, 10, 0}, {11, 0, 20, 0}}, 2, -1},
                      StepsCase{"touching", 0, {{0, 0, 10, 0}, {10, 0, 20, 0}}, 2, 0},
                      StepsCase{"one step", 0, {{5, 0, 1, 0}}, 1, -1},
                      StepsCase{"no steps", 0, {{5, 0, 1, 0}, {0, 0, 0, 0}}, 0, -1},
                      StepsCase{"third overlaps", 0, {{0, 0, 9, 0}, {10, 0, 19, 0}, {15, 0, 30, 0}}, 3, 1},
                      StepsCase{"count ignores extra items", 0, {{0, 0, 10, 0}, {11, 0, 20, 0}, {0, 0, 0, 0}}, 2, -1},
                      // 8-bit compares low bytes only: 200 above 0; 16-bit: 200 below 256.
                      StepsCase{"8-bit low bytes", 0, {{0, 0, 0, 1}, {200, 0, 255, 1}}, 2, -1},
                      StepsCase{"16-bit whole values", 1, {{0, 0, 0, 1}, {200, 0, 255, 1}}, 2, 0},
                      StepsCase{"16-bit apart", 1, {{0, 0, 255, 0}, {0, 1, 255, 255}}, 2, -1}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in such names, so "8-bit low
        // bytes" becomes "8_bit_low_bytes".
        std::string n = info.param.what;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(DeviceChecksTest, CheckStepsOrderLeavesBadInputToTheCaller) {
    // Held by pointer so that the dialog can be destroyed halfway through the test.
    auto dialog = std::make_unique<FakePropForm>();
    gDevices[0].Params[0].Steps.Count = 3; // one item only
    struct Case {
        const char* what;
        int dev;
        int slot;
        int error;
    };
    const Case cases[] = {
        {"count above the items", 0, 0, rt::ErrSubscript},
        {"device index", 1, 0, rt::ErrSubscript},
        {"negative device", -1, 0, rt::ErrSubscript},
        {"slot 128", 0, 128, rt::ErrSubscript},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf([&] { CheckStepsOrder(static_cast<int16_t>(c.dev), static_cast<int16_t>(c.slot)); }), c.error)
            << c.what;
    // From here on no dialog exists, and the same function fails with a different error.
    dialog.reset();
    EXPECT_EQ(ErrorOf([] { CheckStepsOrder(0, 1); }), rt::ErrObjectNotSet) << "no parameter dialog open";
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DeviceChecksTest, MarkDeviceModifiedKeepsNewAndMarksTheRest) {
    struct Case {
        const char16_t* before;
        const char16_t* after;
    };
    // The comparison with "New" is case-sensitive: "new" is treated like other text and becomes
    // "1".
    const Case cases[] = {{u"New", u"New"}, {u"", u"1"}, {u"0", u"1"}, {u"1", u"1"}, {u"new", u"1"}};
    for (const Case& c : cases) {
        form.nodeTag = c.before;
        MarkDeviceModified();
        EXPECT_EQ(form.nodeTag, c.after) << rt::ToUtf8(c.before);
    }
    form.hasNode = false;
    EXPECT_EQ(ErrorOf([] { MarkDeviceModified(3); }), rt::ErrObjectNotSet);
    gMainForm = nullptr;
    // The error is kept in a variable so that the main form is back in place before the
    // expectation runs.
    const int noWindow = ErrorOf([] { MarkDeviceModified(); });
    gMainForm = &form;
    EXPECT_EQ(noWindow, rt::ErrObjectNotSet);
}

TEST_F(DeviceChecksTest, EmptyStringFuncDoesNothing) {
    for (const char16_t* t : {u"before Prepare", u"mid Prepare", u"after Prepare", u""})
        EXPECT_EQ(EmptyStringFunc(t), 0);
}

} // namespace
} // namespace model::testing
