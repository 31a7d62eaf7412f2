// Waits nest: the window is disabled by the first and enabled by the last.
#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "model/Wait.h"

namespace model::testing {
namespace {

using WaitTest = ModelTest;
using Calls = std::vector<std::string>;

TEST_F(WaitTest, OnlyTheOutermostWaitTouchesTheWindow) {
    BeginWait();
    {
        // Raises the depth to 2 and lowers it to 1 at the closing brace, without a call to the
        // window either way.
        WaitScope inner;
        EXPECT_EQ(WaitDepth(), 2);
    }
    EXPECT_EQ(form.calls, (Calls{"BeginWait"})) << "an inner wait ending leaves the window waiting";
    EndWait();
    EXPECT_EQ(form.calls, (Calls{"BeginWait", "EndWait"}));
    EXPECT_EQ(WaitDepth(), 0);
}

TEST_F(WaitTest, AFailureInsideNestedScopesEndsEveryWait) {
    EXPECT_EQ(ErrorOf([] {
                  WaitScope outer;
                  WaitScope inner;
                  // Unwinding destroys inner, then outer, so both waits end although no EndWait is
                  // written here.
                  rt::Raise(rt::ErrOverflow);
              }),
              rt::ErrOverflow);
    EXPECT_EQ(form.calls, (Calls{"BeginWait", "EndWait"}));
    EXPECT_EQ(WaitDepth(), 0);
}

TEST_F(WaitTest, AnEndWithoutABeginStillEnablesTheWindow) {
    // The depth must stop at 0 rather than go negative; otherwise the BeginWait below would not
    // count as the outermost and the window would not be told.
    EndWait();
    EXPECT_EQ(form.calls, (Calls{"EndWait"}));
    EXPECT_EQ(WaitDepth(), 0);
    BeginWait();
    EndWait();
    EXPECT_EQ(form.calls, (Calls{"EndWait", "BeginWait", "EndWait"}));
}

TEST_F(WaitTest, ANewWindowStartsWithoutTheWaitsOfAnOldOne) {
    BeginWait();
    BeginWait();
    FakeMainForm other;
    MainFormPort* saved = gMainForm;
    gMainForm = &other;
    EXPECT_EQ(WaitDepth(), 0);
    BeginWait();
    EndWait();
    EXPECT_EQ(other.calls, (Calls{"BeginWait", "EndWait"}));
    // The second fake window is local to the test, so the pointer must be put back before it goes
    // out of scope.
    gMainForm = saved;
    AbandonWait();
    EXPECT_EQ(WaitDepth(), 0);
}

} // namespace
} // namespace model::testing
