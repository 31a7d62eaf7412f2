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
#include "component/Version.h"
#include "model/DeviceList.h"
#include "model/ErrorReporter.h"
#include "model/FileExists.h"
#include "model/Globals.h"
#include "model/LoadProgress.h"
#include "model/ModuleFolder.h"
#include "model/ParamTypes.h"
#include "model/Stelvar.h"
#include "qtkit/Prompt.h"
#include "qtkit/QtPrompter.h"
#include "qtkit/SettingNames.h"
#include "qtkit/Settings.h"
#include "qtkit/Twips.h"
#include "runtime/Convert.h"
#include "runtime/RuntimeError.h"
#include "runtime/ScopedFlag.h"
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
using model::gShowDevicePath;
using model::gStartLoadAction;
using model::gWheelDragSource;
using model::gWorkDirPath;
using model::InitParamTypeNames;
using model::InitParamTypes;
using model::InstallErrorReporter;
using model::ResetDeviceList;
using model::SetLoadStatusFunc;
using model::SM_NEW_DEVICE;
using model::SM_SHOW_DEVICE;

namespace {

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
    qtkit::UseQtPrompts();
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
        Details.FrameDeviceDetails->setVisible(true);
        Params.PictureParametrsSetUp->setVisible(false);
        Wheels.PictureWheelAssign->setVisible(false);
        gWheelDragSource = 0;
        Tree.iCurrentNodeInList = -1;
        TimerStartLoadTimer->start();
        ResetDeviceList();
    });
}

void MainForm::Form_Load() {
    if (state_ != FormState::Created) return;
    state_ = FormState::Loaded;
    // IsLoadStepRunning is true for exactly as long as the load step runs.
    rt::ScopedFlag running(loadStepRunning_);

    rt::Trap(u"Error at Form Load", [this] {
        // 1, 2: the parameter types; the file list keeps its one element.
        InitParamTypeNames();
        InitParamTypes();
        gFileNames.ReDimPreserve(0);

        // 3: the version label under the product name.
        Details.lblVersion->setText(EditorVersionText());
        Details.lblVersion->move(Details.lblProductName->x(), Details.lblVersion->y());

        // 4: the control button's picture is kept for the control menu.
        Params.PictureHideForControl->setPixmap(
            Params.ControlCommand->icon().pixmap(Params.ControlCommand->iconSize()));
        Params.PastePar->setEnabled(false);

        // 5: the tree inside the family strip, the pages inside the page strip.
        const QRect strip = TabStripTalvekOrvalisPanel->geometry();
        const int tw120 = qtkit::TwipsToPixels(120);
        Tree.OrgTree->setGeometry(strip.x() + tw120, strip.y() + tw120, strip.width() - qtkit::TwipsToPixels(240),
                                  strip.height() - qtkit::TwipsToPixels(600));
        QRect pages = TabDevicePropPanel->geometry();
        const int pagesLeft = strip.x() + strip.width() + qtkit::TwipsToPixels(60);
        pages = QRect(pagesLeft, pages.y(), width() - pagesLeft - qtkit::TwipsToPixels(180), pages.height());
        TabDevicePropPanel->setGeometry(pages);
        for (QWidget* page :
             {static_cast<QWidget*>(Details.FrameDeviceDetails), static_cast<QWidget*>(Params.PictureParametrsSetUp),
              static_cast<QWidget*>(Wheels.PictureWheelAssign)})
            page->setGeometry(pages.x() + tw120, pages.y() + qtkit::TwipsToPixels(360),
                              pages.width() - qtkit::TwipsToPixels(240), pages.height() - qtkit::TwipsToPixels(480));

        // 6: no page until a device is opened, and no field of the empty page.
        {
            rt::ScopedFlag pressing(bUserPress);
            TabDeviceProp->setCurrentIndex(0);
        }
        Tree.DisableDevicePages();

        // 7
        gIconPath = qtkit::GetSetting(qtkit::settings::kApp, qtkit::settings::kPath, qtkit::settings::kIconPath)
                        .toStdU16String();

        // 8: the work family. A stored text that is no truth value is
        // reported once and the first-start family used.
        if (gLoadMode == SM_SHOW_DEVICE || gLoadMode == SM_NEW_DEVICE) {
            iWorkInTalvek = false;
        } else {
            const QString stored = qtkit::GetSetting(qtkit::settings::kApp, qtkit::settings::kSetting,
                                                     qtkit::settings::kWorkInTalvek, QStringLiteral("1"));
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
        Params.FillPalette();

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
        if (!bTalvekOptionCreateType_ && !FileExists(gShowDevicePath)) CreateShowFolder(gShowDevicePath);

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
        Tree.AddRoot();

        // 18, 19
        Tree.UpdateHistoryButtons();
        SetLoadStatusFunc(&StatusChange);

        // 20: a missing family file or bad lines are reported once; the
        // families read stay and the window goes on.
        try {
            LoadFamilyIds();
        } catch (const rt::RuntimeError& e) {
            rt::Report(u"Error at Form Load", e);
        }

        // 21, 22
        Params.InitCfgGrid();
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
