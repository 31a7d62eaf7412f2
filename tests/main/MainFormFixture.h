#pragma once
// A main window over a temporary installation: settings, library folders and
// the family file in a temporary folder, prompts answered from a script.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "MainForm.h"
#include "model/ErrorReporter.h"
#include "model/Globals.h"
#include "model/MainFormPort.h"
#include "qtkit/ScriptedPrompter.h"
#include "qtkit/Settings.h"

// The model names the tests use (the model also has a function named MainForm).
using model::FamilyRec;
using model::gComboClickOn;
using model::gCurrentTab;
using model::gDevices;
using model::gDirPath;
using model::gFamilies;
using model::gFileNames;
using model::gGridBlocks;
using model::gIconPath;
using model::gLibraryReadOnly;
using model::gLoadMode;
using model::gMainForm;
using model::gParamTypeNames;
using model::gParamTypes;
using model::gShowDevicePath;
using model::gStartDeviceId;
using model::gStartLoadAction;
using model::gWorkDirPath;
using model::kParamTypeCount;
using model::SM_NEW_DEVICE;
using model::SM_NORMAL;
using model::SM_SHOW_DEVICE;

class MainFormFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        savedCwd_ = QDir::currentPath();
        QDir().mkpath(Path("settings"));
        QDir().mkpath(Path("log"));
        qtkit::SetSettingsFolder(Path("settings"));
        model::SetErrorLogFolder(Path("log").toStdU16String());
        qtkit::ScriptedPrompter::SetFailureHook([](const std::string& m) { ADD_FAILURE() << m; });
        prompter_.SetDefaultMsgAnswer(std::nullopt);
        model::gLoadMode = model::SM_NORMAL;
        model::gLibraryReadOnly = false;
        model::gStartDeviceId = 0;
        model::gDirPath.clear();
        model::gWorkDirPath.clear();
        model::gShowDevicePath.clear();
        model::gFamilies.Erase();
    }

    void TearDown() override {
        if (form_ && form_->IsFormLoaded()) form_->UnloadForm();
        form_.reset();
        model::gMainForm = nullptr;
        QDir::setCurrent(savedCwd_);
        qtkit::SetSettingsFolder(QString());
        model::SetErrorLogFolder(std::u16string());
        qtkit::ScriptedPrompter::SetFailureHook({});
    }

    QString Path(const QString& relative) const { return temp_.path() + QLatin1Char('/') + relative; }

    static void SetSetting(const char* section, const char* key, const QString& value) {
        ASSERT_TRUE(qtkit::SaveSetting(QStringLiteral("Quorbel"), QString::fromLatin1(section),
                                       QString::fromLatin1(key), value));
    }
    static QString Setting(const char* section, const char* key, const QString& fallback = QStringLiteral("<none>")) {
        return qtkit::GetSetting(QStringLiteral("Quorbel"), QString::fromLatin1(section), QString::fromLatin1(key),
                                 fallback);
    }

    void WriteFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // The settings an installation writes: every folder of both families
    // exists, and a family file with two families.
    void Install() {
        for (const char* folder : {"talvek", "orvalis", "orvalis-work", "orvalis-show"})
            QDir().mkpath(Path(QString::fromLatin1(folder)));
        SetSetting("DevicePath", "TalvekDirPath", Path("talvek"));
        SetSetting("DevicePath", "OrvalisDirPath", Path("orvalis"));
        SetSetting("DevicePath", "OrvalisWorkDirPath", Path("orvalis-work"));
        SetSetting("DevicePath", "OrvalisShowDevicePath", Path("orvalis-show"));
        WriteFile(Path("families.ini"), "[FamilyIDs]\r\nAcme=3\r\nBolt=12\r\n");
        SetSetting("DevicePath", "IniFilePath", Path("families.ini"));
    }

    // Creates the window as the editor class does and runs its load step
    // (shown without a modal loop).
    MainForm& Load(std::int32_t mode, bool readOnly = false) {
        model::gLoadMode = mode;
        form_ = std::make_unique<MainForm>();
        model::gMainForm = form_.get();
        if (mode == model::SM_NORMAL || mode == model::SM_SHOW_DEVICE) model::gLibraryReadOnly = readOnly;
        form_->ShowForm(false);
        return *form_;
    }

    // Device "name" as record 1 under the root, shown and selected in the tree, tagged as given.
    static QTreeWidgetItem* AddSelectedDevice(MainForm& f, const char16_t* name, const QString& tag) {
        gDevices.ReDimPreserve(1);
        gDevices[1].Name = name;
        f.devIndex = 1;
        auto* node = new QTreeWidgetItem(f.Tree.OrgTree->topLevelItem(0), QStringList{QString::fromStdU16String(name)});
        node->setData(0, kNodeKeyRole, QStringLiteral("c_1"));
        node->setData(0, kNodeTagRole, tag);
        f.Tree.OrgTree->setCurrentItem(node);
        f.Tree.gSelectedNode = node;
        // Shown on the details page as a click shows it, with an ID the page can store.
        gDevices[1].Id = 1;
        f.Details.Refresh_Tab1();
        f.Tree.EnableDevicePages();
        return node;
    }

    // Which page is shown: 1, 2, 3, or 0 when not exactly one.
    static int ShownPage(const MainForm& f) {
        const bool p1 = !f.Details.FrameDeviceDetails->isHidden();
        const bool p2 = !f.Params.PictureParametrsSetUp->isHidden();
        const bool p3 = !f.Wheels.PictureWheelAssign->isHidden();
        if (p1 + p2 + p3 != 1) return 0;
        return p1 ? 1 : p2 ? 2 : 3;
    }

    // A click on tab index of a tab bar, as the user makes it.
    static void ClickTab(QTabBar* bar, int index) {
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    }

    static QStringList TabKeys(const QTabBar* bar) {
        QStringList keys;
        for (int i = 0; i < bar->count(); ++i) keys << bar->tabData(i).toString();
        return keys;
    }
    static QString CurrentTabKey(const QTabBar* bar) { return bar->tabData(bar->currentIndex()).toString(); }

    QTemporaryDir temp_;
    qtkit::ScriptedPrompter prompter_;
    std::unique_ptr<MainForm> form_;
    QString savedCwd_;
};

inline const QString kMissingSettings = QStringLiteral("Missing Registry Settings.\r\nPlease re-install the Quorbel.");
