// The wheel-assignment page's controls and procedures.
#include "wheels/WheelsPage.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "MainForm.h"
#include "Pictures.h"
#include "grid/GridCellDelegate.h"
#include "grid/GridCells.h"
#include "model/Globals.h"
#include "qtkit/FormBuilder.h"
#include "resources/Icons.h"
#include "runtime/RuntimeError.h"
#include "runtime/ScopedFlag.h"
#include "wheels/DropPicture.h"
#include "wheels/WheelTable.h"

using namespace qtkit;

// Creates the controls and has to run before the page's other methods, which use the pointers set
// here without a null test. The two drag callbacks read members that are assigned only after the
// callbacks are made; that works because they run when a drag starts, not during Build.
void WheelsPage::Build(QWidget* window) {
    PictureWheelAssign = MakePanel(window, "PictureWheelAssign", {3720, 1080, 8580, 7320});
    QWidget* p = PictureWheelAssign;

    Picture2 = MakePanel(p, "Picture2", {120, 60, 8340, 480});
    auto* banks = new QHBoxLayout(Picture2);
    banks->setContentsMargins(2, 2, 2, 2);
    Label2 = Named(new QLabel(QStringLiteral("Bank"), Picture2), "Label2");
    banks->addWidget(Label2);
    const std::array<QString, 6> bankNames{QStringLiteral("Intensity"), QStringLiteral("Position"),
                                           QStringLiteral("Color"),     QStringLiteral("Beam"),
                                           QStringLiteral("Image"),     QStringLiteral("Shape")};
    for (int bank = 1; bank <= 6; ++bank) {
        // Banks count from 1 and names from 0: bank 1 takes bankNames[0] and is kept in
        // BankOption[1]. BankOption[0] stays null, so loops over the buttons start at 1.
        auto* b = MakeButton(Picture2, "", bankNames[static_cast<std::size_t>(bank - 1)]);
        b->setObjectName(QStringLiteral("BankOption(%1)").arg(bank));
        b->setCheckable(true);
        BankOption[static_cast<std::size_t>(bank)] = b;
        banks->addWidget(b);
    }

    frmVertWhel = MakeFrame(p, "frmVertWhel", QStringLiteral("Vertical Wheel"), {120, 660, 1440, 3000});
    PictureDimm = MakeLabel(frmVertWhel, "PictureDimm", QString(), {120, 300, 1200, 1200});
    PictureIntensityWhell = MakeLabel(frmVertWhel, "PictureIntensityWhell", QString(), {120, 1560, 1200, 1320});
    PictureIntensityWhell->setAlignment(Qt::AlignCenter);

    frmTrackBall = MakeFrame(p, "frmTrackBall", QStringLiteral("Track-Ball"), {120, 3780, 1440, 3000});
    PictureTrackBall = MakeLabel(frmTrackBall, "PictureTrackBall", QString(), {120, 300, 1200, 900});
    PictureTrackBall->setAlignment(Qt::AlignCenter);
    PictureTrackBallPan = MakeLabel(frmTrackBall, "PictureTrackBallPan", QString(), {120, 1260, 1200, 780});
    PictureTrackBallTilt = MakeLabel(frmTrackBall, "PictureTrackBallTilt", QString(), {120, 2100, 1200, 780});

    auto* grid = new WheelTable(p, {drag::kWheelCellMime, drag::kDeviceParamMime}, [this](int row, int col) {
        // The lambda's return type is deduced, so both returns must have the type QMimeData*; a
        // bare nullptr would not compile here.
        if (!ShowsParameter(row, col)) return static_cast<QMimeData*>(nullptr);
        // Source 1 marks a drag from the grid, and PictureTrash_DragDrop refuses a cell without
        // it. The payload also carries the bank shown at the start of the drag, so that a drop can
        // tell whether another bank is shown by then.
        model::gWheelDragSource = 1;
        return drag::Encode(drag::WheelCellDrag{model::gCurrentBank, row, col});
    });
    MSHFlexGridWheelsAssign = SetUpGrid(grid, "MSHFlexGridWheelsAssign", {1680, 660, 4560, 6120});
    MSHFlexGridWheelsAssign->setItemDelegate(new GridCellDelegate(MSHFlexGridWheelsAssign));
    MSHFlexGridWheelsAssign->setContextMenuPolicy(Qt::CustomContextMenu);

    auto* list = new PayloadList(p, drag::kDeviceParamMime, [this](int row) -> QMimeData* {
        const QListWidgetItem* item = ListViewDeviceParameters->item(row);
        if (!item) return nullptr;
        model::gWheelDragSource = 4;
        // The slot is read from the item's user data, not from its row, so the order of the list
        // does not have to follow the slots.
        return drag::Encode(drag::DeviceParamDrag{item->data(Qt::UserRole).toInt()});
    });
    ListViewDeviceParameters = SetUpList(list, "ListViewDeviceParameters", {6360, 660, 2100, 5040});

    // A child of the grid's viewport, because the double-click handler places it with
    // visualItemRect, whose coordinates are relative to the viewport.
    ComboWheelSense = Named(new QComboBox(MSHFlexGridWheelsAssign->viewport()), "ComboWheelSense");
    // The position in this list is the stored Sensitivity, 0..6, and the text is that value minus
    // 3: a stored 4 reads "1". Adding or reordering entries would change the meaning of stored
    // values and break the limit of 6 in the handlers.
    for (const char* s : {"-3", "-2", "-1", "0", "1", "2", "3"}) ComboWheelSense->addItem(QString::fromLatin1(s));
    ComboWheelSense->hide();
    PictureWheel = MakeLabel(p, "PictureWheel", QString(), {6360, 5880, 900, 900});
    PictureWheel->setAlignment(Qt::AlignCenter);
    // Only wheel cells are listed, so a parameter dragged from the device's list is not accepted
    // here.
    PictureTrash = Named(new DropPicture(p, {drag::kWheelCellMime}), "PictureTrash");
    Place(PictureTrash, {7560, 5880, 900, 900});
    PictureTrash->setAlignment(Qt::AlignCenter);
    PictureTrash->setToolTip(QStringLiteral("Trash"));
}

void WheelsPage::LoadPictures() {
    ShowPicture(PictureIntensityWhell, resources::WheelPagePicture(QStringLiteral("VerticalWheel")));
    ShowPicture(PictureTrackBall, resources::WheelPagePicture(QStringLiteral("TrackBall")));
    ShowPicture(PictureWheel, resources::WheelPagePicture(QStringLiteral("Wheel")));
    ShowPicture(PictureTrash, resources::WheelPagePicture(QStringLiteral("Trash")));
    // Bounded both by the number of bank pictures and by the button array, so a change to either
    // count cannot index past the buttons.
    for (int bank = 1; bank <= resources::kBankCount && bank < static_cast<int>(BankOption.size()); ++bank)
        BankOption[static_cast<std::size_t>(bank)]->setIcon(
            QIcon(resources::WheelPagePicture(QStringLiteral("Bank%1").arg(bank))));
}

void WheelsPage::GetWheelsGridCell(std::int16_t& row, std::int16_t& col) const {
    GetCurrentCell(MSHFlexGridWheelsAssign, row, col);
}

void WheelsPage::SetWheelsGridCell(std::int16_t row, std::int16_t col) {
    SetCurrentCell(MSHFlexGridWheelsAssign, row, col);
}

void WheelsPage::ShowCurrentBank(std::int32_t bank) {
    // Bank 0 is refused as well as 7 and up, since BankOption[0] is null and the caption is read
    // from the chosen button below.
    if (bank < 1 || bank >= static_cast<std::int32_t>(BankOption.size())) rt::Raise(rt::ErrSubscript);
    for (std::size_t b = 1; b < BankOption.size(); ++b) {
        // BankOption_Click returns at once while this flag is set, so a button changed from code
        // cannot start another bank change.
        rt::ScopedFlag pressing(form_.bUserPress);
        BankOption[b]->setChecked(static_cast<std::int32_t>(b) == bank);
    }
    if (MSHFlexGridWheelsAssign->rowCount() > 0 && MSHFlexGridWheelsAssign->columnCount() > 0) {
        QTableWidgetItem* corner = MSHFlexGridWheelsAssign->item(0, 0);
        // A table has no item in a cell until one is set. The grid owns the new item after
        // setItem.
        if (!corner) {
            corner = new QTableWidgetItem();
            MSHFlexGridWheelsAssign->setItem(0, 0, corner);
        }
        corner->setText(BankOption[static_cast<std::size_t>(bank)]->text());
    }
}
