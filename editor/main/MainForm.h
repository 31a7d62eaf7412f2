#pragma once
// The editor's main window. Its controls are built in code and carry their
// names as object names. The window keeps what is window-wide (the tool bar,
// the two tab strips, the status bar, the deferred-action timer, the work
// family) and owns one class per page and the library tree; its procedures
// spread over the MainForm*.cpp files by concern. While the window exists,
// gMainForm points to it.
#include <QPoint>
#include <QWidget>
#include <array>
#include <cstdint>

#include "ImageList.h"
#include "details/DetailsPage.h"
#include "grid/ParamsPage.h"
#include "model/MainFormPort.h"
#include "model/SaveRoads.h"
#include "tree/LibraryTree.h"
#include "wheels/WheelsPage.h"

class QEventLoop;
class QFrame;
class QLabel;
class QPushButton;
class QStatusBar;
class QTabBar;
class QTimer;

class MainForm : public QWidget, public model::MainFormPort {
public:
    MainForm(); // runs Form_Initialize
    ~MainForm() override;
    MainForm(const MainForm&) = delete;
    MainForm& operator=(const MainForm&) = delete;

    // Interval of the deferred-action timer for windows created from now on
    // (one second unless a test asks for less).
    static void SetTimerIntervalMs(int ms);

    // ---- Life of the window ----
    // Shows the window; at its first show the load step runs first. When the
    // load step closed the window itself, returns at once. modal: runs a local
    // event loop until the window has been unloaded.
    void ShowForm(bool modal);
    bool IsFormLoaded() const;      // false once unloaded or closed by its load step
    bool IsLoadStepRunning() const; // true while Form_Load runs
    // Unloads a window that is still loaded (Form_Unload runs; its Cancel
    // keeps the window), then hides it.
    void UnloadForm();
    // Outer top-left edge on the screen, in pixels.
    QPoint OuterTopLeft() const;

    // ---- Steps of the window ----
    void Form_Load();
    // Page 1 details, 2 parameter setup, 3 wheel assignments; any number is recorded.
    void ChangeCurrentTab(std::int32_t iNewTAb, bool bDontRefresh);
    // True lays the window out for Orvalis, false for Talvek.
    void EnableOrvalisControls(bool bEnable);
    void ChangeWorkDeviceType(bool bWorkInTalvek);
    void TimerStartLoadTimer_Timer();
    // Arms the timer with the rebuild and reload (action 3). The window waits
    // from here to the tick, so no command runs against a half-switched state.
    void ArmReload();

    // ---- Handlers ----
    void TabDeviceProp_Click();
    void TabStripTalvekOrvalis_Click();
    // Page switches that no control invokes.
    void ApplySelectedDeviceTab();
    void Tab1_Click();
    void Tab2_Click();
    void SaveButton_Click();

    // ---- Saving (saving/MainFormSave*.cpp) ----
    void SaveAsButton_Click();
    void SaveToLibButton_Click();
    void SaveDevice(bool Silent, bool ToLibrary);
    // TargetType: 0 Talvek, 1 Orvalis, on the Save-In road and the whole-tree export.
    void ExportDevice(std::int32_t TargetType, bool Silent, bool ToLibrary = false);
    void ExportAllTree(std::int32_t iCreatType);
    void SendSelectedDevicesToRt(std::int32_t bAddToExistingDevices);
    // Removes the selected device from the library, the tables and the tree;
    // index receives its index. False, with nothing changed, after a reported
    // failure (no such device, its file could not be removed).
    bool DeleteSelectedDevice(std::int16_t& index);
    // The deferred action 2: the Save-In write of the device chosen when the dialog closed.
    void FinishSaveAs();
    // The new-device prompt (the new-device start mode opens it).
    void AddDevice();

    // ---- Library commands (commands/MainFormNew.cpp, commands/MainFormCommands*.cpp) ----
    void NewButton_Click();
    void ImportToLibButton_Click();
    void DeleteButton_Click();
    void DirectoryButton_Click();
    void CloseButton_Click();
    void AboutButton_Click();

    // ---- model::MainFormPort ----
    bool bTalvekOptionCreateType() const override { return bTalvekOptionCreateType_; }
    std::int16_t ConsoleWheelsNum() const override { return ConsoleWheelsNum_; }
    bool bInDebug() const override { return bInDebug_; }
    std::int16_t DevIndex() const override { return devIndex; }
    bool HasSelectedNode() const override;
    std::u16string SelectedNodeText() const override;
    std::u16string SelectedNodeTag() const override;
    void SetSelectedNodeTag(const std::u16string& tag) override;
    void SetStatusPanelText(int panel1Based, const std::u16string& text) override;
    void BeginWait() override;
    void EndWait() override;
    void RefreshGrid() override { Params.RefreshGrid(); }
    void PutParInRect(std::int16_t row, std::int16_t col) override { Params.PutParInRect(row, col); }
    void CheckExtGrid(std::int16_t row, std::int16_t col) override { Params.CheckExtGrid(row, col); }
    void RefreshWheelsGrid() override { Wheels.RefreshWheelsGrid(); }
    void PutWheelInRect(std::int16_t row, std::int16_t col) override { Wheels.PutWheelInRect(row, col); }
    void AddWheelSense(std::int16_t row, std::int16_t col) override { Wheels.AddWheelSense(row, col); }
    bool GetDelDevPic(std::int16_t index) const override { return Details.GetDelDevPic(index); }
    void SetDelDevPic(std::int16_t index, bool value) override { Details.SetDelDevPic(index, value); }
    void ClearExtGrid() override { Params.ClearExtGrid(); }
    void GetCfgGridCell(std::int16_t& row, std::int16_t& col) const override { Params.GetCfgGridCell(row, col); }
    void SetCfgGridCell(std::int16_t row, std::int16_t col) override { Params.SetCfgGridCell(row, col); }
    void GetWheelsGridCell(std::int16_t& row, std::int16_t& col) const override { Wheels.GetWheelsGridCell(row, col); }
    void SetWheelsGridCell(std::int16_t row, std::int16_t col) override { Wheels.SetWheelsGridCell(row, col); }
    void ShowCurrentBank(std::int32_t bank) override { Wheels.ShowCurrentBank(bank); }
    bool WorkInTalvek() const override { return iWorkInTalvek; }
    void ShowControlInUse(bool inUse) override { Params.ShowControlInUse(inUse); }

    // ---- Public variables ----
    bool iWorkInTalvek = false; // the family asked for: true Talvek
    std::int16_t devIndex = 0;
    // Code is changing controls: handlers do nothing. Set it through rt::ScopedFlag.
    bool bUserPress = false;
    bool familyChange = false;
    bool bIgnoreLostFocus = false;
    // Named by the load step; nothing opens it.
    QString HelpFile;

    // ---- Pages ----
    LibraryTree Tree{*this};
    DetailsPage Details{*this};
    ParamsPage Params{*this};
    WheelsPage Wheels{*this};

    // ---- Window-wide controls ----
    QTabBar* TabStripTalvekOrvalis = nullptr;
    QFrame* TabStripTalvekOrvalisPanel = nullptr;
    QFrame* CoolBar1 = nullptr;
    QPushButton* NewButton = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* SaveAsButton = nullptr;
    QPushButton* SaveToLibButton = nullptr;
    QPushButton* ImportToLibButton = nullptr;
    QPushButton* DeleteButton = nullptr;
    QPushButton* DirectoryButton = nullptr;
    QPushButton* AboutButton = nullptr;
    QPushButton* CloseButton = nullptr;
    QTabBar* TabDeviceProp = nullptr;
    QFrame* TabDevicePropPanel = nullptr;
    // The parameter types' pictures "id0".."id68" and "Control", shared by the pages.
    ImageList ParamIcons;
    QStatusBar* StatusBar1 = nullptr;
    std::array<QLabel*, 5> StatusBar1Panels{}; // panels 1..5 at 0..4
    QTimer* TimerStartLoadTimer = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    enum class FormState { Created, Loaded, Unloaded };

    void BuildControls();
    void BuildToolBar();
    void BuildStrips();
    void BuildStatusBar();
    void ConnectControls();
    void LoadPictures();

    void Form_Initialize();
    // Cancel set true keeps the window loaded.
    void Form_Unload(std::int16_t& Cancel);
    // Runs Form_Unload; false when its Cancel keeps the window loaded.
    bool RunUnloadStep();
    void FinishUnload();
    void ShowMissingSettings();
    void LoadFamilyIds();
    void SelectFamilyTab(bool talvek);
    int TabIndexByKey(const QString& key) const;
    // The tree's selected node is a device with unsaved changes (tag "1" or
    // "New") in a library that may be written: the save prompts offer it.
    bool SelectedDeviceHasChanges() const;
    // "Save Device <name> ?" with Yes, No and Cancel; returns the answer.
    int AskToSaveDevice();

    // The device a closed Save-In dialog chose, written at the next tick.
    struct SaveAsChoice {
        qtkit::TreeNodeRef node;
        std::int16_t index = -1;
        bool waiting = false;   // the window waits until the tick
        bool wholeTree = false; // the root was selected: every device is written
    };
    // One device's write along its road, carrying out a pending rename when
    // the write goes into the device's own folder. Returns the library's result.
    std::int32_t WriteAlongRoad(std::int16_t index, model::WriteTarget& target, const std::u16string& base,
                                bool convert);
    SaveAsChoice saveAsChoice_;

    // ---- Library commands ----
    // The new-device prompt until a free name or Cancel (empty).
    QString AskNewDeviceName();
    // The node a new device goes under; an Orvalis family node is added when needed.
    QTreeWidgetItem* NewDeviceParent();
    // Offers to save the device shown (Yes, No, Cancel); false when the command must stop.
    bool OfferSaveBeforeLeaving();
    // Shows the send dialog; nothing invokes it.
    void ShowSendDevicesDialog();
    // Opens the wheel page; nothing invokes it.
    void facetButtonWheelAssign_Click();
    // The folder the import's file dialog starts in: that of the last import.
    QString lastImportFolder_;

    bool bTalvekOptionCreateType_ = false;
    std::int16_t ConsoleWheelsNum_ = 0;
    bool bInDebug_ = false;

    FormState state_ = FormState::Created;
    bool loadStepRunning_ = false;
    bool tickDeferred_ = false;
    QEventLoop* modalLoop_ = nullptr;
};
