// Filling the details page from the device the tree shows.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "MainForm.h"
#include "Pictures.h"
#include "details/DetailsPage.h"
#include "model/DevicePictures.h"
#include "model/Globals.h"
#include "model/Paths.h"
#include "runtime/Convert.h"
#include "runtime/RuntimeError.h"
#include "runtime/ScopedFlag.h"
#include "runtime/Trap.h"

using model::gDevices;

// Blanks the page first and then fills it in stages, so each early return leaves the text fields,
// the picture and the family choice empty instead of showing the previous device.
void DetailsPage::Refresh_Tab1() {
    rt::Trap(u"Error Refresh_Tab1", [this] {
        // Filling the fields is no edit: their handlers stay quiet.
        rt::ScopedFlag filling(form_.bUserPress);
        for (QLineEdit* field : {TxtId, TxtName, TxtSname, TextSpanPan, TextSpanTilt}) field->clear();
        TxtComment->clear();
        ImageDevPic->clear();
        // Index -1 leaves the combo with no choice at all, which is also what a family missing
        // from its list ends up as.
        ComboFamilyId->setCurrentIndex(-1);
        ButtonDeleteDevPic->setEnabled(false);

        const QTreeWidgetItem* selected = form_.Tree.OrgTree->currentItem();
        // The root and a family have no device record to show, so both picture buttons go off and
        // form_.devIndex keeps the value it had.
        if (LibraryTree::IsRootNode(selected) || LibraryTree::IsFamilyKey(qtkit::KeyedTree::KeyOf(selected))) {
            ButtonBrowseDevPic->setEnabled(false);
            ButtonDeleteDevPic->setEnabled(false);
            return;
        }
        ButtonBrowseDevPic->setEnabled(true);
        const QTreeWidgetItem* shown = form_.Tree.SelectedNode();
        if (!shown) rt::Raise(rt::ErrObjectNotSet);
        // The index is stored before it is tested, so after a negative result form_.devIndex is
        // negative too, and the page stays blank.
        form_.devIndex = rt::ToI16(LibraryTree::FindDevIndex(shown->text(0).toStdU16String()));
        if (form_.devIndex < 0) return;
        const model::DeviceRecord& device = gDevices[form_.devIndex];

        const bool usesControl = device.UseControl != 0;
        // The two menu entries are set as opposites from the same flag, so exactly one of them is
        // checked for a device.
        form_.Params.mnuUserControl->setChecked(usesControl);
        form_.Params.mnuNotUsingControl->setChecked(!usesControl);
        form_.Params.ControlCommand->setIcon(usesControl ? QIcon(form_.Params.PictureHideForControl->pixmap())
                                                         : QIcon());

        TxtId->setText(QString::fromStdU16String(rt::CStr(static_cast<long long>(device.Id))));
        TxtName->setText(QString::fromStdU16String(device.Name.Str()));
        TxtNameTag.clear();
        TxtSname->setText(QString::fromStdU16String(device.ShortName.Str()));

        // While a device is being shown or newly made, its picture is looked up under
        // gShowDevicePath; in the other load modes it is looked up under gWorkDirPath.
        const bool showFolder = model::gLoadMode == model::SM_SHOW_DEVICE || model::gLoadMode == model::SM_NEW_DEVICE;
        const std::u16string folder = showFolder ? model::gShowDevicePath : model::gWorkDirPath;
        std::u16string name = device.Name.Str();
        // Without a NUL, find returns npos and substr keeps the whole name; with one, the name
        // ends just before it, so "Spot" followed by NULs becomes "Spot".
        name = name.substr(0, name.find(u'\0'));
        const std::u16string picture =
            name.empty() ? std::u16string() : model::GetDevPicPath(model::JoinPath(folder, name));
        // A nameless device gets an empty path above, so it skips this block and the delete button
        // stays disabled.
        if (!picture.empty()) {
            ::ShowPicture(ImageDevPic, QPixmap(QString::fromStdU16String(picture)));
            ButtonDeleteDevPic->setEnabled(true);
        }

        TxtComment->setPlainText(QString::fromStdU16String(device.Comment.Str()));
        Flag1->setChecked((device.Flags & 1) != 0); // bit 0 alone: the other bits are not the moving head
        TextSpanPan->setText(QString::number(device.PanSpan));
        TextSpanTilt->setText(QString::number(device.TiltSpan));
        // The family is chosen only outside the Talvek option. GetIndexByItemData returns -1 for
        // an unknown family, which deselects the combo.
        if (!form_.bTalvekOptionCreateType())
            ComboFamilyId->setCurrentIndex(GetIndexByItemData(ComboFamilyId, device.FamilyId));
    });
}
