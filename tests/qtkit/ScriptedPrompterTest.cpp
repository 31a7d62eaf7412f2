/*
 * Checks the prompter that stands in for real dialogs by answering from a script. A
 * ScriptedPrompter makes itself the current prompter when built, so MsgBox and Prompts() reach it
 * with no further set-up, and it gives the place back when destroyed. Each prompt shown is
 * recorded, and takes a scripted answer or, for messages, a default one. A prompt that the script
 * cannot answer is a failure: it throws, or, when the shared failure hook is set, reports there
 * and acts as cancelled. The parameterised tests run the same failure cases through both ways.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "qtkit/ScriptedPrompter.h"

using namespace qtkit;

TEST(qtkitScriptedPrompter, AnswersInOrderAndRecordsWhatWasShown) {
    ScriptedPrompter script;
    script.AnswerMsg(vbNo);
    script.AnswerInput(QStringLiteral("Spot 1"));
    // nullopt scripts a cancelled input box; for the file dialogs below an empty path does the
    // same.
    script.AnswerInput(std::nullopt);
    script.AnswerFile(QStringLiteral("/lib/a.kfx"));
    script.AnswerFile(QString());
    script.AnswerFolder(QStringLiteral("/lib"));

    // The scripted answer wins over the style's default button, and it must be one that the button
    // set offers.
    EXPECT_EQ(MsgBox(QStringLiteral("Save Device X ?"), vbYesNoCancel + vbQuestion + vbDefaultButton2,
                     QStringLiteral("Exit Quorbel")),
              vbNo);
    EXPECT_EQ(Prompts().InputBox(QStringLiteral("Name?"), QStringLiteral("New Device"), QStringLiteral("d")),
              QStringLiteral("Spot 1"));
    EXPECT_EQ(Prompts().InputBox(QStringLiteral("Again?")), std::nullopt);
    const FileDialogRequest import{QStringLiteral("Import"), QStringLiteral("Dev (*.kfx)|*.kfx"),
                                   QStringLiteral("/start"), QStringLiteral("a.kfx"), QStringLiteral("kfx")};
    EXPECT_EQ(Prompts().OpenFile(import), QStringLiteral("/lib/a.kfx"));
    EXPECT_EQ(Prompts().SaveFile(FileDialogRequest{}), QString());
    EXPECT_EQ(Prompts().BrowseFolder(QStringLiteral("/old"), QStringLiteral("/home")), QStringLiteral("/lib"));
    // Every scripted answer has been used up, so nothing is left to answer a later prompt by
    // surprise.
    EXPECT_EQ(script.PendingAnswers(), 0u);
    EXPECT_TRUE(script.Failures().empty());

    // Records stand in the order of the calls, so index 3 is the OpenFile call, the fourth prompt.
    const auto& shown = script.Shown();
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[0].kind, ShownPrompt::Message);
    EXPECT_EQ(shown[0].title, QStringLiteral("Exit Quorbel"));
    // buttons() and icon() each pick their own part out of the summed style, so the default-button
    // part appears in neither.
    EXPECT_EQ(shown[0].buttons(), vbYesNoCancel);
    EXPECT_EQ(shown[0].icon(), vbQuestion);
    EXPECT_EQ(shown[1].kind, ShownPrompt::Input);
    EXPECT_EQ(shown[1].text, QStringLiteral("Name?"));
    EXPECT_EQ(shown[1].initialText, QStringLiteral("d"));
    EXPECT_EQ(shown[2].title, DefaultTitle());
    EXPECT_EQ(shown[3].kind, ShownPrompt::OpenFile);
    // For a file dialog the text field holds the filter; for a folder dialog it holds the first
    // argument.
    EXPECT_EQ(shown[3].text, QStringLiteral("Dev (*.kfx)|*.kfx"));
    EXPECT_EQ(shown[3].startDir, QStringLiteral("/start"));
    EXPECT_EQ(shown[3].initialText, QStringLiteral("a.kfx"));
    EXPECT_EQ(shown[4].kind, ShownPrompt::SaveFile);
    EXPECT_EQ(shown[4].title, DefaultTitle());
    EXPECT_EQ(shown[5].kind, ShownPrompt::Folder);
    EXPECT_EQ(shown[5].text, QStringLiteral("/old"));
    EXPECT_EQ(shown[5].startDir, QStringLiteral("/home"));
}

TEST(qtkitScriptedPrompter, UnansweredMessagesTakeTheDefaultAnswer) {
    ScriptedPrompter script;
    // A fresh script already has vbOK as its default answer, so a plain message needs no
    // scripting.
    EXPECT_EQ(MsgBox(QStringLiteral("first")), vbOK);
    script.SetDefaultMsgAnswer(vbNo);
    EXPECT_EQ(MsgBox(QStringLiteral("second"), vbYesNo), vbNo);
    EXPECT_EQ(script.MessageTexts(), (std::vector<QString>{QStringLiteral("first"), QStringLiteral("second")}));
    EXPECT_EQ(script.Shown()[0].title, DefaultTitle());

    script.AnswerMsg(vbYes);
    // Clear() forgets the prompts shown but keeps the answers not yet used: the vbYes is still
    // pending.
    script.Clear();
    EXPECT_TRUE(script.Shown().empty());
    EXPECT_EQ(script.PendingAnswers(), 1u);
}

TEST(qtkitScriptedPrompter, InstallsItselfAndRestoresThePreviousPrompter) {
    // Remembered by address, to show that the very same object is current again at the end.
    Prompter* const standard = &Prompts();
    {
        ScriptedPrompter outer;
        EXPECT_EQ(&Prompts(), &outer);
        {
            ScriptedPrompter inner;
            EXPECT_EQ(&Prompts(), &inner);
        }
        // Ending the inner script brings back the outer one, not the standard prompter, so scripts
        // can be nested.
        EXPECT_EQ(&Prompts(), &outer);
    }
    EXPECT_EQ(&Prompts(), standard);
}

// Each case scripts some answers, shows one prompt that the script cannot
// answer, and says what the prompt returns when the failure does not throw.
struct FailureCase {
    // Also becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    // Prepares a script that has just been built.
    std::function<void(ScriptedPrompter&)> script;
    // Takes no script, as it reaches the installed one through MsgBox or Prompts().
    std::function<QString()> show; // the prompt's answer, as text
    QString cancelled;
    // Answers left after the failure: 1 when the scripted answer is of another kind and stays
    // unused, 0 when there was none or it was used up.
    std::size_t pendingAfter;
};

// googletest finds this by argument lookup and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class qtkitScriptedPrompterFailure : public ::testing::TestWithParam<FailureCase> {
protected:
    // The hook is static and outlives each script. One test's hook refers to a local vector, so
    // leaving it set would let a later failure write to a destroyed object and would stop the
    // throwing tests from throwing.
    void TearDown() override { ScriptedPrompter::SetFailureHook({}); }
};

TEST_P(qtkitScriptedPrompterFailure, ThrowsByDefault) {
    ScriptedPrompter script;
    GetParam().script(script);
    EXPECT_THROW(GetParam().show(), std::logic_error);
    // The failure and the prompt are both recorded although the call ended in an exception.
    EXPECT_EQ(script.Failures().size(), 1u);
    EXPECT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(script.PendingAnswers(), GetParam().pendingAfter);
}

TEST_P(qtkitScriptedPrompterFailure, ReportsThroughTheHookAndAnswersCancel) {
    std::vector<std::string> reported;
    ScriptedPrompter::SetFailureHook([&](const std::string& m) { reported.push_back(m); });
    ScriptedPrompter script;
    GetParam().script(script);
    // With a hook set the call returns normally, giving the value that cancelling would.
    EXPECT_EQ(GetParam().show(), GetParam().cancelled);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("Scripted prompter"), std::string::npos) << reported[0];
    EXPECT_EQ(script.Failures(), reported);
}

// The marker keeps a cancelled input apart from an empty text.
static QString AsText(std::optional<QString> v) { return v.value_or(QStringLiteral("<none>")); }

// In the last case vbYes is scripted for a box with only OK. The answer is taken from the script,
// so none is pending, but it is rejected and the prompt ends as vbCancel. The closing lambda names
// each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, qtkitScriptedPrompterFailure,
    ::testing::Values(
        FailureCase{"MessageWithNoDefault", [](ScriptedPrompter& s) { s.SetDefaultMsgAnswer(std::nullopt); },
                    [] { return QString::number(MsgBox(QStringLiteral("m"))); }, QString::number(vbCancel), 0},
        FailureCase{"InputWithNoAnswer", [](ScriptedPrompter&) {},
                    [] { return AsText(Prompts().InputBox(QStringLiteral("p"))); }, QStringLiteral("<none>"), 0},
        FailureCase{"InputWhileAMessageIsScripted", [](ScriptedPrompter& s) { s.AnswerMsg(vbOK); },
                    [] { return AsText(Prompts().InputBox(QStringLiteral("p"))); }, QStringLiteral("<none>"), 1},
        FailureCase{"MessageWhileAnInputIsScripted", [](ScriptedPrompter& s) { s.AnswerInput(QStringLiteral("x")); },
                    [] { return QString::number(MsgBox(QStringLiteral("m"))); }, QString::number(vbCancel), 1},
        FailureCase{"FolderWhileAFileIsScripted", [](ScriptedPrompter& s) { s.AnswerFile(QStringLiteral("/f")); },
                    [] { return Prompts().BrowseFolder(QStringLiteral("t")); }, QString(), 1},
        FailureCase{"FileWithNoAnswer", [](ScriptedPrompter&) {}, [] { return Prompts().OpenFile({}); }, QString(), 0},
        FailureCase{"AnswerTheButtonsCannotGive", [](ScriptedPrompter& s) { s.AnswerMsg(vbYes); },
                    [] { return QString::number(MsgBox(QStringLiteral("m"), vbOKOnly)); }, QString::number(vbCancel),
                    0}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });
