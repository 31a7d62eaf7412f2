/*
 * Follows a runtime error from the place it is raised to the log file and the message box, and
 * checks the status bar callback used while devices load. A trapped failure passes its context
 * text to the reporter, which writes the log, shows one box and clears the shared gErrorContext,
 * so a later failure cannot inherit an old context. The folder tests move the log between the
 * configured folder, a fallback and no usable place at all. The progress tests show that the
 * callback turns its own failures into messages and does not let them escape.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ModelFixture.h"
#include "model/ErrorReporter.h"
#include "model/LoadProgress.h"
#include "runtime/Trap.h"

namespace model::testing {
namespace {

// Binary mode keeps the bytes as written, which matters for the non-ASCII log line. A file that
// cannot be opened yields an empty string, so a missing log shows up as a failed comparison.
std::string ReadBytes(const std::u16string& path) {
    std::ifstream in(rt::ToUtf8(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ErrorReporterTest : public ModelTest {
protected:
    std::string Log() const { return ReadBytes(logDir + u"/ErrorLog.txt"); }
};

TEST_F(ErrorReporterTest, LogsOneLineAndShowsTheFailure) {
    struct Case {
        int number;
        const char16_t* description;
        const char16_t* context;
        std::string log;
        const char16_t* box;
        const char16_t* title;
    };
    // Error 13 in the context "Error Adding Device" gets its own box text and title, while its log
    // line keeps the usual form. The last case shows the log's encoding: é and € become the single
    // bytes E9 and 80, as in Windows code page 1252, and the Cyrillic letter, which has no place
    // there, becomes a question mark. The box keeps the full text.
    const Case cases[] = {
        {9, u"Subscript out of range", u"InitHex", "Error Number: 9Description: Subscript out of rangeExtra: InitHex\n",
         u"Error Number: 9 Subscript out of range\r\nExtra Info :InitHex\r\nCheck ErrorLog.txt", u"Quorbel Error"},
        {6, u"Overflow", u"", "Error Number: 6Description: OverflowExtra: \n",
         u"Error Number: 6 Overflow\r\nExtra Info :\r\nCheck ErrorLog.txt", u"Quorbel Error"},
        {13, u"Type mismatch", u"Error Adding Device",
         "Error Number: 13Description: Type mismatchExtra: Error Adding Device\n", u"Illegal value in fields!",
         u"Quorbel"},
        {76, u"Path not found", u"Caf\u00e9 \u20ac \u0416",
         "Error Number: 76Description: Path not foundExtra: Caf\xe9 \x80 ?\n",
         u"Error Number: 76 Path not found\r\nExtra Info :Caf\u00e9 \u20ac \u0416\r\nCheck ErrorLog.txt",
         u"Quorbel Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        prompter.Clear();
        gErrorContext = c.context;
        ReportError(rt::RuntimeError(c.number, c.description));
        // The log is compared whole, and the loop does not delete it between cases, so a report
        // must replace the previous line and not append to it.
        EXPECT_EQ(Log(), c.log);
        ASSERT_EQ(prompter.Shown().size(), 1u);
        const auto& shown = prompter.Shown()[0];
        EXPECT_EQ(shown.text.toStdU16String(), c.box);
        EXPECT_EQ(shown.title.toStdU16String(), c.title);
        EXPECT_EQ(shown.buttons(), qtkit::vbOKOnly);
        EXPECT_TRUE(gErrorContext.empty());
    }
}

TEST_F(ErrorReporterTest, TrappedFailuresReportTheirContextOnce) {
    // Trap returns false when the body failed, and the error goes no further.
    EXPECT_FALSE(rt::Trap(u"First", [] { rt::Raise(rt::ErrOverflow); }));
    EXPECT_FALSE(rt::Trap(u"Second", [] { rt::Raise(rt::ErrDivisionByZero); }));
    EXPECT_EQ(Log(), "Error Number: 11Description: Division by zeroExtra: Second\n");
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_NE(Messages()[0].find(u"Extra Info :First\r\n"), std::u16string::npos);
    EXPECT_TRUE(gErrorContext.empty());

    // The same handler again starts from an empty context.
    rt::Report(u"", rt::RuntimeError(rt::ErrSubscript));
    EXPECT_EQ(Log(), "Error Number: 9Description: Subscript out of rangeExtra: \n");
}

// With the debug switch on, Trap lets the error through to its caller, so nothing is reported.
// Without a main window there is no switch to read, and errors are trapped as usual.
TEST_F(ErrorReporterTest, DebugSwitchLeavesHandlersUnarmed) {
    form.inDebug = true;
    EXPECT_EQ(ErrorOf([] { rt::Trap(u"X", [] { rt::Raise(rt::ErrOverflow); }); }), rt::ErrOverflow);
    EXPECT_TRUE(Messages().empty());

    gMainForm = nullptr; // no window: armed
    EXPECT_FALSE(rt::Trap(u"X", [] { rt::Raise(rt::ErrOverflow); }));
    gMainForm = &form;
    EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(ErrorReporterTest, UnwritableLibraryFolderFallsBackToTheUserDataFolder) {
    // The folder does not exist and is not created for the log; the report goes to the user data
    // folder, and ErrorLogPath names the place that was really used.
    SetErrorLogFolder(TempPath(u"missing/folder"));
    const std::u16string expected = TempPath(u"data/Quorbel/ErrorLog.txt");
    ReportError(rt::RuntimeError(rt::ErrPermissionDenied));
    EXPECT_EQ(ReadBytes(expected), "Error Number: 70Description: Permission deniedExtra: \n");
    EXPECT_EQ(ErrorLogPath(), expected);
    EXPECT_EQ(Messages().size(), 1u);

    SetErrorLogFolder(logDir);
    EXPECT_EQ(ErrorLogPath(), logDir + u"/ErrorLog.txt");
    // Finding out whether the folder is writable must not leave an empty log there.
    EXPECT_FALSE(QFile::exists(QString::fromStdU16String(logDir + u"/ErrorLog.txt")))
        << "asking for the path leaves no file behind";
}

TEST_F(ErrorReporterTest, LogLivesBesideTheLibraryCode) {
    SetErrorLogFolder(u"");
    // The path of the running program is read from Linux's /proc, so this test runs only where
    // that link exists.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(ErrorLogPath(), rt::FromUtf8((exe.parent_path() / "ErrorLog.txt").string()));
}

TEST_F(ErrorReporterTest, WithoutAnyWritableFolderTheMessageIsStillShown) {
    SetErrorLogFolder(TempPath(u"missing"));
    // The data folder is pointed at a name that the next line creates as an ordinary file. No
    // directory can be made beneath a file, so the fallback fails as well.
    qputenv("XDG_DATA_HOME", rt::ToUtf8(TempPath(u"file-not-folder")).c_str());
    { std::ofstream(rt::ToUtf8(TempPath(u"file-not-folder"))) << "x"; }
    ReportError(rt::RuntimeError(rt::ErrFileNotFound));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].rfind(u"Error Number: 53 ", 0), 0u);
}

using LoadProgressTest = ModelTest;

TEST_F(LoadProgressTest, ShowsRecordAndTotalInTheStatusBar) {
    ResizeDeviceList(39);
    struct Case {
        int index;
        int failed;
        const char16_t* panel2;
    };
    // The panel shows index + 1 and upper bound + 1, so index 0 of 39 reads 1/40. The index is not
    // clamped to the table, hence 101/40. A nonzero failure value of either sign replaces the
    // numbers with "Error".
    const Case cases[] = {
        {0, 0, u"(1/40)"}, {39, 0, u"(40/40)"}, {7, 1, u"Error"}, {7, -1, u"Error"}, {100, 0, u"(101/40)"},
    };
    for (const Case& c : cases) {
        form.statusTexts.clear();
        StatusChange(c.index, static_cast<std::int16_t>(c.failed));
        ASSERT_EQ(form.statusTexts.size(), 2u);
        EXPECT_EQ(form.statusTexts[0], (std::pair<int, std::u16string>{3, u"Preparing Devices... "}));
        EXPECT_EQ(form.statusTexts[1], (std::pair<int, std::u16string>{2, c.panel2}));
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(LoadProgressTest, FailuresAreReportedAndNeverEscape) {
    struct Case {
        const char* what;
        void (*arrange)(FakeMainForm&);
        int number;
    };
    // The last case differs from Trap's behaviour above: even with the debug switch on,
    // StatusChange still reports the failure and returns.
    const Case cases[] = {
        {"unsized table", [](FakeMainForm&) { gDevices.Erase(); }, rt::ErrSubscript},
        {"no window", [](FakeMainForm&) { gMainForm = nullptr; }, rt::ErrObjectNotSet},
        {"index overflows", [](FakeMainForm&) {}, rt::ErrOverflow},
        {"debug switch on",
         [](FakeMainForm& f) {
             f.inDebug = true;
             gDevices.Erase();
         },
         rt::ErrSubscript},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes what the previous case did to the table, since two of the cases erase it.
        ResetDeviceList();
        prompter.Clear();
        form.inDebug = false;
        c.arrange(form);
        // INT32_MAX makes index + 1 overflow, which is the failure the third case asks for; the
        // others pass a harmless 0.
        StatusChange(c.number == rt::ErrOverflow ? INT32_MAX : 0, 0);
        gMainForm = &form;
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].rfind(u"Error Number: " + rt::FromUtf8(std::to_string(c.number)) + u" ", 0), 0u);
        EXPECT_NE(Messages()[0].find(u"Extra Info :StatusChange\r\n"), std::u16string::npos);
    }
}

TEST_F(LoadProgressTest, CallbackHasTheLibrarysSignature) {
    // The assignment compiles only if the parameters and return type match the callback type.
    StatusChangeFunc f = &StatusChange;
    f(0, 0);
    EXPECT_EQ(form.PanelText(2), u"(1/1)");
}

} // namespace
} // namespace model::testing
