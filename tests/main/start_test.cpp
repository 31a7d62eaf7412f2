// The editor class: Start's arguments and order, and the window's position.
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "MainFormFixture.h"
#include "component/cAxQuorbel.h"
#include "qtkit/Twips.h"

namespace {

// Gives null when no window is held or when it is not a MainForm, so callers have to test the
// result.
MainForm* Window() { return dynamic_cast<MainForm*>(gMainForm); }

class StartFixture : public MainFormFixture {
protected:
    // Runs inside Start's modal loop, then closes the window from there.
    void WhileRunning(std::function<void(MainForm&)> look) {
        // Has to be armed before Start, which blocks. An interval of 0 fires as soon as an event
        // loop runs, so ranInLoop_ tells whether Start got as far as its loop.
        closer_.setSingleShot(true);
        closer_.setInterval(0);
        // The callback is copied because WhileRunning returns long before the timer fires. The
        // tests' own callbacks capture locals by reference, which holds because Start returns
        // within the same test.
        QObject::connect(&closer_, &QTimer::timeout, [this, look] {
            MainForm* f = Window();
            ASSERT_NE(f, nullptr);
            ranInLoop_ = true;
            look(*f);
            // Closing the window ends the modal loop; without it Start would not return.
            f->close();
        });
        closer_.start();
    }
    QTimer closer_;
    bool ranInLoop_ = false;
    cAxQuorbel editor_;
};

// One call of Start together with the device ID and the read-only flag that must be in force while
// the window runs.
struct StartCase {
    const char* title;
    std::function<std::int32_t(cAxQuorbel&)> call;
    std::int32_t startId;
    bool readOnly;
};

// Cases print by their title, not as raw bytes.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.title; }

class StartArguments : public StartFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartArguments, StoreIdAndReadOnlyBeforeTheLoadStep) {
    const StartCase c = GetParam();
    Install();
    gLibraryReadOnly = true; // the initialisation resets it
    std::int32_t seenId = -1;
    // Begins as the opposite of what is expected, like the -1 above, so a callback that never ran
    // fails the test.
    bool seenReadOnly = !c.readOnly;
    bool saveAsEnabled = false;
    WhileRunning([&](MainForm& f) {
        seenId = gStartDeviceId;
        seenReadOnly = gLibraryReadOnly;
        saveAsEnabled = f.SaveAsButton->isEnabled();
        EXPECT_TRUE(f.isVisible());
    });
    EXPECT_EQ(c.call(editor_), 0);
    EXPECT_TRUE(ranInLoop_);
    EXPECT_EQ(seenId, c.startId);
    EXPECT_EQ(seenReadOnly, c.readOnly);
    // Read-only from the first moment: the load step saw the flag.
    EXPECT_EQ(saveAsEnabled, !c.readOnly);
    EXPECT_EQ(gMainForm, nullptr);
}

// The ID counts only with SM_SHOW_DEVICE: NormalReadOnly passes 9 and expects 0. A new device
// drops the read-only flag as well. The titles become part of the test names, so they have to be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Calls, StartArguments,
    ::testing::Values(StartCase{"NormalAlone", [](cAxQuorbel& e) { return e.Start(SM_NORMAL); }, 0, false},
                      StartCase{"NormalReadOnly", [](cAxQuorbel& e) { return e.Start(SM_NORMAL, 9, true); }, 0, true},
                      StartCase{"ShowDevice", [](cAxQuorbel& e) { return e.Start(SM_SHOW_DEVICE, 5); }, 5, false},
                      StartCase{"ShowDeviceReadOnly", [](cAxQuorbel& e) { return e.Start(SM_SHOW_DEVICE, 7, true); }, 7,
                                true},
                      StartCase{"NewDeviceIgnoresIdAndReadOnly",
                                [](cAxQuorbel& e) { return e.Start(SM_NEW_DEVICE, 5, true); }, 0, false}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.title); });

using Start = StartFixture;

TEST_F(Start, ModeIsStoredBeforeTheWindowIsCreated) {
    Install();
    bool talvekTab = true;
    // The tabs are looked at while the window runs, as they show which mode was set when it was
    // built. The variable starts as true, so the false below has to come from here.
    WhileRunning([&](MainForm& f) { talvekTab = TabKeys(f.TabStripTalvekOrvalis).contains("Talvek"); });
    EXPECT_EQ(editor_.Start(SM_NEW_DEVICE), 0);
    EXPECT_EQ(gLoadMode, SM_NEW_DEVICE);
    EXPECT_FALSE(talvekTab);
}

TEST_F(Start, LoadStepThatClosesTheWindowReturnsWithoutALoop) {
    // Install is left out, so the settings are missing; the load step reports that and closes the
    // window once the box is answered.
    prompter_.AnswerMsg(qtkit::vbOK);
    WhileRunning([](MainForm&) {});
    EXPECT_EQ(editor_.Start(SM_NORMAL), 0);
    EXPECT_FALSE(ranInLoop_);
    EXPECT_EQ(prompter_.MessageTexts(), std::vector<QString>{kMissingSettings});
    EXPECT_EQ(gMainForm, nullptr);
}

TEST_F(Start, ModelessStartClosesAtOnce) {
    Install();
    // The last argument turns the modal loop off, so no WhileRunning is needed to close the
    // window.
    EXPECT_EQ(editor_.Start(SM_NORMAL, 0, false, false), 0);
    EXPECT_EQ(gMainForm, nullptr);
    EXPECT_EQ(Setting("Setting", "WorkInTalvek"), "True");
}

// Answers a message box and, while it is shown, asks for the window's position.
class PositionProbe : public qtkit::ScriptedPrompter {
public:
    explicit PositionProbe(cAxQuorbel& editor) : editor_(editor) {}
    int MsgBox(const QString& text, int style, const QString& title) override {
        float left = 1.5f, top = 2.5f;
        // Asked before the answer is passed on, so the load step is still waiting in its message
        // box at that moment.
        answered = editor_.GetMainFormPosition(left, top);
        unchanged = left == 1.5f && top == 2.5f;
        return ScriptedPrompter::MsgBox(text, style, title);
    }
    // Both results start as the opposite of what the test expects, so a box that never appears
    // cannot pass unnoticed.
    bool answered = true;
    bool unchanged = false;

private:
    cAxQuorbel& editor_;
};

TEST_F(Start, PositionBeforeDuringAndAfter) {
    Install();
    float left = 1.5f, top = 2.5f;
    EXPECT_FALSE(editor_.GetMainFormPosition(left, top));
    EXPECT_EQ(left, 1.5f);
    EXPECT_EQ(top, 2.5f);

    QPoint edge;
    bool running = false;
    float runLeft = 0, runTop = 0;
    WhileRunning([&](MainForm& f) {
        f.move(120, 45);
        // Read after the move and before the query, so both describe the same position. It is the
        // outer corner, frame included, in pixels, while the query answers in twips.
        edge = f.OuterTopLeft();
        running = editor_.GetMainFormPosition(runLeft, runTop);
    });
    editor_.Start(SM_NORMAL);
    EXPECT_TRUE(running);
    EXPECT_EQ(runLeft, static_cast<float>(qtkit::PixelsToTwips(edge.x())));
    EXPECT_EQ(runTop, static_cast<float>(qtkit::PixelsToTwips(edge.y())));

    // Once the window is gone the call fails again and leaves both arguments alone, just as before
    // the start.
    EXPECT_FALSE(editor_.GetMainFormPosition(left, top));
    EXPECT_EQ(left, 1.5f);
    EXPECT_EQ(top, 2.5f);
}

TEST_F(Start, PositionWhileTheLoadStepRuns) {
    Install();
    // An illegal value makes the load step show a message box, which gives the probe its chance to
    // ask before the loop runs.
    SetSetting("Setting", "WorkInTalvek", "neither"); // the load step reports it
    PositionProbe probe(editor_);
    probe.SetDefaultMsgAnswer(std::nullopt);
    probe.AnswerMsg(qtkit::vbOK);
    // The empty callback is still needed, because the helper closes the window after it and so
    // lets Start return.
    WhileRunning([](MainForm&) {});
    editor_.Start(SM_NORMAL);
    EXPECT_EQ(probe.MessageTexts(), std::vector<QString>{"Illegal value in fields!"});
    EXPECT_FALSE(probe.answered);
    EXPECT_TRUE(probe.unchanged);
}

TEST_F(Start, ClassTerminateUnloadsAWindowStillHeld) {
    Install();
    gLoadMode = SM_NORMAL;
    auto* f = new MainForm();
    gMainForm = f;
    f->ShowForm(false);
    {
        cAxQuorbel other;
        // This editor never started a window, so the one it unloads can only be the one held in
        // gMainForm.
        other.Class_Terminate();
    }
    EXPECT_FALSE(f->IsFormLoaded());
    // The window is unloaded but not destroyed: the pointer stays valid, the test still owns the
    // object, and only the delete clears gMainForm.
    EXPECT_EQ(gMainForm, f);
    EXPECT_EQ(Setting("Setting", "WorkInTalvek"), "True");
    delete f;
    EXPECT_EQ(gMainForm, nullptr);
}

} // namespace
