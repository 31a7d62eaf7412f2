#pragma once
// The save roads of the window over a temporary installation: a library
// written through Stelvar and loaded as at start, the Save-In dialog answered
// as a person answers it, and what was written read back through Stelvar.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "RecordImage.h"
#include "commands/CommandsFixture.h"
#include "model/DeviceChecks.h"
#include "model/ParamTypes.h"
#include "saving/SaveAsForm.h"

using model::gSaveAsFolder;
using model::gSaveAsOk;

class SaveWindowFixture : public CommandsFixture {
protected:
    void SetUp() override {
        CommandsFixture::SetUp();
        // Every box is answered OK unless a test scripts another answer; the
        // tests check what was shown.
        prompter_.SetDefaultMsgAnswer(qtkit::vbOK);
        MainForm::SetTimerIntervalMs(5);
    }
    void TearDown() override {
        // Closes without the save question for the devices the tests changed.
        model::gLibraryReadOnly = true;
        gSaveAsOk = false;
        CommandsFixture::TearDown();
        MainForm::SetTimerIntervalMs(1000);
    }

    static std::uint8_t FileType(bool talvek) { return talvek ? 0 : 1; }

    // The device of that name in folder, loaded whole; result: the load's result.
    static model::DeviceRecord ReadBack(const QString& folder, const QString& name, bool talvek,
                                        std::int32_t* result = nullptr) {
        model::SafeArray<model::DeviceRecord> back(0, 0);
        model::InitDeviceSteps(back[0]);
        const std::u16string f = folder.toStdU16String();
        const std::int32_t r = model::LoadSingleDevice(f, f, name.toStdU16String(), FileType(talvek), back, 0);
        if (result)
            *result = r;
        else
            EXPECT_EQ(r, 0) << "load of " << name.toStdString() << " from " << folder.toStdString();
        return back[0];
    }

    // Types into a field: everything selected, the new text. The window is
    // not activated offscreen, so the field's focus-in (which marks the
    // device changed) is made as the field makes it.
    static void Type(QLineEdit* field, const QString& text) {
        model::MarkDeviceModified();
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    // Opens a device as a person does, changes its short name and leaves it shown.
    static void ChangeShortName(MainForm& f, const QString& device, const QString& shortName) {
        ClickNode(f, device);
        Type(f.Details.TxtSname, shortName);
    }

    // The answer to the next Save-In dialog: its folder typed, a family
    // button pressed (0 Talvek, 1 Orvalis, -1 none), then Save or Cancel.
    struct SaveInAnswer {
        QString folder;
        int family = -1;
        bool save = true;
    };
    // Clicks Save In and answers the dialog; returns what the dialog showed
    // when it opened (its folder box and the family pressed).
    struct SaveInSeen {
        QString folder;
        bool talvekPressed = false;
        bool orvalisPressed = false;
        QString title;
    };
    static SaveInSeen ClickSaveIn(MainForm& f, const SaveInAnswer& answer) {
        SaveInSeen seen;
        bool answered = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<SaveAsForm*>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no Save-In dialog";
                return;
            }
            seen = {dialog->TextCurrentDirectory->text(), dialog->facetButtonCreateTypeTalvek->isChecked(),
                    dialog->facetButtonCreateTypeOrvalis->isChecked(), dialog->windowTitle()};
            if (!answer.folder.isNull()) {
                dialog->TextCurrentDirectory->selectAll();
                QTest::keyClicks(dialog->TextCurrentDirectory, answer.folder);
            }
            if (answer.family == 0) QTest::mouseClick(dialog->facetButtonCreateTypeTalvek, Qt::LeftButton);
            if (answer.family == 1) QTest::mouseClick(dialog->facetButtonCreateTypeOrvalis, Qt::LeftButton);
            QTest::mouseClick(answer.save ? dialog->facetButton2 : dialog->CancelButton, Qt::LeftButton);
            answered = true;
        });
        Click(f.SaveAsButton);
        EXPECT_TRUE(answered);
        return seen;
    }

    // Lets the timer's one tick come, as it comes in the program.
    static void WaitForTick(MainForm& f) { QTRY_VERIFY_WITH_TIMEOUT(!f.TimerStartLoadTimer->isActive(), 5000); }

    QString StatusPanel(MainForm& f, int panel) const {
        return f.StatusBar1Panels[static_cast<std::size_t>(panel - 1)]->text();
    }
    QString TagOf(MainForm& f, const QString& device) const {
        QTreeWidgetItem* node = NodeByText(f, device);
        return node ? node->data(0, kNodeTagRole).toString() : QStringLiteral("<no node>");
    }
    // A device file with parameters of these types on offsets 1, 2, ...,
    // each with one wheel assignment in its type's bank of the family.
    void WriteDeviceWithParams(const QString& folder, const QString& name, std::int32_t id, bool talvek,
                               const std::vector<std::uint8_t>& types) {
        model::InitParamTypeNames();
        model::InitParamTypes();
        model::SafeArray<model::DeviceRecord> records(0, 1);
        model::DeviceRecord& d = records[0];
        model::InitDeviceSteps(d);
        model::InitHex(d);
        d.Name = name.toStdU16String();
        d.Id = id;
        d.FamilyId = 3;
        d.ShortName = name.left(2).toStdU16String();
        d.PanSpan = 540;
        d.TiltSpan = 270;
        int slot = 0;
        for (const std::uint8_t type : types) {
            model::DeviceParam& p = d.Params[slot];
            p = model::gParamTypes[type];
            p.Name = model::gParamTypeNames[type];
            p.Bank = talvek ? model::gParamTypes[type].Bank : model::gParamTypeBanks[type];
            p.Wheels.Count = 1;
            p.Wheels.Slots[0] = {static_cast<std::uint8_t>(p.Bank), 0, static_cast<std::uint8_t>(slot % 3 + 1), 3};
            for (int k = 1; k < model::kWheelSlots; ++k) p.Wheels.Slots[k].Wheel = model::kFreeWheel;
            d.Offsets[slot] = {static_cast<std::uint8_t>(slot), 255};
            ++slot;
        }
        d.ParCount = static_cast<std::uint8_t>(slot);
        const std::u16string target = (folder + QLatin1Char('/') + name).toStdU16String();
        ASSERT_EQ(model::WriteDevice(static_cast<std::int32_t>(target.size()), target, folder.toStdU16String(),
                                     FileType(talvek), records),
                  0);
    }

    // A device that is only in memory (tag "New"), as record index with its
    // node under the root (Talvek) or its family (Orvalis), shown on the details page.
    static std::int16_t AddShownDevice(MainForm& f, const QString& name, std::int32_t id) {
        const auto index = static_cast<std::int16_t>(gDevices.UBound() + 1);
        model::ResizeDeviceList(index);
        gFileNames.ReDimPreserve(index);
        gGridBlocks.ReDimPreserve(index);
        gWheelCells.ReDimPreserve(index);
        model::DeviceRecord& d = gDevices[index];
        model::InitHex(d);
        d.Name = name.toStdU16String();
        d.Id = id;
        d.FamilyId = 3;
        d.PanSpan = 150;
        d.TiltSpan = 110;
        QTreeWidgetItem* parent = f.Tree.Root();
        if (!f.bTalvekOptionCreateType()) {
            parent = f.Tree.FindFamilyItem(3);
            if (!parent)
                parent = f.Tree.AddNode(f.Tree.Root(), QStringLiteral("FId_3"), QStringLiteral("Acme"), kImageFamily,
                                        kImageFamilySelected);
        }
        QTreeWidgetItem* node =
            f.Tree.AddNode(parent, QStringLiteral("c_new%1").arg(index), name, kImageDevice, kImageDeviceSelected);
        node->setData(0, kNodeTagRole, QStringLiteral("New"));
        f.Tree.OrgTree->setCurrentItem(node);
        f.Tree.gSelectedNode = f.Tree.Nodes().Ref(node);
        f.devIndex = index;
        f.Details.Refresh_Tab1();
        f.Tree.EnableDevicePages();
        return index;
    }

    // The root selected with Save enabled, as after the library load.
    static void SelectRoot(MainForm& f) {
        f.Tree.OrgTree->setCurrentItem(f.Tree.Root());
        f.Tree.gSelectedNode = f.Tree.Nodes().Ref(f.Tree.Root());
        f.SaveButton->setEnabled(true);
    }

    static QByteArray Bytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
};
