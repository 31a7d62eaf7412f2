// The controls of the main window, built in code at their design places.
// Geometry is written in twips, as the window's layout rules are.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "MainForm.h"
#include "qtkit/Twips.h"

namespace {

using qtkit::TwipsToPixels;

// Design size of the window.
constexpr int kFormWidth = 13200;
// The bottom 360 twips, from 8640 on, belong to the status bar; the two strips end above it, at
// 720 + 7800 = 8520.
constexpr int kFormHeight = 9000;
// Height while the bar is built; Form_Load later sets it to 600. The strips start at 720, below
// both.
constexpr int kCoolBarDesignHeight = 690;
constexpr int kStatusBarHeight = 360;

// Left and top count from the parent's corner, so the same numbers mean different places in the
// window and inside a frame.
void Place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

// Returns the pointer with its own type, so a control can be created, named and stored in one
// expression. Names are read as Latin-1.
template <class W>
W* Named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                  int height = 255) {
    auto* l = Named(new QLabel(text, parent), name);
    Place(l, left, top, width, height);
    return l;
}

QLineEdit* MakeText(QWidget* parent, const char* name, int left, int top, int width, const QString& tip = {}) {
    auto* t = Named(new QLineEdit(parent), name);
    Place(t, left, top, width, 315);
    if (!tip.isEmpty()) t->setToolTip(tip);
    return t;
}

QGroupBox* MakeFrame(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                     int height) {
    auto* g = Named(new QGroupBox(caption, parent), name);
    Place(g, left, top, width, height);
    return g;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = Named(new QPushButton(caption, parent), name);
    // Tab can focus a button but a mouse click cannot, so a click leaves the focus in the field
    // being edited and that field gets no focus-out event.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

QTableWidget* MakeGrid(QWidget* parent, const char* name) {
    auto* g = Named(new QTableWidget(parent), name);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    // Rows and columns take exactly the sizes the layout gives them.
    g->verticalHeader()->setMinimumSectionSize(1);
    g->horizontalHeader()->setMinimumSectionSize(1);
    // The user cannot open a cell for typing; cell text is changed by code.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setSelectionBehavior(QAbstractItemView::SelectItems);
    return g;
}

QAction* MakeAction(QMenu* menu, const char* name, const QString& caption) {
    auto* a = Named(menu->addAction(caption), name);
    return a;
}

} // namespace

// Creates the controls before Form_Initialize, which the constructor calls next, shows pages and
// starts the timer. The order of the builders also sets the stacking, since a later sibling lies
// above an earlier one. The strip panels must therefore come before the pages, which are children
// of the window and cover part of the panel's area.
void MainForm::BuildControls() {
    setWindowTitle(QStringLiteral("Lumivane  -  Quorbel"));
    setFixedSize(TwipsToPixels(kFormWidth), TwipsToPixels(kFormHeight));

    BuildToolBar();
    BuildFamilyStrip();
    BuildDetailsPage();
    BuildParametersPage();
    BuildWheelsPage();
    BuildMenus();
    BuildStatusBar();

    TimerStartLoadTimer = Named(new QTimer(this), "TimerStartLoadTimer");
    // Built stopped. Form_Initialize and ChangeWorkDeviceType start it after setting
    // gStartLoadAction, to 1 and 3, and get one call of TimerStartLoadTimer_Timer a second later.
    // Starting it again while it runs begins the second anew.
    TimerStartLoadTimer->setInterval(1000);
    TimerStartLoadTimer->setSingleShot(true);
    connect(TimerStartLoadTimer, &QTimer::timeout, this, [this] { TimerStartLoadTimer_Timer(); });

    LoadPictures();
}

void MainForm::BuildToolBar() {
    CoolBar1 = Named(new QFrame(this), "CoolBar1");
    CoolBar1->setFrameShape(QFrame::StyledPanel);
    Place(CoolBar1, 0, 0, kFormWidth, kCoolBarDesignHeight);
    auto* row = new QHBoxLayout(CoolBar1);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);

    // Index 0 steps back and 1 forward, the same order in which UpdateHistoryButtons enables them.
    const std::array<const char*, 2> prevNames{"vbuButtonPrev(0)", "vbuButtonPrev(1)"};
    const std::array<QString, 2> prevTips{QStringLiteral("Previous Device"), QStringLiteral("Next Device")};
    for (int i = 0; i < 2; ++i) {
        auto* b = Named(new QToolButton(CoolBar1), prevNames[static_cast<std::size_t>(i)]);
        b->setToolTip(prevTips[static_cast<std::size_t>(i)]);
        b->setArrowType(i == 0 ? Qt::LeftArrow : Qt::RightArrow);
        // The arrow part at the side opens a menu, while the button itself can still be clicked.
        b->setPopupMode(QToolButton::MenuButtonPopup);
        // Off until UpdateHistoryButtons finds a node to go to.
        b->setEnabled(false);
        vbuButtonPrev[static_cast<std::size_t>(i)] = b;
        row->addWidget(b);
    }
    row->addSpacing(8);

    NewButton = MakeButton(CoolBar1, "NewButton", QStringLiteral("New"));
    SaveButton = MakeButton(CoolBar1, "SaveButton", QStringLiteral("Save"));
    SaveAsButton = MakeButton(CoolBar1, "SaveAsButton", QStringLiteral("Save In"));
    SaveToLibButton = MakeButton(CoolBar1, "SaveToLibButton", QStringLiteral("Save to Library"));
    ImportToLibButton = MakeButton(CoolBar1, "ImportToLibButton", QStringLiteral("Import to Library"));
    DeleteButton = MakeButton(CoolBar1, "DeleteButton", QStringLiteral("Delete"));
    DirectoryButton = MakeButton(CoolBar1, "DirectoryButton", QStringLiteral("Directory"));
    AboutButton = MakeButton(CoolBar1, "AboutButton", QStringLiteral("About"));
    for (QPushButton* b : {NewButton, SaveButton, SaveAsButton, SaveToLibButton, ImportToLibButton, DeleteButton,
                           DirectoryButton, AboutButton}) {
        // The fixed policy keeps each button at its size hint; the spare width goes to the stretch
        // after the loop, which pushes CloseButton to the right edge.
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        row->addWidget(b);
    }
    row->addStretch(1);
    CloseButton = MakeButton(CoolBar1, "CloseButton", QString());
    CloseButton->setToolTip(QStringLiteral("Close"));
    row->addWidget(CloseButton);
}

void MainForm::BuildFamilyStrip() {
    // The strip's outline; its tabs lie along its bottom edge, under the tree.
    TabStripTalvekOrvalisPanel = Named(new QFrame(this), "TabStripTalvekOrvalisPanel");
    TabStripTalvekOrvalisPanel->setFrameShape(QFrame::StyledPanel);
    Place(TabStripTalvekOrvalisPanel, 60, 720, 3480, 7800);

    TabStripTalvekOrvalis = Named(new QTabBar(TabStripTalvekOrvalisPanel), "TabStripTalvekOrvalis");
    TabStripTalvekOrvalis->setShape(QTabBar::RoundedSouth);
    TabStripTalvekOrvalis->setFont(QFont(QStringLiteral("Tahoma")));
    TabStripTalvekOrvalis->setDrawBase(false);
    TabStripTalvekOrvalis->setExpanding(false);
    const int t = TabStripTalvekOrvalis->addTab(QStringLiteral("Brimsa/Talvek"));
    // The key is kept as tab data because the captions differ from it, "Orvalis " by a trailing
    // space, and because an index can shift: once Form_Load removes the Talvek tab, Orvalis is at
    // 0. TabIndexByKey searches by this key.
    TabStripTalvekOrvalis->setTabData(t, QStringLiteral("Talvek"));
    const int o = TabStripTalvekOrvalis->addTab(QStringLiteral("Orvalis "));
    TabStripTalvekOrvalis->setTabData(o, QStringLiteral("Orvalis"));
    // Inside the panel the tabs start at 7320, which is 8040 in the window, exactly where the tree
    // ends (840 + 7200).
    Place(TabStripTalvekOrvalis, 60, 7800 - 480, 3480 - 120, 420);

    OrgTree = Named(new QTreeWidget(this), "OrgTree");
    OrgTree->setHeaderHidden(true);
    OrgTree->setColumnCount(1);
    OrgTree->setIconSize(QSize(16, 16));
    // The tree is a child of the window, not of the panel. These numbers are the panel's place
    // inset by 120, which Form_Load works out again from the panel's geometry.
    Place(OrgTree, 180, 840, 3240, 7200);

    // The page strip's outline; its tabs lie along its top edge, the pages inside.
    TabDevicePropPanel = Named(new QFrame(this), "TabDevicePropPanel");
    TabDevicePropPanel->setFrameShape(QFrame::StyledPanel);
    // Form_Load widens this panel to 180 twips from the window's right edge, about 13200 - 3600 -
    // 180 = 9420, and fits the pages to it.
    Place(TabDevicePropPanel, 3600, 720, 8820, 7800);
    TabDeviceProp = Named(new QTabBar(TabDevicePropPanel), "TabDeviceProp");
    TabDeviceProp->setDrawBase(false);
    TabDeviceProp->setExpanding(false);
    TabDeviceProp->addTab(QStringLiteral("Device Details"));
    TabDeviceProp->addTab(QStringLiteral("Parameters Setup"));
    // The wheel page's tab must stay at index 2: EnableOrvalisControls removes and inserts it by
    // that number.
    TabDeviceProp->addTab(QStringLiteral("Wheel Assignments"));
    Place(TabDeviceProp, 60, 0, 8700, 360);
}

void MainForm::BuildDetailsPage() {
    FrameDeviceDetails = Named(new QFrame(this), "FrameDeviceDetails");
    // The three pages share this rectangle, 120 right of and 360 below the panel's corner, so one
    // is to be visible at a time; Form_Initialize starts with this one.
    Place(FrameDeviceDetails, 3720, 1080, 8580, 7320);
    QWidget* p = FrameDeviceDetails;

    lblProductName = MakeLabel(p, "lblProductName", QStringLiteral("Quorbel"), 120, 60, 2400, 480);
    QFont big = lblProductName->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    lblProductName->setFont(big);
    // Empty until Form_Load writes the version and moves the label to the left edge of the product
    // name. Its top, 540, is where that label ends (60 + 480).
    lblVersion = MakeLabel(p, "lblVersion", QString(), 2640, 540, 2400);
    Label3 = MakeLabel(p, "Label3", QStringLiteral("Device Details"), 5400, 240, 3000);

    Frame3 = MakeFrame(p, "Frame3", QStringLiteral(" Device Properties "), 120, 900, 5160, 2400);
    Label5 = MakeLabel(Frame3, "Label5", QStringLiteral("Device Name"), 240, 420, 1440);
    TxtName = MakeText(Frame3, "TxtName", 1800, 390, 3120, QStringLiteral("Full Device Name"));
    Label6 = MakeLabel(Frame3, "Label6", QStringLiteral("Short Name"), 240, 900, 1440);
    TxtSname = MakeText(Frame3, "TxtSname", 1800, 870, 900, QStringLiteral("Short Name - Up to Two Letters"));
    // Label4 is shared by two frames: element 0 is here, 1 to 3 are in the extra-data frame.
    Label4[0] = MakeLabel(Frame3, "Label4(0)", QStringLiteral("Device ID"), 240, 1380, 1440);
    TxtId = MakeText(Frame3, "TxtId", 1800, 1350, 1200, QStringLiteral("Device's Unique Id"));
    Flag1 = Named(new QCheckBox(QStringLiteral("Moving Head"), Frame3), "Flag1");
    Place(Flag1, 1800, 1860, 2400, 315);

    FrameOrvalisDeviceData = MakeFrame(p, "FrameOrvalisDeviceData", QStringLiteral("Extra Data"), 5400, 900, 3060, 2400);
    Label4[1] = MakeLabel(FrameOrvalisDeviceData, "Label4(1)", QStringLiteral("Span Pan:"), 120, 420, 1260);
    TextSpanPan = MakeText(FrameOrvalisDeviceData, "TextSpanPan", 1440, 390, 1200);
    Label4[2] = MakeLabel(FrameOrvalisDeviceData, "Label4(2)", QStringLiteral("Span Tilt :"), 120, 900, 1260);
    TextSpanTilt = MakeText(FrameOrvalisDeviceData, "TextSpanTilt", 1440, 870, 1200);
    // EnableOrvalisControls shows this caption and ComboFamilyId together for Orvalis, and Flag1
    // for Talvek; the span fields are not touched there.
    Label4[3] = MakeLabel(FrameOrvalisDeviceData, "Label4(3)", QStringLiteral("Manufacturer :"), 120, 1380, 1500);
    ComboFamilyId = Named(new QComboBox(FrameOrvalisDeviceData), "ComboFamilyId");
    ComboFamilyId->setEditable(false);
    Place(ComboFamilyId, 120, 1740, 2820, 330);

    Frame4 = MakeFrame(p, "Frame4", QString(), 120, 3420, 3600, 3720);
    ImageDevPic = Named(new QLabel(Frame4), "ImageDevPic");
    ImageDevPic->setAlignment(Qt::AlignCenter);
    ImageDevPic->setFrameShape(QFrame::Box);
    Place(ImageDevPic, 120, 240, 3360, 2760);
    ButtonBrowseDevPic = MakeButton(Frame4, "ButtonBrowseDevPic", QStringLiteral("..."));
    Place(ButtonBrowseDevPic, 120, 3120, 600, 375);
    ButtonDeleteDevPic = MakeButton(Frame4, "ButtonDeleteDevPic", QStringLiteral("Delete"));
    Place(ButtonDeleteDevPic, 840, 3120, 1200, 375);
    Image1 = Named(new QLabel(Frame4), "Image1");
    Place(Image1, 2880, 3060, 480, 480);

    Frame5 = MakeFrame(p, "Frame5", QStringLiteral(" Device Remarks "), 3840, 3420, 4620, 3720);
    TxtComment = Named(new QPlainTextEdit(Frame5), "TxtComment");
    Place(TxtComment, 120, 300, 4380, 3300);
}

void MainForm::BuildParametersPage() {
    PictureParametrsSetUp = Named(new QFrame(this), "PictureParametrsSetUp");
    Place(PictureParametrsSetUp, 3720, 1080, 8580, 7320);
    QWidget* p = PictureParametrsSetUp;

    Label7 = MakeLabel(p, "Label7", QStringLiteral("Parameters Setup"), 120, 60, 3000);
    CfgGrid = MakeGrid(p, "CfgGrid");
    // Must be set before CfgGridRowCount runs, which divides by it.
    CfgGrid->setColumnCount(6);
    // Six columns of 600 fill 3600; 330 remain for the scroll bar and the frame. Orvalis needs the
    // bar: 22 bands of 540 + 240 make 17160, against 6840 here, while the 8 Talvek bands take
    // 6240.
    Place(CfgGrid, 120, 360, 3600 + 330, 6840);

    ExtGrid = MakeGrid(p, "ExtGrid");
    ExtGrid->setColumnCount(1);
    ExtGrid->setRowCount(2);
    // The cells take 600 by 700 of the 630 by 730 given below. With so little to spare, automatic
    // bars could appear and cover the cells.
    ExtGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ExtGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Place(ExtGrid, 4200, 360, 630, 730);

    // As a child of the viewport the combo box uses the same coordinates as the cells' rectangles
    // and is clipped to the cell area.
    ParCombo = Named(new QComboBox(CfgGrid->viewport()), "ParCombo");
    ParCombo->hide();

    ControlCommand = MakeButton(p, "ControlCommand", QStringLiteral("Control"));
    Place(ControlCommand, 4080, 1320, 1260, 600);
    Label1 = MakeLabel(p, "Label1", QString(), 4080, 1980, 1260);
    // Not for display: Form_Load keeps the picture of ControlCommand in this hidden label.
    PictureHideForControl = Named(new QLabel(p), "PictureHideForControl");
    PictureHideForControl->hide();
    More = Named(new QLabel(p), "More");
    More->hide();

    // Filled by Form_Load in type order, so row t stands for parameter type t.
    ListParam = Named(new QListWidget(p), "ListParam");
    ListParam->setIconSize(QSize(16, 16));
    ListParam->setViewMode(QListView::ListMode);
    Place(ListParam, 5400, 360, 3060, 6840);
}

void MainForm::BuildWheelsPage() {
    PictureWheelAssign = Named(new QFrame(this), "PictureWheelAssign");
    Place(PictureWheelAssign, 3720, 1080, 8580, 7320);
    QWidget* p = PictureWheelAssign;

    Picture2 = Named(new QFrame(p), "Picture2");
    Place(Picture2, 120, 60, 8340, 480);
    auto* banks = new QHBoxLayout(Picture2);
    banks->setContentsMargins(2, 2, 2, 2);
    Label2 = Named(new QLabel(QStringLiteral("Bank"), Picture2), "Label2");
    banks->addWidget(Label2);
    const std::array<QString, 6> bankNames{QStringLiteral("Intensity"), QStringLiteral("Position"),
                                           QStringLiteral("Color"),     QStringLiteral("Beam"),
                                           QStringLiteral("Image"),     QStringLiteral("Shape")};
    // Banks count from 1 and BankOption uses the same number, so slot 0 is left untouched here;
    // bankNames counts from 0. Bank 3 thus takes bankNames[2], "Color".
    for (int bank = 1; bank <= 6; ++bank) {
        auto* b = MakeButton(Picture2, "", bankNames[static_cast<std::size_t>(bank - 1)]);
        b->setObjectName(QStringLiteral("BankOption(%1)").arg(bank));
        b->setCheckable(true);
        BankOption[static_cast<std::size_t>(bank)] = b;
        banks->addWidget(b);
    }

    frmVertWhel = MakeFrame(p, "frmVertWhel", QStringLiteral("Vertical Wheel"), 120, 660, 1440, 3000);
    PictureDimm = Named(new QLabel(frmVertWhel), "PictureDimm");
    Place(PictureDimm, 120, 300, 1200, 1200);
    PictureIntensityWhell = Named(new QLabel(frmVertWhel), "PictureIntensityWhell");
    PictureIntensityWhell->setAlignment(Qt::AlignCenter);
    Place(PictureIntensityWhell, 120, 1560, 1200, 1320);

    // The columns of this page end on one line: 3780 + 3000 here, 660 + 6120 for the grid and 5880
    // + 900 for the pictures all give 6780. A changed height has to be carried over to the others.
    frmTrackBall = MakeFrame(p, "frmTrackBall", QStringLiteral("Track-Ball"), 120, 3780, 1440, 3000);
    PictureTrackBall = Named(new QLabel(frmTrackBall), "PictureTrackBall");
    PictureTrackBall->setAlignment(Qt::AlignCenter);
    Place(PictureTrackBall, 120, 300, 1200, 900);
    PictureTrackBallPan = Named(new QLabel(frmTrackBall), "PictureTrackBallPan");
    Place(PictureTrackBallPan, 120, 1260, 1200, 780);
    PictureTrackBallTilt = Named(new QLabel(frmTrackBall), "PictureTrackBallTilt");
    Place(PictureTrackBallTilt, 120, 2100, 1200, 780);

    // Gets no rows or columns here, so the grid starts empty.
    MSHFlexGridWheelsAssign = MakeGrid(p, "MSHFlexGridWheelsAssign");
    Place(MSHFlexGridWheelsAssign, 1680, 660, 4560, 6120);
    ListViewDeviceParameters = Named(new QListWidget(p), "ListViewDeviceParameters");
    ListViewDeviceParameters->setIconSize(QSize(16, 16));
    Place(ListViewDeviceParameters, 6360, 660, 2100, 5040);
    ComboWheelSense = Named(new QComboBox(MSHFlexGridWheelsAssign->viewport()), "ComboWheelSense");
    ComboWheelSense->hide();
    PictureWheel = Named(new QLabel(p), "PictureWheel");
    PictureWheel->setAlignment(Qt::AlignCenter);
    Place(PictureWheel, 6360, 5880, 900, 900);
    PictureTrash = Named(new QLabel(p), "PictureTrash");
    PictureTrash->setAlignment(Qt::AlignCenter);
    PictureTrash->setToolTip(QStringLiteral("Trash"));
    Place(PictureTrash, 7560, 5880, 900, 900);
}

void MainForm::BuildMenus() {
    mnuHistoryPopUp = Named(new QMenu(QStringLiteral("History"), this), "mnuHistoryPopUp");
    // Texts count from 1, names and slots from 0: slot 0 is mnuHistory(0) with the text
    // "History1". The ten entries match the slots 0 to 9 that UpdateHistoryButtons handles.
    for (int i = 0; i < 10; ++i) {
        QAction* a = mnuHistoryPopUp->addAction(QStringLiteral("History%1").arg(i + 1));
        a->setObjectName(QStringLiteral("mnuHistory(%1)").arg(i));
        mnuHistory[static_cast<std::size_t>(i)] = a;
    }

    ParMenu = Named(new QMenu(QStringLiteral("Parameter"), this), "ParMenu");
    ParProp = MakeAction(ParMenu, "ParProp", QStringLiteral("&Properties"));
    DeletePar = MakeAction(ParMenu, "DeletePar", QStringLiteral("&Delete Parameter"));
    // The access keys must differ within the menu: Copy has C and Properties P, so Cut uses U and
    // Paste uses A.
    CutPar = MakeAction(ParMenu, "CutPar", QStringLiteral("C&ut Parameter"));
    CopyPar = MakeAction(ParMenu, "CopyPar", QStringLiteral("&Copy Parameter"));
    PastePar = MakeAction(ParMenu, "PastePar", QStringLiteral("P&aste Parameter"));

    mnuUseControlPopUp = Named(new QMenu(QStringLiteral("Use Control"), this), "mnuUseControlPopUp");
    mnuUserControl = MakeAction(mnuUseControlPopUp, "mnuUserControl", QStringLiteral("Use Control"));
    mnuUserControl->setCheckable(true);
    mnuNotUsingControl = MakeAction(mnuUseControlPopUp, "mnuNotUsingControl", QStringLiteral("Not Using Control"));
    mnuNotUsingControl->setCheckable(true);
}

void MainForm::BuildStatusBar() {
    StatusBar1 = Named(new QStatusBar(this), "StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    Place(StatusBar1, 0, kFormHeight - kStatusBarHeight, kFormWidth, kStatusBarHeight);
    const std::array<QString, 5> texts{QStringLiteral("Device :"), QString(), QString(),
                                       QStringLiteral("Control Status :"), QString()};
    // Shares of the bar's width: the third panel gets 2 of 6 parts, the others 1 each.
    const std::array<int, 5> stretch{1, 1, 2, 1, 1};
    for (int i = 0; i < 5; ++i) {
        auto* panel = new QLabel(texts[static_cast<std::size_t>(i)], StatusBar1);
        // Object names count from 1, the array from 0: the fifth panel is StatusBar1Panel5 and
        // element 4.
        panel->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i + 1));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        StatusBar1->addWidget(panel, stretch[static_cast<std::size_t>(i)]);
        StatusBar1Panels[static_cast<std::size_t>(i)] = panel;
    }
}
