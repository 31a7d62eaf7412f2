// The editor library's class as a client sees it, loaded through the registry.
#include <dlfcn.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <vector>

#include "TempRegistry.h"
#include "component/Abi.h"
#include "component/ClassDescription.h"
#include "component/Object.h"

using namespace component;

namespace {

// Loads the editor library and lets it register itself, so the tests can reach its class by name.
// The library itself is used directly only to look up exported functions.
class QuorbelClassTest : public TempRegistry {
protected:
    // The registry has to be ready before the library registers, and the entry point is checked
    // before it is called, since dlsym gives null for a missing name.
    void SetUp() override {
        TempRegistry::SetUp();
        handle_ = dlopen(QUORBEL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << dlerror();
        auto registerServer = reinterpret_cast<QcRegisterFn>(dlsym(handle_, QC_REGISTER_SERVER));
        ASSERT_NE(registerServer, nullptr);
        ASSERT_EQ(registerServer(), 0);
    }
    void* handle_ = nullptr; // stays loaded, as the launcher leaves it
};

TEST_F(QuorbelClassTest, RegistersItselfAndServesItsMembers) {
    const auto entry = Registry::Default().Find("Quorbel.CAxQuorbel").value();
    ASSERT_TRUE(entry.has_value());
    EXPECT_TRUE(std::filesystem::equivalent(entry->library, QUORBEL_LIBRARY));

    auto created = CreateObject(u"Quorbel.CAxQuorbel");
    ASSERT_TRUE(created.ok());
    const Object editor = created.value();
    // Clients may have stored these numbers, so the ids are checked as literals and not only by
    // name.
    EXPECT_EQ(editor.GetIDsOfNames(u"Start").value(), 0x60030000);
    EXPECT_EQ(editor.GetIDsOfNames(u"GetMainFormPosition").value(), 0x60030001);

    // Before Start there is no main window: false, both arguments as they were.
    float left = 7, top = 8;
    // Both arguments start with values that differ from each other and from 0, so any write to
    // them would show.
    EXPECT_EQ(editor.Invoke(u"GetMainFormPosition", {Variant::Ref(&left), Variant::Ref(&top)}).value(), Variant(false));
    EXPECT_EQ(left, 7.0f);
    EXPECT_EQ(top, 8.0f);

    // Arguments that do not fit Start fail before it runs.
    EXPECT_EQ(editor.Invoke(u"Start", {}).error().number, ErrNotOptional);
    // Five arguments are one more than Start takes. The other cases fail on a missing mode, on
    // text that is no number and on text that is no Boolean.
    EXPECT_EQ(editor.Invoke(u"Start", {1, 0, false, true, 5}).error().number, ErrWrongArgumentCount);
    EXPECT_EQ(editor.Invoke(u"Start", {u"normal"}).error().number, ErrTypeMismatch);
    EXPECT_EQ(editor.Invoke(u"Start", {1, 0, u"perhaps"}).error().number, ErrTypeMismatch);
}

TEST_F(QuorbelClassTest, InterfaceIdResource) {
    auto get = reinterpret_cast<QcGetResourceFn>(dlsym(handle_, QC_GET_RESOURCE));
    ASSERT_NE(get, nullptr);
    const void* data = nullptr;
    std::int32_t size = 0;
    ASSERT_EQ(get("_IID_CAXQUORBEL", 1, &data, &size), 0);
    // Four bytes of length and the 16 bytes of the identifier.
    ASSERT_EQ(size, 20);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // The length 16 is stored with its lowest byte first, so the three bytes after it are 0.
    EXPECT_EQ(bytes[0], 16);
    EXPECT_EQ(bytes[1] | bytes[2] | bytes[3], 0);
    // The interface's own identifier, first three fields little-endian.
    const auto iid = quorbel::kInterfaceId.Bytes();
    EXPECT_TRUE(std::equal(iid.begin(), iid.end(), bytes + 4));
    // If one of the other identifiers were equal, the comparison above could pass with the wrong
    // one.
    for (const Guid& other : {quorbel::kClassId, quorbel::kLibraryId, quorbel::kStartModeId})
        EXPECT_FALSE(other == quorbel::kInterfaceId);
    // An unknown number under a known name and an unknown name both give a result other than 0.
    EXPECT_NE(get("_IID_CAXQUORBEL", 2, &data, &size), 0);
    EXPECT_NE(get("TYPELIB", 1, &data, &size), 0);
    // Only the entry points leave the library.
    EXPECT_EQ(dlsym(handle_, "_ZN10cAxQuorbelC1Ev"), nullptr);
}

// Start and GetMainFormPosition through late binding, with the real main
// window over a settings store that holds the installation's folders.
class QuorbelStartTest : public QuorbelClassTest {
protected:
    // Writes the folders and the settings file first, then points XDG_CONFIG_HOME at them, and
    // only then creates the editor, so that it cannot pick up the settings of the user running the
    // tests.
    void SetUp() override {
        QuorbelClassTest::SetUp();
        const auto config = dir_ / "config";
        const auto data = dir_ / "data";
        for (const char* sub : {"Talvek", "Orvalis/Library", "Orvalis/Work"})
            std::filesystem::create_directories(data / sub);
        std::ofstream(data / "Families.ini") << "[FamilyIDs]\r\nAurex=1\r\n";
        std::filesystem::create_directories(config / "Quorbel");
        std::ofstream(config / "Quorbel" / "Quorbel.ini")
            << "[DevicePath]\nTalvekDirPath=" << (data / "Talvek").string()
            << "\nOrvalisDirPath=" << (data / "Orvalis/Library").string()
            << "\nOrvalisWorkDirPath=" << (data / "Orvalis/Work").string()
            << "\nOrvalisShowDevicePath=" << (data / "Orvalis/Show").string()
            << "\nIniFilePath=" << (data / "Families.ini").string() << "\n";
        // The old value is copied, because setenv may invalidate the pointer getenv returned.
        // nullopt records that the variable was not set, which differs from set but empty and is
        // undone with unsetenv.
        const char* old = std::getenv("XDG_CONFIG_HOME");
        savedConfigHome_ = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        auto created = CreateObject(u"Quorbel.CAxQuorbel");
        ASSERT_TRUE(created.ok());
        editor_ = created.value();
    }
    void TearDown() override {
        // The editor is released while its settings and the registry are still in place.
        editor_ = Object();
        if (savedConfigHome_)
            setenv("XDG_CONFIG_HOME", savedConfigHome_->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        QuorbelClassTest::TearDown();
    }

    // Finds the window by its exact title, two spaces on either side of the dash included, and by
    // being visible. Gives null before it is shown and after it is closed.
    static QWidget* MainWindow() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QStringLiteral("Lumivane  -  Quorbel")) return w;
        return nullptr;
    }

    // Calls Start with args; look runs once inside its loop, with the main
    // window shown, which is then closed. Message boxes are answered and kept.
    Result<Variant> StartWith(std::vector<Variant> args, std::function<void(QWidget&)> look) {
        // A modal Start returns only after its window has closed, so the test has to act from
        // inside Start's event loop. This timer gives it a turn there every 20 ms.
        QTimer probe;
        bool looked = false;
        QObject::connect(&probe, &QTimer::timeout, [&] {
            // Boxes are answered at every tick, also after look has run, because one that opens
            // while the window closes would otherwise hold up the loop for good.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    boxes_ += box->text() + QStringLiteral(" | ");
                    box->done(QMessageBox::Ok);
                }
            QWidget* main = MainWindow();
            if (!main || looked) return;
            // Set before look is called: look may itself run events or call Start, and a further
            // tick would then enter it a second time.
            looked = true;
            look(*main);
            main->close();
        });
        probe.start(20);
        ranInLoop_ = false;
        auto result = editor_.Invoke(u"Start", args);
        // Tells the caller whether look ran at all; if it did not, the checks inside it have
        // proved nothing.
        ranInLoop_ = looked;
        return result;
    }

    std::optional<std::string> savedConfigHome_;
    Object editor_;
    QString boxes_;
    bool ranInLoop_ = false;
};

struct LateStartCase {
    const char* title;
    std::vector<Variant> args;
    bool saveInEnabled; // "Save In" follows the read-only flag where the mode passes it on
};

TEST_F(QuorbelStartTest, OmittedArgumentsTakeTheirDefaults) {
    // An omitted read-only flag counts as false, and -1 and "True" convert to true. With mode 3
    // the button stays enabled even though the flag is true.
    const LateStartCase cases[] = {
        {"mode alone", {1}, true},
        {"read-only", {1, 0, true}, false},
        {"read-only as the number -1, id omitted in place", {1, Variant::Missing(), -1}, false},
        {"read-only as text", {1, 0, u"True"}, false},
        {"show device, read-only false", {2, 5, false}, true},
        {"new device keeps read-only false", {3, 5, true}, true},
    };
    for (const LateStartCase& c : cases) {
        SCOPED_TRACE(c.title);
        // Starts as the opposite of the expected state, so a look that did not run, or did not
        // find the button, fails the comparison below.
        bool saveIn = !c.saveInEnabled;
        const auto result = StartWith(c.args, [&](QWidget& main) {
            auto* button = main.findChild<QPushButton*>(QStringLiteral("SaveAsButton"));
            ASSERT_NE(button, nullptr);
            saveIn = button->isEnabled();
        });
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(result.value(), Variant(0));
        EXPECT_TRUE(ranInLoop_);
        EXPECT_EQ(saveIn, c.saveInEnabled);
    }
    // Not modal: the window is shown and closed again at once.
    const auto modeless = StartWith({1, 0, false, false}, [](QWidget&) {});
    // Start came back before a tick of the timer could find the window, so look was not called.
    // boxes_ has collected the message boxes of every start in this test, and there were none.
    ASSERT_TRUE(modeless.ok());
    EXPECT_FALSE(ranInLoop_);
    EXPECT_TRUE(boxes_.isEmpty()) << boxes_.toStdString();
}

TEST_F(QuorbelStartTest, PositionIsTheOuterEdgeInTwipsWhileTheWindowIsOpen) {
    Variant answer;
    float left = 0, top = 0;
    QPoint edge;
    ASSERT_TRUE(StartWith({1}, [&](QWidget& main) {
                    main.move(40, 70);
                    // Read back after the move, because the window manager may place the frame
                    // elsewhere than asked.
                    edge = main.frameGeometry().topLeft();
                    // Called while Start is still running further up the same stack, so the object
                    // must answer in the middle of its own call.
                    answer = editor_.Invoke(u"GetMainFormPosition", {Variant::Ref(&left), Variant::Ref(&top)}).value();
                }).ok());
    EXPECT_EQ(answer.BoolWord(), kTrue);
    // A twip is 1/1440 inch, which makes 15 to a pixel at 96 pixels per inch: an edge at 40 is
    // reported as 600.
    EXPECT_EQ(left, static_cast<float>(edge.x() * 15));
    EXPECT_EQ(top, static_cast<float>(edge.y() * 15));
    // With the window closed the answer is false again and the variables keep the 3 they were
    // given.
    left = top = 3;
    EXPECT_EQ(editor_.Invoke(u"GetMainFormPosition", {Variant::Ref(&left), Variant::Ref(&top)}).value(),
              Variant(false));
    EXPECT_EQ(left, 3.0f);
}

TEST_F(QuorbelStartTest, StartWhileStartRunsIsRefusedAndChangesNothing) {
    // Stays empty if look does not run, so a missing inner call cannot pass for a refused one.
    std::optional<Result<Variant>> nested;
    bool stillShown = false;
    const auto outer = StartWith({1}, [&](QWidget& main) {
        // Other arguments than the outer call's, so an inner Start that took effect would differ
        // from the one running. It has to fail with 400, leave the window open and let the outer
        // call end with 0.
        nested.emplace(editor_.Invoke(u"Start", {3, 5, true}));
        stillShown = main.isVisible();
    });
    ASSERT_TRUE(outer.ok());
    EXPECT_EQ(outer.value(), Variant(0));
    ASSERT_TRUE(nested.has_value());
    ASSERT_FALSE(nested->ok());
    EXPECT_EQ(nested->error().number, 400);
    EXPECT_TRUE(stillShown);
    // The editor starts again normally afterwards.
    EXPECT_TRUE(StartWith({1}, [](QWidget&) {}).ok());
    // The refusal must leave no running mark behind, or this later start would be refused as well.
    EXPECT_TRUE(ranInLoop_);
}

} // namespace
