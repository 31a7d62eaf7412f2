/*
 * Drives the launcher window against the fake editor, first inside this process and then as a
 * separately started program. In process, RunLauncher shows a FormDummy, which creates the editor
 * and calls Start; while Start runs its loop, the refresh timer keeps asking for the main window's
 * position. The script and hook in fake_editor decide the answers and when Start returns, and the
 * end callback delivers the exit code. A started program has its own copy of that state, so those
 * tests steer it by environment variables and look at the files it leaves.
 */
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

#include "FakeEditor.h"
#include "FormDummy.h"
#include "SingleInstance.h"
#include "qtkit/ScriptedPrompter.h"

namespace {

using fake_editor::Answer;

class LauncherTest : public ::testing::Test {
protected:
    // The environment comes first because Register writes to the registry it names. The prompter
    // is put in place before any launcher runs, so message boxes are recorded and do not wait for
    // a user.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        qputenv("QUORBEL_COMPONENT_REGISTRY", Registry().toUtf8());
        fake_editor::Reset();
        ASSERT_EQ(fake_editor::Register(), 0);
        prompter_.emplace();
    }
    void TearDown() override {
        prompter_.reset();
        qunsetenv("QUORBEL_COMPONENT_REGISTRY");
    }
    QString Registry() const { return dir_.filePath(QStringLiteral("components.ini")); }

    // Shows a launcher window and runs until it ends the program; the exit code.
    std::optional<int> RunLauncher(FormDummy::Options options = {}) {
        // Stays empty if the time limit below ends the loop, so a launcher that hangs is not
        // mistaken for one that ended with some code.
        std::optional<int> code;
        QEventLoop loop;
        // Far below the usual 500 ms, so that tests needing several ticks finish quickly.
        options.refreshIntervalMs = 20;
        options.end = [&](int c) {
            code = c;
            // Start runs its own loop inside this one. Without this call, a failed tick would quit
            // the outer loop, but exec could not return until Start did.
            fake_editor::QuitStart(); // as the application's exit ends every loop
            loop.quit();
        };
        // The form is kept after the call so that tests can look at its position and timer; the
        // next run replaces it.
        form_.emplace(options);
        form_->move(40, 50);
        form_->show();
        form_->activateWindow();
        QTimer::singleShot(10000, &loop, [&] { loop.quit(); });
        loop.exec();
        return code;
    }

    QTemporaryDir dir_;
    std::optional<qtkit::ScriptedPrompter> prompter_;
    std::optional<FormDummy> form_;
};

TEST_F(LauncherTest, WindowIsABareTitleBarOfFixedSize) {
    FormDummy form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Quorbel"));
    // At 15 twips to the pixel, 780 / 15 = 52 and 30 / 15 = 2.
    EXPECT_EQ(form.size(), QSize(52, 2)); // 780 x 30 twips
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_FALSE(form.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(form.TimerRefresh.interval(), 500);
    EXPECT_FALSE(form.TimerRefresh.isActive());
}

TEST_F(LauncherTest, StartsInNormalModeAndFollowsOnlyAShownWindow) {
    // In pixels the two shown positions are 1500 / 15 = 100 by 3000 / 15 = 200, and 200 by 300.
    // The hook runs before its call answers, so each entry in seen is the result of the call
    // before: calls 1 to 3 still see 40, 50 and call 4 sees 100, 200.
    fake_editor::Script({{}, {}, {true, 1500, 3000}, {true, 3000, 4500}});
    std::vector<QPoint> seen; // the launcher's position as each tick begins
    fake_editor::OnPositionCall([&](int call) {
        seen.push_back(form_->pos());
        // Call 4 still returns its answer after this, so the move to 200, 300 appears only in the
        // final position checked below.
        if (call == 4) fake_editor::QuitStart();
    });

    EXPECT_EQ(RunLauncher(), 0);

    ASSERT_EQ(fake_editor::StartCalls().size(), 1u);
    const auto start = fake_editor::StartCalls()[0];
    EXPECT_EQ(start.mode, 1);
    EXPECT_EQ(start.id, 0);
    EXPECT_FALSE(start.readOnly);
    EXPECT_TRUE(start.bModal);
    // Ticks while the editor has no window leave the launcher where it was.
    const std::vector<QPoint> expected{{40, 50}, {40, 50}, {40, 50}, {100, 200}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(form_->pos(), QPoint(200, 300));
    EXPECT_FALSE(form_->TimerRefresh.isActive());
    EXPECT_TRUE(prompter_->Shown().empty());
}

TEST_F(LauncherTest, ActivatingAgainStartsNothingFurther) {
    // Activates the window from inside a tick, while Start is still running. The same is done once
    // more after the launcher has ended, since neither may create a second editor.
    fake_editor::OnPositionCall([&](int call) {
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&*form_, &activate);
        if (call == 3) fake_editor::QuitStart();
    });
    EXPECT_EQ(RunLauncher(), 0);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&*form_, &activate);
    // Gives a start that was merely queued by the activation the chance to run before the counts
    // are checked.
    QApplication::processEvents();
    EXPECT_EQ(fake_editor::Created(), 1);
    EXPECT_EQ(fake_editor::StartCalls().size(), 1u);
}

// A window manager may keep a new window from being activated: the editor
// starts all the same once the launcher's window is shown.
class NoActivation : public QObject {
public:
    // Returning true stops the event before it reaches its window.
    bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::WindowActivate; }
};

TEST_F(LauncherTest, StartsWhenTheWindowIsShownButNeverActivated) {
    NoActivation filter;
    // Installed on the application, the filter sees the events of every object, including the form
    // that RunLauncher has yet to create.
    qApp->installEventFilter(&filter);
    fake_editor::OnPositionCall([](int) { fake_editor::QuitStart(); });
    const auto code = RunLauncher();
    qApp->removeEventFilter(&filter);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(fake_editor::Created(), 1);
    EXPECT_EQ(fake_editor::StartCalls().size(), 1u);
}

struct FailureCase {
    const char* name;
    std::function<void()> arrange;
    const char* progId;
    QString expectedText;
};

TEST_F(LauncherTest, FailuresEndWithAMessageAndANonzeroCode) {
    // The cases follow the order of a launch: finding the class, creating it, calling Start, and a
    // tick while Start is running. Each has to end in one message and a nonzero code.
    const FailureCase cases[] = {
        {"not registered", [] {}, "Missing.Editor", QStringLiteral("\"Missing.Editor\" could not be created")},
        {"factory fails", [] { fake_editor::FailCreation(true); }, "Quorbel.CAxQuorbel",
         QStringLiteral("fake creation refused")},
        {"Start fails", [] { fake_editor::FailStart(true); }, "Quorbel.CAxQuorbel",
         QStringLiteral("failed in \"Start\"")},
        {"a tick fails",
         [] {
             // The fourth value is fail, so the call raises an error and never gets to give a
             // position.
             fake_editor::Script({{false, 0, 0, true}});
         },
         "Quorbel.CAxQuorbel", QStringLiteral("failed in \"GetMainFormPosition\"")},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        fake_editor::Reset();
        prompter_->Clear();
        // Has to come after Reset, which would wipe the failure being arranged.
        c.arrange();
        FormDummy::Options options;
        options.progId = QString::fromLatin1(c.progId);
        const auto code = RunLauncher(options);
        // An empty code would mean that the launcher showed its error but never ended.
        ASSERT_TRUE(code.has_value());
        EXPECT_NE(*code, 0);
        ASSERT_EQ(prompter_->Shown().size(), 1u);
        const auto& shown = prompter_->Shown()[0];
        EXPECT_TRUE(shown.text.contains(c.expectedText)) << shown.text.toStdString();
        EXPECT_TRUE(shown.text.contains(QStringLiteral("Error "))) << shown.text.toStdString();
        EXPECT_EQ(shown.icon(), qtkit::vbCritical);
        EXPECT_EQ(shown.title, QStringLiteral("Quorbel"));
        EXPECT_FALSE(form_->TimerRefresh.isActive());
    }
}

// The program itself, started as the user starts it.
class QuorletProgramTest : public LauncherTest {
protected:
    // The runtime folder is moved into the test's own, so the lock file cannot clash with a
    // launcher the user has open and the tests know where to find it. The offscreen platform lets
    // the program run without a display.
    QProcessEnvironment Environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
        env.insert(QStringLiteral("QUORBEL_COMPONENT_REGISTRY"), Registry());
        env.insert(QStringLiteral("FAKE_EDITOR_MARKER"), dir_.filePath(QStringLiteral("created.txt")));
        env.insert(QStringLiteral("FAKE_EDITOR_AUTO_QUIT"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }
    // Uses EXPECT because the ASSERT macros return without a value and so do not compile in a
    // function that returns int.
    int Run() {
        QProcess p;
        p.setProcessEnvironment(Environment());
        p.start(QStringLiteral(QUORLET_PROGRAM), {});
        EXPECT_TRUE(p.waitForFinished(30000)) << p.readAllStandardError().toStdString();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << p.readAllStandardError().toStdString();
        return p.exitCode();
    }
    QStringList Files() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }
};

TEST_F(QuorletProgramTest, EndsWithZeroWhenStartReturns) {
    EXPECT_EQ(Run(), 0);
    // The exit code alone proves little, as a second copy that creates nothing also ends with 0;
    // the marker file shows that an editor was created.
    EXPECT_TRUE(QFile::exists(dir_.filePath(QStringLiteral("created.txt"))));
}

TEST_F(QuorletProgramTest, SecondCopyEndsAtOnceCreatingNothing) {
    // Holding the lock here plays the part of a running copy, so the path has to be the one the
    // program uses under XDG_RUNTIME_DIR. The files are listed after Acquire, so the lock file is
    // in both lists.
    SingleInstance running(dir_.filePath(QStringLiteral("Quorlet.lock")));
    ASSERT_TRUE(running.Acquire());
    const QStringList before = Files();
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Files(), before); // no editor created, no file written
}

// A lock file left by a copy that crashed, whatever it holds, does not stop
// the next start; a lock a running copy holds still does.
struct StaleLock {
    const char* name;
    QByteArray contents;
};
// Lets GoogleTest print the case's name where it would otherwise dump the bytes of the struct.
void PrintTo(const StaleLock& l, std::ostream* os) { *os << l.name; }

class StaleLockTest : public QuorletProgramTest, public ::testing::WithParamInterface<StaleLock> {};

TEST_P(StaleLockTest, StartsTheEditor) {
    QFile lock(dir_.filePath(QStringLiteral("Quorlet.lock")));
    // Written as an ordinary file with no lock taken on it, so only its existence and contents
    // could hold the program up.
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(GetParam().contents);
    lock.close();
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(QFile::exists(dir_.filePath(QStringLiteral("created.txt"))));
}

// The last case names a process that is alive but holds no lock: a check of the process number
// alone would wrongly see a running copy. The names become part of the test names, where
// GoogleTest allows no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Contents, StaleLockTest,
    ::testing::Values(StaleLock{"Empty", QByteArray()}, StaleLock{"Garbage", QByteArray("\x01\xff not a lock")},
                      StaleLock{"HalfWritten", QByteArray("12")},
                      StaleLock{"ThisTestsOwnProcess",
                                QByteArray::number(QCoreApplication::applicationPid()) + "\nhost\nQuorlet\n"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
