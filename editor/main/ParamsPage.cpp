// The parameter-setup page's controls, its grid layout for the work family
// and its menus.
#include "ParamsPage.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include "GridCells.h"
#include "MainForm.h"
#include "Pictures.h"
#include "model/Globals.h"
#include "model/ParamTypes.h"
#include "qtkit/FormBuilder.h"
#include "resources/Icons.h"

using namespace qtkit;

namespace {

// Builds the parameter setup page and lays out its parts: a main grid whose rows come in pairs, a
// blank cell row above a low row of offset numbers, a small grid for the extern cell, and a
// palette of parameter types. Build and BuildMenus create the controls, and the other steps rely
// on them. InitCfgGrid sizes the main grid for the family in force, so that must be settled first,
// and FillPalette needs the icon list and type names already filled.
QTableWidgetItem* CentredCell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

// Label rows are low: their numbers use a smaller font.
QTableWidgetItem* LabelCell(const QTableWidget* grid, const QString& text) {
    QTableWidgetItem* item = CentredCell(text);
    QFont small = grid->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    item->setFont(small);
    return item;
}

} // namespace

void ParamsPage::Build(QWidget* window) {
    // This position is provisional: the load step places the panel again, relative to the page
    // strip.
    PictureParametrsSetUp = MakePanel(window, "PictureParametrsSetUp", {3720, 1080, 8580, 7320});
    QWidget* p = PictureParametrsSetUp;

    Label7 = MakeLabel(p, "Label7", QStringLiteral("Parameters Setup"), {120, 60, 3000, kLabelHeight});
    // The 3600 matches six columns of 600, the width InitCfgGrid gives each; the 330 is room
    // beside them.
    CfgGrid = MakeGrid(p, "CfgGrid", {120, 360, 3600 + 330, 6840});
    CfgGrid->setColumnCount(6);

    ExtGrid = MakeGrid(p, "ExtGrid", {4200, 360, 630, 730});
    ExtGrid->setColumnCount(1);
    ExtGrid->setRowCount(2);
    // The scroll bars can stay off because the content fits: rows of 500 and 200 in a height of
    // 730, one column of 600 in a width of 630.
    ExtGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ExtGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // As a child of the viewport, not of the page, the combo uses the same coordinates as the
    // grid's cells and is clipped to the cell area.
    ParCombo = Named(new QComboBox(CfgGrid->viewport()), "ParCombo");
    ParCombo->hide();

    ControlCommand = MakeButton(p, "ControlCommand", QStringLiteral("Control"), {4080, 1320, 1260, 600});
    Label1 = MakeLabel(p, "Label1", QString(), {4080, 1980, 1260, kLabelHeight});
    PictureHideForControl = Named(new QLabel(p), "PictureHideForControl");
    PictureHideForControl->hide();
    More = Named(new QLabel(p), "More");
    More->hide();

    ListParam = MakeList(p, "ListParam", {5400, 360, 3060, 6840});
    ListParam->setViewMode(QListView::ListMode);
}

void ParamsPage::BuildMenus(QWidget* window) {
    ParMenu = Named(new QMenu(QStringLiteral("Parameter"), window), "ParMenu");
    ParProp = MakeAction(ParMenu, "ParProp", QStringLiteral("&Properties"));
    DeletePar = MakeAction(ParMenu, "DeletePar", QStringLiteral("&Delete Parameter"));
    CutPar = MakeAction(ParMenu, "CutPar", QStringLiteral("C&ut Parameter"));
    CopyPar = MakeAction(ParMenu, "CopyPar", QStringLiteral("&Copy Parameter"));
    PastePar = MakeAction(ParMenu, "PastePar", QStringLiteral("P&aste Parameter"));

    mnuUseControlPopUp = Named(new QMenu(QStringLiteral("Use Control"), window), "mnuUseControlPopUp");
    mnuUserControl = MakeAction(mnuUseControlPopUp, "mnuUserControl", QStringLiteral("Use Control"));
    mnuUserControl->setCheckable(true);
    mnuNotUsingControl = MakeAction(mnuUseControlPopUp, "mnuNotUsingControl", QStringLiteral("Not Using Control"));
    mnuNotUsingControl->setCheckable(true);
}

void ParamsPage::Connect() {}

void ParamsPage::LoadPictures() {
    using resources::IconSize;
    ShowPicture(More, resources::MoreIcon());
    ControlCommand->setIcon(QIcon(resources::ControlCommandIcon(IconSize::Large)));
    ControlCommand->setIconSize(QSize(24, 24));
}

int ParamsPage::CfgGridRowCount() const {
    // Talvek devices use offsets 1 to 48, Orvalis devices 1 to 128.
    const int offsets = form_.bTalvekOptionCreateType() ? 48 : 128;
    const int columns = CfgGrid->columnCount();
    // Rounds up to whole rows of cells, then doubles for the label rows. With 6 columns, 48
    // offsets give 8 rows and so 16, while 128 give 21 with 2 left over, so 22 and then 44. The
    // column count must not be zero; Build sets it before this is used.
    return 2 * (offsets / columns + (offsets % columns != 0 ? 1 : 0));
}

void ParamsPage::InitCfgGrid() {
    const int columns = CfgGrid->columnCount();
    const int rows = CfgGridRowCount();
    CfgGrid->clearContents();
    CfgGrid->setRowCount(rows);
    // Even rows hold the parameter cells and odd rows the numbers beneath them. The same parity
    // test decides below which kind of item a cell gets.
    for (int r = 0; r < rows; ++r) CfgGrid->setRowHeight(r, TwipsToPixels(r % 2 == 0 ? 540 : 240));
    for (int c = 0; c < columns; ++c) CfgGrid->setColumnWidth(c, TwipsToPixels(600));

    // Counts label cells only, so a number belongs to the cell straight above it: row 3, column 2
    // shows 9, the offset of the cell in row 2, column 2.
    int n = 1;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (r % 2 == 0) {
                CfgGrid->setItem(r, c, CentredCell(QString()));
            } else {
                // The larger grid has 22 label rows of 6, which is 132 cells, so the last four
                // stay blank. The smaller one ends exactly at 48.
                CfgGrid->setItem(r, c, LabelCell(CfgGrid, n <= 128 ? QString::number(n) : QString()));
                ++n;
            }
        }
    }

    ExtGrid->setRowHeight(0, TwipsToPixels(500));
    ExtGrid->setRowHeight(1, TwipsToPixels(200));
    ExtGrid->setColumnWidth(0, TwipsToPixels(600));
    ExtGrid->setItem(0, 0, CentredCell(QString()));
    ExtGrid->setItem(1, 0, LabelCell(ExtGrid, QStringLiteral("Extern")));
}

void ParamsPage::FillPalette() {
    // Emptied first so that a second call does not double the entries. Types are added in order,
    // which keeps an item's row equal to its type number: type 3 sits in row 3 with the image
    // stored under "id3".
    ListParam->clear();
    for (int t = 0; t < model::kParamTypeCount; ++t) {
        auto* item = new QListWidgetItem(form_.ParamIcons.ListImage(QStringLiteral("id%1").arg(t)),
                                         QString::fromStdU16String(model::gParamTypeNames[t]));
        ListParam->addItem(item);
    }
}

void ParamsPage::RefreshGrid() {}

void ParamsPage::PutParInRect(std::int16_t, std::int16_t) {}

void ParamsPage::CheckExtGrid(std::int16_t, std::int16_t) {}

void ParamsPage::ClearExtGrid() {
    // An existing item is reused and only its text and icon are emptied, so its alignment
    // survives. An item is made only if the cell has none, and the "Extern" label in row 1 is left
    // alone.
    QTableWidgetItem* cell = ExtGrid->item(0, 0);
    if (!cell) {
        cell = new QTableWidgetItem();
        ExtGrid->setItem(0, 0, cell);
    }
    cell->setText(QString());
    cell->setIcon(QIcon());
}

void ParamsPage::GetCfgGridCell(std::int16_t& row, std::int16_t& col) const { GetCurrentCell(CfgGrid, row, col); }

void ParamsPage::SetCfgGridCell(std::int16_t row, std::int16_t col) { SetCurrentCell(CfgGrid, row, col); }
