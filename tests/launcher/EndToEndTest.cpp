// The launcher with the real editor library: the main window appears over
// the launcher, the launcher follows it, and closing it ends with code 0.
#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <optional>

#include "FirstRun.h"
#include "FormDummy.h"
#include "component/Abi.h"
#include "qtkit/Settings.h"

namespace {

QWidget* MainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QStringLiteral("Lumivane  -  Quorbel")) return w;
    return nullptr;
}

QString OpenMessageBoxes() {
    QString texts;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
            texts += box->text() + QStringLiteral(" | ");
            box->done(QMessageBox::Ok);
        }
    return texts;
}

TEST(EndToEndTest, MainWindowOverTheLauncherAndExitOnClose) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // The editor library keeps its settings where the user's configuration is.
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("QUORBEL_COMPONENT_REGISTRY", home.filePath(QStringLiteral("components.ini")).toUtf8());
    qtkit::SetSettingsFolder(QString());
    QStringList log;
    ASSERT_EQ(firstrun::RunFirstUse(firstrun::InstallFolders::Under(home.filePath(QStringLiteral("data"))), log), 0);

    void* library = dlopen(QUORBEL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    ASSERT_EQ(reinterpret_cast<QcRegisterFn>(dlsym(library, QC_REGISTER_SERVER))(), 0);

    std::optional<int> code;
    QString problems;
    bool followed = false;
    QEventLoop loop;
    FormDummy::Options options;
    options.end = [&](int c) {
        code = c;
        loop.quit();
    };
    FormDummy form(options);
    // Once the main window shows, move it, wait for the launcher to follow, close it.
    QTimer probe;
    int ticks = 0;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        ++ticks;
        problems += OpenMessageBoxes();
        QWidget* main = MainWindow();
        if (!main) {
            if (ticks > 100) loop.quit();
            return;
        }
        if (main->pos() != QPoint(120, 90)) {
            main->move(120, 90);
        } else if (form.pos() == main->pos()) {
            followed = true;
            main->close();
        } else if (ticks > 100) {
            main->close();
        }
    });
    probe.start(100);
    form.show();
    form.activateWindow();
    QTimer::singleShot(60000, &loop, [&] { loop.quit(); });
    loop.exec();

    EXPECT_TRUE(problems.isEmpty()) << problems.toStdString();
    EXPECT_TRUE(followed);
    EXPECT_EQ(code, 0);
    // The close wrote the editor's settings.
    QSettings written(home.filePath(QStringLiteral("config/Quorbel/Quorbel.ini")), QSettings::IniFormat);
    EXPECT_TRUE(written.contains(QStringLiteral("DevicePath/path")));
    qunsetenv("QUORBEL_COMPONENT_REGISTRY");
    qunsetenv("XDG_CONFIG_HOME");
}

} // namespace
