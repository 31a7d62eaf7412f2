// The parameter-setup page's controls, its grid layout for the work family
// and its menus.
#include "grid/ParamsPage.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include "MainForm.h"
#include "Pictures.h"
#include "grid/CfgGridLook.h"
#include "grid/DragPayload.h"
#include "grid/DragWidgets.h"
#include "grid/GridCellDelegate.h"
#include "grid/GridCells.h"
#include "model/Globals.h"
#include "model/ParamTypes.h"
#include "qtkit/FormBuilder.h"
#include "resources/Icons.h"

using namespace qtkit;

namespace {

// Every cell takes drops; none is edited in place.
QTableWidgetItem* CentredCell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    // This sets only Qt's own alignment and no kTextAlignRole, so GridCellDelegate centres the
    // text through its fallback.
    item->setTextAlignment(Qt::AlignCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled);
    return item;
}

DropTable* MakeDropGrid(QWidget* parent, const char* name, const TwipsRect& r) {
    // The palette type is the one MIME type listed, so Qt turns away drags that do not offer it.
    auto* grid = new DropTable(parent, {drag::kPaletteTypeMime});
    SetUpGrid(grid, name, r);
    // setItemDelegate does not take ownership; the grid as parent is what deletes the delegate.
    grid->setItemDelegate(new GridCellDelegate(grid));
    return grid;
}

// Label rows are low: their numbers use a smaller font.
QTableWidgetItem* LabelCell(const QTableWidget* grid, const QString& text) {
    QTableWidgetItem* item = CentredCell(text);
    QFont small = grid->font();
    // A grid font of 10 points gives labels of 8.
    small.setPointSizeF(small.pointSizeF() * 0.8);
    item->setFont(small);
    return item;
}

} // namespace

// Creates the panel and its controls, and has to run before the methods below that use them. The
// rows and cells of CfgGrid are left to InitCfgGrid, the list entries to FillPalette and the icons
// to LoadPictures.
void ParamsPage::Build(QWidget* window) {
    PictureParametrsSetUp = MakePanel(window, "PictureParametrsSetUp", {3720, 1080, 8580, 7320});
    QWidget* p = PictureParametrsSetUp;

    Label7 = MakeLabel(p, "Label7", QStringLiteral("Parameters Setup"), {120, 60, 3000, kLabelHeight});
    auto* cfgGrid = MakeDropGrid(p, "CfgGrid", {120, 360, 3600 + 330, 6840});
    CfgGrid = cfgGrid;
    CfgGrid->setColumnCount(cfggrid::kColumns);
    // The handler keeps a pointer to this page, so the page must live as long as the grid can
    // receive drops.
    cfgGrid->SetDropHandler(
        [this](int row, int col, const QMimeData* data) { return CfgGrid_DragDrop(row, col, data); });

    auto* extGrid = MakeDropGrid(p, "ExtGrid", {4200, 360, 630, 730});
    ExtGrid = extGrid;
    // Both cells of this grid stand for the same Extern parameter, so the row and column of the
    // drop are dropped from the call.
    extGrid->SetDropHandler([this](int, int, const QMimeData* data) { return ExtGrid_DragDrop(data); });
    ExtGrid->setMouseTracking(true);
    ExtGrid->setColumnCount(1);
    ExtGrid->setRowCount(2);
    ExtGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ExtGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // As a child of the viewport, the combo is positioned in the same coordinates as the cells.
    ParCombo = Named(new QComboBox(CfgGrid->viewport()), "ParCombo");
    ParCombo->hide();

    ControlCommand = MakeButton(p, "ControlCommand", QStringLiteral("Control"), {4080, 1320, 1260, 600});
    Label1 = MakeLabel(p, "Label1", QString(), {4080, 1980, 1260, kLabelHeight});
    // This label is a hidden store for a picture: DetailsPage::Refresh_Tab1 puts its pixmap on
    // ControlCommand when the device uses the control channel.
    PictureHideForControl = Named(new QLabel(p), "PictureHideForControl");
    PictureHideForControl->hide();
    More = Named(new QLabel(p), "More");
    More->hide();

    // A palette drag carries the type's position: type + 1.
    ListParam = SetUpList(
        new PayloadList(p, drag::kPaletteTypeMime,
                        [](int row) { return drag::Encode(drag::PaletteType{static_cast<std::int16_t>(row + 1)}); }),
        "ListParam", {5400, 360, 3060, 6840});
    ListParam->setViewMode(QListView::ListMode);
}

void ParamsPage::BuildMenus(QWidget* window) {
    ParMenu = Named(new QMenu(QStringLiteral("Parameter"), window), "ParMenu");
    // The underlined letters of the five entries are P, D, U, C and A; a further entry needs a
    // letter of its own to keep its key unambiguous.
    ParProp = MakeAction(ParMenu, "ParProp", QStringLiteral("&Properties"));
    DeletePar = MakeAction(ParMenu, "DeletePar", QStringLiteral("&Delete Parameter"));
    CutPar = MakeAction(ParMenu, "CutPar", QStringLiteral("C&ut Parameter"));
    CopyPar = MakeAction(ParMenu, "CopyPar", QStringLiteral("&Copy Parameter"));
    PastePar = MakeAction(ParMenu, "PastePar", QStringLiteral("P&aste Parameter"));

    mnuUseControlPopUp = Named(new QMenu(QStringLiteral("Use Control"), window), "mnuUseControlPopUp");
    mnuUserControl = MakeAction(mnuUseControlPopUp, "mnuUserControl", QStringLiteral("Use Control"));
    // No action group ties the two entries together here, so code that checks one must uncheck the
    // other, as Refresh_Tab1 does.
    mnuUserControl->setCheckable(true);
    mnuNotUsingControl = MakeAction(mnuUseControlPopUp, "mnuNotUsingControl", QStringLiteral("Not Using Control"));
    mnuNotUsingControl->setCheckable(true);
}

void ParamsPage::LoadPictures() {
    using resources::IconSize;
    ShowPicture(More, resources::MoreIcon());
    // This is the button's first icon; Refresh_Tab1 later swaps it for the hidden label's picture
    // or for none, depending on the device.
    ControlCommand->setIcon(QIcon(resources::ControlCommandIcon(IconSize::Large)));
    ControlCommand->setIconSize(QSize(24, 24));
}

// The count follows the family option at the time of the call, so after a change of family it can
// differ from the grid's own rowCount() until InitCfgGrid has run.
int ParamsPage::CfgGridRowCount() const { return cfggrid::RowCount(form_.bTalvekOptionCreateType()); }

// Lays both grids out again with fresh, blank items. Pictures and texts painted earlier are lost
// with the old items, so a device's contents must be painted after this call. The column count is
// the one Build set.
void ParamsPage::InitCfgGrid() {
    const bool talvek = form_.bTalvekOptionCreateType();
    const int columns = CfgGrid->columnCount();
    const int rows = CfgGridRowCount();
    CfgGrid->clearContents();
    CfgGrid->setRowCount(rows);
    // Even rows hold the contents and are more than twice as high as the odd label rows, which
    // need room for a number only.
    for (int r = 0; r < rows; ++r) CfgGrid->setRowHeight(r, TwipsToPixels(r % 2 == 0 ? 540 : 240));
    for (int c = 0; c < columns; ++c) CfgGrid->setColumnWidth(c, TwipsToPixels(600));

    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (r % 2 == 0) {
                CfgGrid->setItem(r, c, CentredCell(QString()));
            } else {
                const std::optional<int> n = cfggrid::LabelNumber(r, c, talvek);
                // Cells after the family's last offset get an item with empty text.
                // QTableWidget::item returns null for a cell without an item, so none is left out.
                CfgGrid->setItem(r, c, LabelCell(CfgGrid, n ? QString::number(*n) : QString()));
            }
        }
    }

    ExtGrid->setRowHeight(0, TwipsToPixels(500));
    ExtGrid->setRowHeight(1, TwipsToPixels(200));
    ExtGrid->setColumnWidth(0, TwipsToPixels(600));
    // The Extern grid repeats the pairing of the large one, content above label. setItem deletes
    // the item it replaces, so repeated calls do not pile up.
    ExtGrid->setItem(0, 0, CentredCell(QString()));
    ExtGrid->setItem(1, 0, LabelCell(ExtGrid, QStringLiteral("Extern")));
}

// Each entry's row must equal its type number, because the drag set up in Build sends row + 1 as
// the position: row 0 goes out as 1, and the last row as kParamTypeCount, the highest that
// DecodePaletteType accepts. Sorting the list or leaving entries out would make drags deliver the
// wrong type.
void ParamsPage::FillPalette() {
    // Without clearing, a second call would append the types again in rows that no longer match
    // their numbers.
    ListParam->clear();
    for (int t = 0; t < model::kParamTypeCount; ++t) {
        // The icon key has the same form as the one cfggrid::TypePicture builds, "id" and the type
        // number.
        auto* item = new QListWidgetItem(form_.ParamIcons.ListImage(QStringLiteral("id%1").arg(t)),
                                         QString::fromStdU16String(model::gParamTypeNames[t]));
        ListParam->addItem(item);
    }
}

// Qt reports -1 for both numbers when the grid has no current cell, so callers must be ready for
// that.
void ParamsPage::GetCfgGridCell(std::int16_t& row, std::int16_t& col) const { GetCurrentCell(CfgGrid, row, col); }

// A cell outside the grid raises an error, so the -1 pair that GetCfgGridCell can return must not
// be passed back in here.
void ParamsPage::SetCfgGridCell(std::int16_t row, std::int16_t col) { SetCurrentCell(CfgGrid, row, col); }
