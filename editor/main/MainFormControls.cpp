// The window-wide controls of the main window: the tool bar, the two tab
// strips, the status bar and the timer; each page builds its own.
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>

#include "MainForm.h"
#include "qtkit/FormBuilder.h"

using qtkit::MakeButton;
using qtkit::Named;
using qtkit::Place;
using qtkit::TwipsToPixels;

namespace {

// Design size of the window.
constexpr int kFormWidth = 13200;
constexpr int kFormHeight = 9000;
// Heights in twips stack up to the form's 9000: the tool bar ends at 690, the two outlines run
// from 720 to 8520, and the status bar fills 8640 to 9000. Changing one means moving its
// neighbours.
constexpr int kCoolBarDesignHeight = 690;
constexpr int kStatusBarHeight = 360;

// Shared by all windows and copied into a window's timer once, in BuildControls; a later change
// does not reach timers already built.
int timerIntervalMs = 1000;

} // namespace

void MainForm::SetTimerIntervalMs(int ms) { timerIntervalMs = ms; }

// The order matters. Sibling widgets stack in the order they are created, so the pages come after
// the strips to lie above the page outline. Pictures and connections come last because they need
// the finished controls. A tab bar also emits currentChanged when its first tab is added, and
// connecting last keeps the tab handlers from running on a half-built window.
void MainForm::BuildControls() {
    setWindowTitle(QStringLiteral("Lumivane  -  Quorbel"));
    // The size is fixed, so the positions placed once below hold for good and need no layout to
    // follow a resize.
    setFixedSize(TwipsToPixels(kFormWidth), TwipsToPixels(kFormHeight));

    BuildToolBar();
    BuildStrips();
    // The tree lies inside the family strip's outline, built after it: above it, so clicks reach the tree.
    Tree.OrgTree->raise();
    Details.Build(this);
    Params.Build(this);
    Wheels.Build(this);
    Params.BuildMenus(this);
    BuildStatusBar();

    TimerStartLoadTimer = Named(new QTimer(this), "TimerStartLoadTimer");
    TimerStartLoadTimer->setInterval(timerIntervalMs);
    // Each start gives one tick, and nothing here starts it: a deferred action has to arm the
    // timer anew.
    TimerStartLoadTimer->setSingleShot(true);

    LoadPictures();
    ConnectControls();
}

void MainForm::BuildToolBar() {
    CoolBar1 = Named(new QFrame(this), "CoolBar1");
    CoolBar1->setFrameShape(QFrame::StyledPanel);
    Place(CoolBar1, {0, 0, kFormWidth, kCoolBarDesignHeight});
    auto* row = new QHBoxLayout(CoolBar1);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);

    // The tree is built from here because its history buttons must be the first entries of this
    // row. This also creates OrgTree before the strips, which is why BuildControls raises it
    // afterwards.
    Tree.Build(this, CoolBar1, row);
    row->addSpacing(8);

    NewButton = MakeButton(CoolBar1, "NewButton", QStringLiteral("New"));
    SaveButton = MakeButton(CoolBar1, "SaveButton", QStringLiteral("Save"));
    SaveAsButton = MakeButton(CoolBar1, "SaveAsButton", QStringLiteral("Save In"));
    SaveToLibButton = MakeButton(CoolBar1, "SaveToLibButton", QStringLiteral("Save to Library"));
    ImportToLibButton = MakeButton(CoolBar1, "ImportToLibButton", QStringLiteral("Import to Library"));
    DeleteButton = MakeButton(CoolBar1, "DeleteButton", QStringLiteral("Delete"));
    DirectoryButton = MakeButton(CoolBar1, "DirectoryButton", QStringLiteral("Directory"));
    AboutButton = MakeButton(CoolBar1, "AboutButton", QStringLiteral("About"));
    // A fixed policy keeps these buttons at their preferred size, leaving the spare width to the
    // stretch added after them. That stretch pushes the Close button to the right edge.
    for (QPushButton* b : {NewButton, SaveButton, SaveAsButton, SaveToLibButton, ImportToLibButton, DeleteButton,
                           DirectoryButton, AboutButton}) {
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        row->addWidget(b);
    }
    row->addStretch(1);
    CloseButton = MakeButton(CoolBar1, "CloseButton", QString());
    CloseButton->setToolTip(QStringLiteral("Close"));
    row->addWidget(CloseButton);
}

void MainForm::BuildStrips() {
    // The family strip's outline; its tabs lie along its bottom edge, under the tree.
    TabStripTalvekOrvalisPanel = Named(new QFrame(this), "TabStripTalvekOrvalisPanel");
    TabStripTalvekOrvalisPanel->setFrameShape(QFrame::StyledPanel);
    Place(TabStripTalvekOrvalisPanel, {60, 720, 3480, 7800});

    TabStripTalvekOrvalis = Named(new QTabBar(TabStripTalvekOrvalisPanel), "TabStripTalvekOrvalis");
    // The south shape draws the tabs hanging down from the area above them, to suit their place
    // under the tree.
    TabStripTalvekOrvalis->setShape(QTabBar::RoundedSouth);
    TabStripTalvekOrvalis->setFont(QFont(QStringLiteral("Tahoma")));
    TabStripTalvekOrvalis->setDrawBase(false);
    TabStripTalvekOrvalis->setExpanding(false);
    const int t = TabStripTalvekOrvalis->addTab(QStringLiteral("Brimsa/Talvek"));
    // The key is kept apart from the caption, since the two differ: the first caption names more
    // than the key, and the second ends in a space. Look tabs up by this data, not by their text.
    TabStripTalvekOrvalis->setTabData(t, QStringLiteral("Talvek"));
    const int o = TabStripTalvekOrvalis->addTab(QStringLiteral("Orvalis "));
    TabStripTalvekOrvalis->setTabData(o, QStringLiteral("Orvalis"));
    // Relative to the outline, not the window: the top is 7800 - 480 = 7320, the tabs end at 7740,
    // and 60 twips stay free below and on either side.
    Place(TabStripTalvekOrvalis, {60, 7800 - 480, 3480 - 120, 420});

    // The page strip's outline; its tabs lie along its top edge, the pages inside.
    TabDevicePropPanel = Named(new QFrame(this), "TabDevicePropPanel");
    TabDevicePropPanel->setFrameShape(QFrame::StyledPanel);
    Place(TabDevicePropPanel, {3600, 720, 8820, 7800});
    TabDeviceProp = Named(new QTabBar(TabDevicePropPanel), "TabDeviceProp");
    TabDeviceProp->setDrawBase(false);
    TabDeviceProp->setExpanding(false);
    // The adding order fixes the indexes 0 to 2, one below the page numbers 1 to 3 that
    // ChangeCurrentTab takes. These tabs carry no key, so reordering them changes what an index
    // means.
    TabDeviceProp->addTab(QStringLiteral("Device Details"));
    TabDeviceProp->addTab(QStringLiteral("Parameters Setup"));
    TabDeviceProp->addTab(QStringLiteral("Wheel Assignments"));
    Place(TabDeviceProp, {60, 0, 8700, 360});
}

void MainForm::BuildStatusBar() {
    StatusBar1 = Named(new QStatusBar(this), "StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    Place(StatusBar1, {0, kFormHeight - kStatusBarHeight, kFormWidth, kStatusBarHeight});
    const std::array<QString, 5> texts{QStringLiteral("Device :"), QString(), QString(),
                                       QStringLiteral("Control Status :"), QString()};
    // The panels are placed by hand inside the bar, each with its share of
    // the width: a bar layout grows with a long text and pushes the last
    // panel past the window's edge.
    const std::array<int, 5> share{1, 1, 2, 1, 1};
    // The sum of the shares above (1 + 1 + 2 + 1 + 1); it must change with them.
    constexpr int kShares = 6;
    constexpr int kGap = 2;
    const int barWidth = TwipsToPixels(kFormWidth);
    const int barHeight = TwipsToPixels(kStatusBarHeight);
    // Six gaps: one before each of the five panels and one after the last.
    const int room = barWidth - kGap * 6;
    int x = kGap;
    for (int i = 0; i < 5; ++i) {
        auto* panel = new QLabel(texts[static_cast<std::size_t>(i)], StatusBar1);
        panel->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i + 1));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setMinimumWidth(0);
        // The last panel takes what is left, so the pixels lost to integer division do not show as
        // a wider gap at the right. For a bar 880 pixels wide, room is 868 and the first four
        // panels get 144, 144, 289 and 144; the fifth starts at 731 and gets 147, ending at 878.
        const int width = i == 4 ? barWidth - kGap - x : room * share[static_cast<std::size_t>(i)] / kShares;
        panel->setGeometry(x, kGap, width, barHeight - 2 * kGap);
        x += width + kGap;
        StatusBar1Panels[static_cast<std::size_t>(i)] = panel;
    }
}

// Runs once the controls exist, as connect needs real senders. The lambdas drop the signals'
// arguments, so the handlers must read the state they need from the controls.
void MainForm::ConnectControls() {
    connect(TimerStartLoadTimer, &QTimer::timeout, this, [this] { TimerStartLoadTimer_Timer(); });
    // Unlike clicked, currentChanged also fires when code switches the tab, and it stays silent
    // when the current tab is clicked again. Code that moves a tab without wanting the handler's
    // work sets bUserPress first.
    connect(TabDeviceProp, &QTabBar::currentChanged, this, [this] { TabDeviceProp_Click(); });
    connect(TabStripTalvekOrvalis, &QTabBar::currentChanged, this, [this] { TabStripTalvekOrvalis_Click(); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { SaveButton_Click(); });
    connect(NewButton, &QPushButton::clicked, this, [this] { NewButton_Click(); });
    connect(ImportToLibButton, &QPushButton::clicked, this, [this] { ImportToLibButton_Click(); });
    connect(DeleteButton, &QPushButton::clicked, this, [this] { DeleteButton_Click(); });
    connect(DirectoryButton, &QPushButton::clicked, this, [this] { DirectoryButton_Click(); });
    connect(CloseButton, &QPushButton::clicked, this, [this] { CloseButton_Click(); });
    connect(AboutButton, &QPushButton::clicked, this, [this] { AboutButton_Click(); });
    connect(SaveAsButton, &QPushButton::clicked, this, [this] { SaveAsButton_Click(); });
    connect(SaveToLibButton, &QPushButton::clicked, this, [this] { SaveToLibButton_Click(); });
    Tree.Connect();
    Details.Connect();
    Params.Connect();
    Wheels.Connect();
}
