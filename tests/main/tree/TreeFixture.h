#pragma once
// The library tree over temporary libraries written through our Stelvar: the
// window created as the editor class creates it, its deferred load left to
// its own timer (one millisecond), and the gestures a user makes on the tree.
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "MainFormFixture.h"
#include "model/DeviceList.h"
#include "model/ParamTypes.h"
#include "model/Stelvar.h"
#include "model/Wait.h"
#include "runtime/Text.h"

using model::gDeviceCount;
using model::gNoDevices;
using model::gWheelCells;
using model::gWriteDevices;

class TreeFixture : public MainFormFixture {
protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        MainForm::SetTimerIntervalMs(1);
        // As at the library's first load in a process.
        gDeviceCount = 0;
        model::InitParamTypeNames();
        model::InitParamTypes();
    }
    void TearDown() override {
        MainForm::SetTimerIntervalMs(1000);
        // Closes without the save question for what the tests changed.
        model::gLibraryReadOnly = true;
        MainFormFixture::TearDown();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "a wait was left behind";
    }

    QString Folder(bool talvek) const { return Path(talvek ? "talvek" : "orvalis"); }

    // Writes a device with `params` dimmer parameters into a library folder
    // (or the show folder) through Stelvar, as a save does.
    static void WriteDevice(const QString& folder, const QString& name, std::int32_t id, bool talvek,
                            std::uint8_t familyId = 3, int params = 0) {
        gWriteDevices.ReDim(0, 1);
        model::DeviceRecord& d = gWriteDevices[0];
        model::InitDeviceSteps(d);
        model::InitHex(d);
        d.Name = name.toStdU16String();
        d.ShortName = u"S";
        d.Comment = u"c";
        d.Id = id;
        d.FamilyId = familyId;
        d.PanSpan = 540;
        d.TiltSpan = 270;
        for (int i = 0; i < params; ++i) {
            d.Params[i] = model::gParamTypes[0];
            d.Params[i].Name = u"Dim";
            d.Offsets[i].Coarse = static_cast<std::uint8_t>(i);
        }
        d.ParCount = static_cast<std::uint8_t>(params);
        d.ParCountCopy = d.ParCount;
        const std::u16string target = folder.toStdU16String() + u"/" + d.Name.Str();
        ASSERT_EQ(model::WriteDevice(static_cast<std::int32_t>(target.size()), target, folder.toStdU16String(),
                                     talvek ? 0 : 1, gWriteDevices),
                  0)
            << name.toStdString();
    }

    // The installation with the work family set, then the window loaded and
    // its deferred library load run by the timer.
    MainForm& Start(bool talvek, std::int32_t mode = SM_NORMAL, bool readOnly = false) {
        Install();
        SetSetting("Setting", "WorkInTalvek", talvek ? "1" : "0");
        MainForm& f = Load(mode, readOnly);
        WaitForTick(f);
        return f;
    }

    // Lets the event loop run until the armed timer has ticked.
    static void WaitForTick(MainForm& f) {
        for (int i = 0; i < 1000 && f.TimerStartLoadTimer->isActive(); ++i) QTest::qWait(2);
        ASSERT_FALSE(f.TimerStartLoadTimer->isActive()) << "the timer never ticked";
        QCoreApplication::processEvents();
    }

    static QTreeWidgetItem* Node(MainForm& f, const QString& key) { return f.Tree.Nodes().Find(key); }

    // A click on a node as the user aims it: its parents opened, scrolled to it.
    static void Click(MainForm& f, QTreeWidgetItem* node) {
        ASSERT_NE(node, nullptr);
        f.Tree.EnsureVisible(node);
        QTreeWidget* tree = f.Tree.OrgTree;
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(node).center());
    }
    static void Click(MainForm& f, const QString& key) { Click(f, Node(f, key)); }

    // The texts of a node's children in the order shown.
    static QStringList ChildTexts(const QTreeWidgetItem* node) {
        QStringList texts;
        for (int i = 0; i < node->childCount(); ++i) texts << node->child(i)->text(0);
        return texts;
    }
    static QString Tag(const QTreeWidgetItem* node) { return node->data(0, kNodeTagRole).toString(); }
    static QString Key(const QTreeWidgetItem* node) { return node->data(0, kNodeKeyRole).toString(); }

    // Loaded devices with their nodes below the root, shown as a load would
    // leave them (no library behind them): records 0..n-1 named Dev0, Dev1, ...
    static void AddLoadedDevices(MainForm& f, int n) {
        model::ResizeDeviceList(static_cast<std::int16_t>(n - 1));
        gFileNames.ReDim(n - 1);
        gGridBlocks.ReDim(n - 1);
        gWheelCells.ReDim(n - 1);
        for (int i = 0; i < n; ++i) {
            model::InitDeviceSteps(gDevices[i]);
            model::InitHex(gDevices[i]);
            gDevices[i].Flags = 0;
            gDevices[i].Name = QStringLiteral("Dev%1").arg(i).toStdU16String();
            gDevices[i].Id = 100 + i;
            gFileNames[i] = gDevices[i].Name.Str() + u'\0';
            f.Tree.AddNode(f.Tree.Root(), QStringLiteral("c_%1").arg(100 + i), QStringLiteral("Dev%1").arg(i),
                           kImageDevice, kImageDeviceSelected);
        }
        gNoDevices = 0;
    }
    static QTreeWidgetItem* Dev(MainForm& f, int i) { return Node(f, QStringLiteral("c_%1").arg(100 + i)); }

    static QStringList Messages(const qtkit::ScriptedPrompter& p) {
        QStringList texts;
        for (const QString& t : p.MessageTexts()) texts << t;
        return texts;
    }
};
