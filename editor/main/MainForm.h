#pragma once
// The editor's main window. Its controls are built in code and carry their
// names as object names; its procedures spread over the mainform_*.cpp files
// by concern. While the window exists, gMainForm points to it.
#include <QPoint>
#include <QWidget>
#include <array>
#include <cstdint>

#include "ImageList.h"
#include "model/MainFormPort.h"

class QAction;
class QCheckBox;
class QComboBox;
class QEventLoop;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabBar;
class QTableWidget;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// Data roles of a library tree node: its key ("f", "FId_<id>", "c_<n>") and
// its tag ("1" changed, "New" not yet saved).
inline constexpr int kNodeKeyRole = Qt::UserRole;
inline constexpr int kNodeTagRole = Qt::UserRole + 1;

class MainForm : public QWidget, public model::MainFormPort {
public:
    MainForm();                      // runs Form_Initialize
    ~MainForm() override;
    MainForm(const MainForm&) = delete;
    MainForm& operator=(const MainForm&) = delete;

    // ---- Life of the window ----
    // Shows the window; at its first show the load step runs first. When the
    // load step closed the window itself, returns at once. modal: runs a local
    // event loop until the window has been unloaded.
    void ShowForm(bool modal);
    bool IsFormLoaded() const;       // false once unloaded or closed by its load step
    bool IsLoadStepRunning() const;  // true while Form_Load runs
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
    void InitCfgGrid();
    // Rows InitCfgGrid gives CfgGrid for the work family.
    int CfgGridRowCount() const;
    void UpdateHistoryButtons();
    void TimerStartLoadTimer_Timer();

    // ---- Procedures whose work arrives with later parts of the window ----
    // The library load into the tree (deferred action 1).
    void StartLoadDevices();
    // Stores the details page into the current record (before the wheel page opens).
    void SaveDeviceToMemory();
    // Refills the wheel-assignment page.
    void RefreshWheelsTab();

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
    int ParamResolutionListIndex() const override;
    void BeginWait() override;
    void EndWait() override;
    void RefreshGrid() override;
    void PutParInRect(std::int16_t row, std::int16_t col) override;
    void CheckExtGrid(std::int16_t row, std::int16_t col) override;
    void RefreshWheelsGrid() override;
    void PutWheelInRect(std::int16_t row, std::int16_t col) override;
    void AddWheelSense(std::int16_t row, std::int16_t col) override;
    bool GetDelDevPic() const override { return DelDevPic; }
    void SetDelDevPic(bool value) override { DelDevPic = value; }
    void ClearExtGrid() override;
    void GetCfgGridCell(std::int16_t& row, std::int16_t& col) const override;
    void SetCfgGridCell(std::int16_t row, std::int16_t col) override;
    void GetWheelsGridCell(std::int16_t& row, std::int16_t& col) const override;
    void SetWheelsGridCell(std::int16_t row, std::int16_t col) override;
    void ShowCurrentBank(std::int32_t bank) override;

    // ---- Public variables ----
    bool iWorkInTalvek = false;      // the family asked for: true Talvek
    std::int16_t devIndex = 0;
    bool bUserPress = false;
    std::int16_t iCurrentNodeInList = 0;
    std::int16_t iEndHistoryListIndex = 0;
    bool bLastPressPrev = false;
    bool familyChange = false;
    bool DelDevPic = false;
    bool bIgnoreLostFocus = false;
    QTreeWidgetItem* DeviceNode = nullptr;
    // The selected node of the library tree, or none before the first selection.
    QTreeWidgetItem* gSelectedNode = nullptr;
    // Named by the load step; nothing opens it.
    QString HelpFile;

    // ---- Controls ----
    QTabBar* TabStripTalvekOrvalis = nullptr;
    QFrame* TabStripTalvekOrvalisPanel = nullptr;
    QTreeWidget* OrgTree = nullptr;
    ImageList ImageList1;
    std::array<QToolButton*, 2> vbuButtonPrev{};
    QMenu* mnuHistoryPopUp = nullptr;
    std::array<QAction*, 10> mnuHistory{};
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

    // Page 1: details.
    QFrame* FrameDeviceDetails = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLineEdit* TxtName = nullptr;
    QLineEdit* TxtSname = nullptr;
    QLineEdit* TxtId = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    std::array<QLabel*, 4> Label4{};
    QCheckBox* Flag1 = nullptr;
    QGroupBox* FrameOrvalisDeviceData = nullptr;
    QLineEdit* TextSpanPan = nullptr;
    QLineEdit* TextSpanTilt = nullptr;
    QComboBox* ComboFamilyId = nullptr;
    QGroupBox* Frame4 = nullptr;
    QLabel* ImageDevPic = nullptr;
    QPushButton* ButtonBrowseDevPic = nullptr;
    QPushButton* ButtonDeleteDevPic = nullptr;
    QLabel* Image1 = nullptr;
    QGroupBox* Frame5 = nullptr;
    QPlainTextEdit* TxtComment = nullptr;
    QLabel* lblProductName = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label7 = nullptr;

    // Page 2: parameter setup.
    QFrame* PictureParametrsSetUp = nullptr;
    QTableWidget* CfgGrid = nullptr;
    QTableWidget* ExtGrid = nullptr;
    QComboBox* ParCombo = nullptr;
    QPushButton* ControlCommand = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* PictureHideForControl = nullptr;
    QListWidget* ListParam = nullptr;
    ImageList ParamIcons;
    QLabel* More = nullptr;

    // Page 3: wheel assignments.
    QFrame* PictureWheelAssign = nullptr;
    QGroupBox* frmVertWhel = nullptr;
    QLabel* PictureDimm = nullptr;
    QLabel* PictureIntensityWhell = nullptr;
    QGroupBox* frmTrackBall = nullptr;
    QLabel* PictureTrackBall = nullptr;
    QLabel* PictureTrackBallPan = nullptr;
    QLabel* PictureTrackBallTilt = nullptr;
    QFrame* Picture2 = nullptr;
    std::array<QPushButton*, 7> BankOption{};   // index = bank 1..6; 0 unused
    QLabel* Label2 = nullptr;
    QTableWidget* MSHFlexGridWheelsAssign = nullptr;
    QListWidget* ListViewDeviceParameters = nullptr;
    QComboBox* ComboWheelSense = nullptr;
    QLabel* PictureWheel = nullptr;
    QLabel* PictureTrash = nullptr;

    // Menus.
    QMenu* ParMenu = nullptr;
    QAction* ParProp = nullptr;
    QAction* DeletePar = nullptr;
    QAction* CutPar = nullptr;
    QAction* CopyPar = nullptr;
    QAction* PastePar = nullptr;
    QMenu* mnuUseControlPopUp = nullptr;
    QAction* mnuUserControl = nullptr;
    QAction* mnuNotUsingControl = nullptr;

    QStatusBar* StatusBar1 = nullptr;
    std::array<QLabel*, 5> StatusBar1Panels{};   // panels 1..5 at 0..4
    QTimer* TimerStartLoadTimer = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    enum class FormState { Created, Loaded, Unloaded };

    void BuildControls();
    void BuildToolBar();
    void BuildFamilyStrip();
    void BuildDetailsPage();
    void BuildParametersPage();
    void BuildWheelsPage();
    void BuildMenus();
    void BuildStatusBar();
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

    bool bTalvekOptionCreateType_ = false;
    std::int16_t ConsoleWheelsNum_ = 0;
    bool bInDebug_ = false;

    // The ring of visited tree nodes, positions 0 to 9.
    std::array<QTreeWidgetItem*, 10> NodeHistory{};
    // The family chosen in ComboFamilyId, applied when the details are stored.
    std::uint8_t NewFamilyId = 0;

    FormState state_ = FormState::Created;
    bool loadStepRunning_ = false;
    bool tickDeferred_ = false;
    QEventLoop* modalLoop_ = nullptr;
};
