#pragma once
// The library commands over a temporary installation: device files written
// through Stelvar before the window loads them as it does at start, clicks
// on tree nodes and tool bar buttons as a person makes them, and checks that
// the four device tables stay aligned.
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

#include "MainFormFixture.h"
#include "grid/DragPayload.h"
#include "model/DeviceList.h"
#include "model/GridRules.h"
#include "model/NameText.h"
#include "model/Stelvar.h"

using model::gDeviceCount;
using model::gWheelCells;

// A device file a test writes: its name, ID and family.
struct DeviceFile {
    QString name;
    std::int32_t id = 0;
    std::uint8_t familyId = 3;
};

class CommandsFixture : public MainFormFixture {
protected:
    // A palette type dropped on a 1-based offset of the configuration grid, through the grid's own drop entry.
    static bool DropType(MainForm& f, int offset1, int type) {
        QTableWidget* grid = f.Params.CfgGrid;
        std::unique_ptr<QMimeData> data(drag::Encode(drag::PaletteType{static_cast<std::int16_t>(type + 1)}));
        QAbstractItemModel* m = grid->model();
        return m->dropMimeData(data.get(), Qt::CopyAction, -1, -1,
                               m->index(model::OffsetRow(offset1 - 1), model::OffsetCol(offset1 - 1)));
    }
    void TearDown() override {
        // Closing offers to save a device a test left new or changed: not saved.
        prompter_.SetDefaultMsgAnswer(qtkit::vbNo);
        MainFormFixture::TearDown();
    }

    // Writes a device file of a family into folder through Stelvar.
    static void WriteDeviceFile(const QString& folder, const DeviceFile& file, bool talvek) {
        model::SafeArray<model::DeviceRecord> records(0, 1);
        model::DeviceRecord& d = records[0];
        model::InitDeviceSteps(d);
        model::InitHex(d);
        d.Name = file.name.toStdU16String();
        d.Id = file.id;
        d.FamilyId = file.familyId;
        d.ShortName = file.name.left(2).toStdU16String();
        d.PanSpan = 540;
        d.TiltSpan = 270;
        const std::u16string target = (folder + QLatin1Char('/') + file.name).toStdU16String();
        ASSERT_EQ(model::WriteDevice(static_cast<std::int32_t>(target.size()), target, folder.toStdU16String(),
                                     talvek ? 0 : 1, records),
                  0)
            << file.name.toStdString();
    }

    QString LibraryFolder(bool talvek) const {
        return Path(talvek ? QStringLiteral("talvek") : QStringLiteral("orvalis"));
    }

    // The installation with these devices in the work family's library,
    // the window loaded and the library load done, as at start.
    MainForm& Open(bool talvek, const std::vector<DeviceFile>& devices = {}) {
        Install();
        // Family 10 is where a new device goes when nothing tells otherwise.
        WriteFile(Path("families.ini"), "[FamilyIDs]\r\nAcme=3\r\nLights Ten=10\r\nBolt=12\r\n");
        SetSetting("Setting", "WorkInTalvek", talvek ? "1" : "0");
        for (const DeviceFile& d : devices) {
            WriteDeviceFile(LibraryFolder(talvek), d, talvek);
            if (::testing::Test::HasFatalFailure()) break;
        }
        // The count of added nodes starts at 0 in a fresh editor library.
        gDeviceCount = 0;
        MainForm& f = Load(SM_NORMAL);
        RunTimer(f);
        return f;
    }

    // The deferred action the timer holds, run as its tick runs it.
    static void RunTimer(MainForm& f) {
        f.TimerStartLoadTimer->stop();
        f.TimerStartLoadTimer_Timer();
    }

    static QTreeWidgetItem* NodeByText(MainForm& f, const QString& text) {
        qtkit::KeyedTree& nodes = f.Tree.Nodes();
        for (int i = 1; i <= nodes.Count(); ++i)
            if (nodes.NodeAt(i)->text(0) == text) return nodes.NodeAt(i);
        return nullptr;
    }
    static QStringList DeviceTexts(MainForm& f) {
        QStringList texts;
        qtkit::KeyedTree& nodes = f.Tree.Nodes();
        for (int i = 1; i <= nodes.Count(); ++i) {
            const QString key = qtkit::KeyedTree::KeyOf(nodes.NodeAt(i));
            if (key.startsWith(QStringLiteral("c_"))) texts << nodes.NodeAt(i)->text(0);
        }
        texts.sort();
        return texts;
    }

    // A click on a node, as a person makes it.
    static void ClickNode(MainForm& f, QTreeWidgetItem* node) {
        ASSERT_NE(node, nullptr);
        f.Tree.EnsureVisible(node);
        QTreeWidget* tree = f.Tree.OrgTree;
        const QRect place = tree->visualItemRect(node);
        ASSERT_TRUE(place.isValid());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
    }
    static void ClickNode(MainForm& f, const QString& text) { ClickNode(f, NodeByText(f, text)); }

    static void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    static QString RecordName(std::int32_t index) {
        return QString::fromStdU16String(model::TrimAtNull(std::as_const(gDevices)[index].Name.View()));
    }
    static QString FileEntry(std::int32_t index) {
        return QString::fromStdU16String(model::TrimAtNull(std::as_const(gFileNames)[index]));
    }

    // Every table has entry i for device i, and every device node finds a
    // record of its name whose file entry is that name's.
    static void ExpectTablesAligned(MainForm& f) {
        const long long ub = std::as_const(gDevices).UBound();
        EXPECT_EQ(gGridBlocks.UBound(), ub);
        EXPECT_EQ(gWheelCells.UBound(), ub);
        EXPECT_EQ(gFileNames.UBound(), ub);
        const QString ext = f.bTalvekOptionCreateType() ? QStringLiteral(".dev") : QStringLiteral(".kfx");
        for (const QString& text : DeviceTexts(f)) {
            const std::int32_t index = LibraryTree::FindDevIndex(text.toStdU16String());
            ASSERT_GE(index, 0) << text.toStdString();
            EXPECT_EQ(RecordName(index), text);
            EXPECT_EQ(FileEntry(index).toUpper(), (text + ext).toUpper()) << text.toStdString();
        }
    }

    // Messages shown, in order.
    std::vector<QString> Messages() const { return prompter_.MessageTexts(); }
};
