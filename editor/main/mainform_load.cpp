// Creation of the main window: its initialisation and its load step.
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>

#include "FamilyFolders.h"
#include "MainForm.h"
#include "Version.h"
#include "model/DeviceList.h"
#include "model/ErrorReporter.h"
#include "model/FileExists.h"
#include "model/Globals.h"
#include "model/LoadProgress.h"
#include "model/ModuleFolder.h"
#include "model/ParamTypes.h"
#include "model/Stelvar.h"
#include "qtkit/Prompt.h"
#include "qtkit/Settings.h"
#include "qtkit/Twips.h"
#include "runtime/Convert.h"
#include "runtime/RuntimeError.h"
#include "runtime/Trap.h"

using model::FileExists;
using model::gComboClickOn;
using model::gCurrentTab;
using model::gDirPath;
using model::gFileNames;
using model::gIconPath;
using model::gLibraryReadOnly;
using model::gLoadMode;
using model::gMainForm;
using model::gParamTypeNames;
using model::gShowDevicePath;
using model::gStartLoadAction;
using model::gWheelDragSource;
using model::gWorkDirPath;
using model::InitParamTypeNames;
using model::InitParamTypes;
using model::InstallErrorReporter;
using model::kParamTypeCount;
using model::SetLoadStatusFunc;
using model::ResetDeviceList;
using model::SM_NEW_DEVICE;
using model::SM_SHOW_DEVICE;

namespace {

const QString kApp = QStringLiteral("Quorbel");

// Keeps IsLoadStepRunning true for exactly as long as the load step runs.
class LoadStepScope {
public:
    explicit LoadStepScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~LoadStepScope() { flag_ = false; }
    LoadStepScope(const LoadStepScope&) = delete;
    LoadStepScope& operator=(const LoadStepScope&) = delete;

private:
    bool& flag_;
};

void Place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(left, top, width, height);
}

// A missing show folder is created, one level deep.
void CreateShowFolder(const std::u16string& path) {
    const QString folder = QString::fromStdU16String(path);
    if (QDir().mkdir(folder)) return;
    const QFileInfo info(folder);
    rt::Raise(info.absoluteDir().exists() ? rt::ErrPathFileAccess : rt::ErrPathNotFound);
}

} // namespace

MainForm::MainForm() {
    setObjectName(QStringLiteral("MainForm"));
    setAttribute(Qt::WA_QuitOnClose, false);
    InstallErrorReporter();
    BuildControls();
    Form_Initialize();
}

MainForm::~MainForm() {
    if (gMainForm == this) gMainForm = nullptr;
}

void MainForm::Form_Initialize() {
    gLibraryReadOnly = false;
    bInDebug_ = false;
    rt::Trap(u"Form_Initialize", [this] {
        gComboClickOn = true;
        gStartLoadAction = 1;
        gCurrentTab = 1;
        FrameDeviceDetails->setVisible(true);
        PictureParametrsSetUp->setVisible(false);
        PictureWheelAssign->setVisible(false);
        gWheelDragSource = 0;
        iCurrentNodeInList = -1;
        TimerStartLoadTimer->start();
        ResetDeviceList();
    });
}

void MainForm::Form_Load() {
    if (state_ != FormState::Created) return;
    state_ = FormState::Loaded;
    LoadStepScope running(loadStepRunning_);

    rt::Trap(u"Error at Form Load", [this] {
        // 1, 2: the parameter types; the file list keeps its one element.
        InitParamTypeNames();
        InitParamTypes();
        gFileNames.ReDimPreserve(0);

        // 3: the version label under the product name.
        lblVersion->setText(EditorVersionText());
        lblVersion->move(lblProductName->x(), lblVersion->y());

        // 4: the control button's picture is kept for the control menu.
        PictureHideForControl->setPixmap(ControlCommand->icon().pixmap(ControlCommand->iconSize()));
        PastePar->setEnabled(false);

        // 5: the tree inside the family strip, the pages inside the page strip.
        const QRect strip = TabStripTalvekOrvalisPanel->geometry();
        const int tw120 = qtkit::TwipsToPixels(120);
        Place(OrgTree, strip.x() + tw120, strip.y() + tw120, strip.width() - qtkit::TwipsToPixels(240),
              strip.height() - qtkit::TwipsToPixels(600));
        QRect pages = TabDevicePropPanel->geometry();
        const int pagesLeft = strip.x() + strip.width() + qtkit::TwipsToPixels(60);
        pages = QRect(pagesLeft, pages.y(), width() - pagesLeft - qtkit::TwipsToPixels(180), pages.height());
        TabDevicePropPanel->setGeometry(pages);
        for (QWidget* page : {static_cast<QWidget*>(FrameDeviceDetails), static_cast<QWidget*>(PictureParametrsSetUp),
                              static_cast<QWidget*>(PictureWheelAssign)})
            Place(page, pages.x() + tw120, pages.y() + qtkit::TwipsToPixels(360),
                  pages.width() - qtkit::TwipsToPixels(240), pages.height() - qtkit::TwipsToPixels(480));

        // 6: no page until a device is opened.
        TabDeviceProp->setCurrentIndex(0);
        TabDeviceProp->setEnabled(false);

        // 7
        gIconPath = qtkit::GetSetting(kApp, QStringLiteral("Path"), QStringLiteral("IconPath")).toStdU16String();

        // 8: the work family. A stored text that is no truth value is
        // reported once and the first-start family used.
        if (gLoadMode == SM_SHOW_DEVICE || gLoadMode == SM_NEW_DEVICE) {
            iWorkInTalvek = false;
        } else {
            const QString stored =
                qtkit::GetSetting(kApp, QStringLiteral("Setting"), QStringLiteral("WorkInTalvek"), QStringLiteral("1"));
            try {
                iWorkInTalvek = rt::CBool(stored.toStdU16String());
            } catch (const rt::RuntimeError& e) {
                rt::Report(u"Error at Form Load", e);
                iWorkInTalvek = true;
            }
        }
        bTalvekOptionCreateType_ = iWorkInTalvek;
        ConsoleWheelsNum_ = bTalvekOptionCreateType_ ? 3 : 5;

        // 9: the palette, item t + 1 for type t.
        ListParam->clear();
        for (int t = 0; t < kParamTypeCount; ++t) {
            auto* item = new QListWidgetItem(ParamIcons.ListImage(QStringLiteral("id%1").arg(t)),
                                             QString::fromStdU16String(gParamTypeNames[t]));
            ListParam->addItem(item);
        }

        // 10
        EnableOrvalisControls(!bTalvekOptionCreateType_);

        // 11, 12: the family's folders; without them the window cannot work.
        const FamilyFolders folders = ReadFamilyFolders(bTalvekOptionCreateType_);
        gDirPath = folders.dirPath;
        gWorkDirPath = folders.workDirPath;
        gShowDevicePath = folders.showDevicePath;
        if (!folders.Complete()) {
            ShowMissingSettings();
            UnloadForm();
            return;
        }

        // 13
        if (!bTalvekOptionCreateType_ && !FileExists(gShowDevicePath))
            CreateShowFolder(gShowDevicePath);

        // 14
        QDir::setCurrent(QString::fromStdU16String(gDirPath));

        // 15: the family tab; the other start modes cannot switch to Talvek.
        SelectFamilyTab(bTalvekOptionCreateType_);
        if (gLoadMode == SM_SHOW_DEVICE || gLoadMode == SM_NEW_DEVICE) {
            const int talvek = TabIndexByKey(QStringLiteral("Talvek"));
            if (talvek >= 0) TabStripTalvekOrvalis->removeTab(talvek);
        }

        // 16
        HelpFile = QString::fromStdString(model::ModuleFolder()) + QStringLiteral("/Quorbel.chm");

        // 17: the root keeps its children sorted by text.
        auto* root = new QTreeWidgetItem(QStringList{QStringLiteral("Devices")});
        root->setData(0, kNodeKeyRole, QStringLiteral("f"));
        root->setIcon(0, ImageList1.ListImage(1));
        OrgTree->addTopLevelItem(root);
        OrgTree->setSortingEnabled(true);
        OrgTree->sortByColumn(0, Qt::AscendingOrder);

        // 18, 19
        UpdateHistoryButtons();
        SetLoadStatusFunc(&StatusChange);

        // 20: a missing family file or bad lines are reported once; the
        // families read stay and the window goes on.
        try {
            LoadFamilyIds();
        } catch (const rt::RuntimeError& e) {
            rt::Report(u"Error at Form Load", e);
        }

        // 21, 22
        InitCfgGrid();
        CoolBar1->resize(CoolBar1->width(), qtkit::TwipsToPixels(600));

        // 23
        if (gLibraryReadOnly) {
            SaveAsButton->setEnabled(false);
            NewButton->setEnabled(false);
            DeleteButton->setEnabled(false);
            DirectoryButton->setEnabled(false);
        }
    });
}

void MainForm::ShowMissingSettings() {
    qtkit::MsgBox(QStringLiteral("Missing Registry Settings.\r\nPlease re-install the Quorbel."), qtkit::vbOKOnly);
}
