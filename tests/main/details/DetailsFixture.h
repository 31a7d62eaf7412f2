#pragma once
// The details page over a temporary library: devices in gDevices with their
// tree nodes, one of them shown on the page as the tree shows it, and the
// library's own files written through Stelvar.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

#include "MainFormFixture.h"
#include "model/DeviceFolder.h"
#include "model/DeviceList.h"
#include "model/DevicePreparation.h"
#include "model/DeviceRename.h"
#include "model/NameText.h"
#include "model/Stelvar.h"
#include "runtime/ScopedFlag.h"

using model::gNoDevices;
using model::gWriteDevices;

class DetailsFixture : public MainFormFixture {
protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        prompter_.SetDefaultMsgAnswer(qtkit::vbOK);
    }
    void TearDown() override {
        QApplication::clipboard()->clear();
        // Closes without the save question for the devices the tests changed.
        model::gLibraryReadOnly = true;
        MainFormFixture::TearDown();
    }

    // A click on a check box's box, as a person aims it.
    static void ClickBox(QCheckBox* box) {
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
    }

    // The window in the normal start mode of a family, with no library load
    // pending and nothing in the tree but its root.
    MainForm& Open(bool talvek, std::int32_t mode = SM_NORMAL) {
        Install();
        SetSetting("Setting", "WorkInTalvek", talvek ? "1" : "0");
        MainForm& f = Load(mode);
        f.TimerStartLoadTimer->stop();
        f.TabDeviceProp->setEnabled(true);
        model::ResetDeviceList();
        gFileNames.ReDim(0);
        gGridBlocks.ReDim(0);
        model::gWheelCells.ReDim(0);
        gNoDevices = 0;
        return f;
    }

    // A loaded device as record index (1, 2, ...), with its node: under its
    // family node (made when missing) for Orvalis, under the root for Talvek.
    // Its library entry is "<name>.kfx" or "<name>.dev".
    static std::int16_t AddDevice(MainForm& f, const QString& name, std::int32_t id, std::uint8_t familyId = 3,
                                  const QString& tag = QString()) {
        const auto index = static_cast<std::int16_t>(gDevices.UBound() + 1);
        model::ResizeDeviceList(index);
        gFileNames.ReDimPreserve(index);
        gGridBlocks.ReDimPreserve(index);
        model::gWheelCells.ReDimPreserve(index);
        model::DeviceRecord& d = gDevices[index];
        model::InitHex(d);
        d.Name = name.toStdU16String();
        d.Id = id;
        d.FamilyId = familyId;
        d.PanSpan = 150;
        d.TiltSpan = 110;
        const bool talvek = f.bTalvekOptionCreateType();
        // The show start modes list the device folders of the show folder.
        const QString extension = ShowMode() ? QString() : talvek ? QStringLiteral(".dev") : QStringLiteral(".kfx");
        gFileNames[index] = (name + extension).toStdU16String() + u'\0';
        QTreeWidgetItem* parent = f.Tree.Root();
        if (!talvek) {
            parent = f.Tree.FindFamilyItem(familyId);
            if (!parent)
                parent = f.Tree.AddNode(f.Tree.Root(), QStringLiteral("FId_%1").arg(familyId),
                                        QStringLiteral("Family %1").arg(familyId), kImageFamily, kImageFamilySelected);
        }
        QTreeWidgetItem* node =
            f.Tree.AddNode(parent, QStringLiteral("c_%1").arg(id), name, kImageDevice, kImageDeviceSelected);
        node->setData(0, kNodeTagRole, tag);
        return index;
    }

    static QTreeWidgetItem* NodeOf(MainForm& f, std::int32_t id) {
        return f.Tree.Nodes().Find(QStringLiteral("c_%1").arg(id));
    }

    // Shows the device on the details page as a click on its node does.
    static void Show(MainForm& f, std::int16_t index) {
        const model::DeviceRecord& d = std::as_const(gDevices)[index];
        QTreeWidgetItem* node = NodeOf(f, d.Id);
        ASSERT_NE(node, nullptr);
        f.Tree.OrgTree->setCurrentItem(node);
        f.Tree.gSelectedNode = f.Tree.Nodes().Ref(node);
        f.devIndex = index;
        // Shown as a click shows it: the pages enabled.
        f.Tree.EnableDevicePages();
        rt::ScopedFlag pressing(f.bUserPress);
        DetailsPage& p = f.Details;
        p.TxtId->setText(QString::number(d.Id));
        p.TxtName->setText(QString::fromStdU16String(d.Name.Str()));
        p.TxtNameTag.clear();
        p.TxtSname->setText(QString::fromStdU16String(d.ShortName.Str()));
        p.TxtComment->setPlainText(QString::fromStdU16String(d.Comment.Str()));
        p.Flag1->setChecked((d.Flags & 1) != 0);
        p.TextSpanPan->setText(QString::number(d.PanSpan));
        p.TextSpanTilt->setText(QString::number(d.TiltSpan));
        p.TextSpanPanTag = QStringLiteral("0");
        p.ComboFamilyId->setCurrentIndex(DetailsPage::GetIndexByItemData(p.ComboFamilyId, d.FamilyId));
    }

    // The window shown and active, so that focus moves as for a person.
    static void Activate(MainForm& f) {
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }

    // Replaces a field's text by typing, as a person does.
    static void Retype(QLineEdit* field, const QString& text) {
        field->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }

    // Writes the device into the library through Stelvar, as a save does.
    static std::int32_t WriteToLibrary(std::int16_t index) {
        model::PrepareDeviceForWriteData(index);
        gWriteDevices[0] = gDevices[index];
        const std::u16string target =
            (ShowMode() ? model::gShowDevicePath : gDirPath) + u"/" + gDevices[index].Name.Str();
        const std::uint8_t type = model::gMainForm->bTalvekOptionCreateType() ? 0 : 1;
        return model::WriteDevice(static_cast<std::int32_t>(target.size()), target, model::DeviceFolderBase(), type,
                                  gWriteDevices);
    }

    // A picture file in the temporary folder.
    QString MakePicture(const QString& name, QColor colour = Qt::red) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = Path(name);
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }

    static bool ShowMode() { return gLoadMode == SM_SHOW_DEVICE || gLoadMode == SM_NEW_DEVICE; }
    static bool Exists(const QString& path) { return QFileInfo::exists(path); }
    static QString Lib(const QString& entry) { return QString::fromStdU16String(gDirPath) + QLatin1Char('/') + entry; }
    static QString Work(const QString& entry) {
        return QString::fromStdU16String(model::DeviceFolderBase()) + QLatin1Char('/') + entry;
    }
    static QString FileEntry(std::int16_t index) {
        return QString::fromStdU16String(model::TrimAtNull(gFileNames[index]));
    }
    static QString NodeTag(QTreeWidgetItem* node) { return node->data(0, kNodeTagRole).toString(); }
};
