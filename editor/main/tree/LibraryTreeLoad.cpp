// The library load into the tree, in the three start modes.
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTreeWidget>

#include "MainForm.h"
#include "model/DeviceList.h"
#include "model/DevicePreparation.h"
#include "model/Globals.h"
#include "model/GridRules.h"
#include "model/InstanceMarks.h"
#include "model/Listing.h"
#include "model/Paths.h"
#include "model/Stelvar.h"
#include "model/StringTable.h"
#include "model/Wait.h"
#include "model/WheelRules.h"
#include "qtkit/Prompt.h"
#include "runtime/Convert.h"
#include "runtime/RuntimeError.h"
#include "runtime/Trap.h"
#include "tree/LibraryTree.h"

using namespace model;

namespace {

// The status bar is repainted during a load at most this often.
constexpr qint64 kProgressRepaintMs = 50;

// A listed entry without its trailing NUL.
std::u16string EntryName(const std::u16string& entry) {
    // Only one NUL is cut, so a second one would stay in the name. The empty test has to come
    // first, because back() on an empty string is undefined.
    return !entry.empty() && entry.back() == u'\0' ? entry.substr(0, entry.size() - 1) : entry;
}

// The part of entry before the first occurrence of ext (exact case), or the whole entry.
std::u16string BeforeExtension(const std::u16string& entry, const std::u16string& ext) {
    // Callers pass ext with its leading dot. With ext ".x", "Pump.x" gives "Pump", and
    // "Pump.x.old" gives "Pump" too, since the first match counts. Whatever follows the match goes
    // with it, a trailing NUL included; without a match the NUL stays.
    const std::size_t at = entry.find(ext);
    return at == std::u16string::npos ? entry : entry.substr(0, at);
}

// Shows the load's progress in panels 3 and 2 while the window is busy: the
// texts go in and the bar is repainted at most every 50 ms, and always for
// the last device, so the bar ends showing what every step wrote.
class ProgressShown {
public:
    // The clock starts here, so a first Show within 50 ms is dropped unless it is marked as last.
    explicit ProgressShown(MainForm& form) : form_(form) { clock_.start(); }

    void Show(const QString& panel3, const QString& panel2, bool last) {
        // A skipped call leaves the labels untouched as well, so they keep the text of the last
        // call that got through.
        if (!last && clock_.elapsed() < kProgressRepaintMs) return;
        form_.StatusBar1Panels[2]->setText(panel3);
        form_.StatusBar1Panels[1]->setText(panel2);
        // The load doesn't return to the event loop between devices, so an ordinary update would
        // wait until the end; repaint() draws at once.
        form_.StatusBar1->repaint();
        clock_.restart();
    }

private:
    MainForm& form_;
    QElapsedTimer clock_;
};

// Used when a node key is refused. The record stays in gDevices; only its tree node is missing.
void ShowNotUnique(const DeviceRecord& device) {
    qtkit::MsgBox(QStringLiteral("Device ID %1 is not unique.\r\nCan't load Device %2")
                      .arg(device.Id)
                      .arg(QString::fromStdU16String(device.Name.Str())),
                  qtkit::vbOKOnly);
}

// Keeps the nodes added in a scope out of the view until it ends, also on a failure.
class NodeBatch {
public:
    explicit NodeBatch(qtkit::KeyedTree& tree) : tree_(tree) { tree_.BeginBatch(); }
    ~NodeBatch() { tree_.EndBatch(); }
    // A copy would call EndBatch a second time for one BeginBatch.
    NodeBatch(const NodeBatch&) = delete;
    NodeBatch& operator=(const NodeBatch&) = delete;

private:
    qtkit::KeyedTree& tree_;
};

} // namespace

void LibraryTree::StartLoadDevices() {
    rt::Trap(u"StartLoadDevices", [this] {
        bool orvalis = true;
        // This option overrides whatever mode was set before: it always means a normal, writable
        // load. The show and new-device modes are therefore reached only with orvalis true.
        if (form_.bTalvekOptionCreateType()) {
            orvalis = false;
            gLoadMode = SM_NORMAL;
            gLibraryReadOnly = false;
        }
        gNoDevices = -1;
        InitDeviceForLoadData();
        switch (gLoadMode) {
            case SM_NORMAL:
                LibraryLoad(orvalis);
                break;
            case SM_SHOW_DEVICE:
                ShowLoad();
                break;
            case SM_NEW_DEVICE:
                NewDeviceStart();
                break;
            default:
                break;
        }
    });
}

// Turns the first n records of gDevices into tree nodes and grid tables. Needs n of at least 1, a
// sized device list and an existing root. found may be null; otherwise it becomes true once a
// record carries gStartDeviceId, and is never set back to false.
void LibraryTree::AddLoadedDevices(std::int16_t n, bool orvalis, bool* found) {
    gWheelCells.ReDimPreserve(n - 1);
    QTreeWidgetItem* root = Root();
    if (!root) rt::Raise(rt::ErrObjectNotSet);
    ProgressShown progress(form_);
    {
        // The batch closes with this block, before EnsureVisible below scrolls to a node that was
        // held out of the view until then.
        NodeBatch batch(*nodes_);
        QTreeWidgetItem* lastVisible = nullptr;
        for (std::int16_t k = 0; k < n; ++k) {
            PrepareDeviceAfterLoadData(k);
            ClearParInstanceMarks(k);
            const DeviceRecord& device = gDevices[k];
            const QString name = QString::fromStdU16String(device.Name.Str());

            QTreeWidgetItem* parent = root;
            if (orvalis) {
                // A family node is made when its first device turns up, so a family without
                // devices gets none. The key built here must match the one FindFamilyItem looks
                // for, or each device would try to add its family again.
                parent = FindFamilyItem(device.FamilyId);
                if (!parent)
                    parent = AddNode(root, QStringLiteral("FId_%1").arg(device.FamilyId),
                                     QString::fromStdU16String(GetFamilyName(device.FamilyId)), kImageFamily,
                                     kImageFamilySelected);
            }
            gDeviceCount = rt::ToI16(static_cast<long long>(gDeviceCount) + 1);
            // With orvalis the ID alone is the key, so a repeated ID is detected as a key error.
            // Otherwise the running count makes keys differ even for equal IDs: ID 3 at count 4
            // gives "c_3_4".
            const QString key = orvalis ? QStringLiteral("c_%1").arg(device.Id)
                                        : QStringLiteral("c_%1_%2").arg(device.Id).arg(gDeviceCount);
            try {
                QTreeWidgetItem* node = AddNode(parent, key, name, kImageDevice, kImageDeviceSelected);
                DeviceNode = nodes_->Ref(node);
                if (!orvalis) lastVisible = node;
            } catch (const rt::RuntimeError& e) {
                // Only a duplicate key is tolerated: the user is told and the loop goes on with
                // this same k, so the grid tables still line up with gDevices. Other errors end
                // the load in the trap of StartLoadDevices.
                if (e.Number() != kErrKeyNotUnique) throw;
                ShowNotUnique(device);
            }
            if (found && device.Id == gStartDeviceId) *found = true;

            // The block for k must exist before GridReset and BuildMyGrid address it.
            gGridBlocks.ReDimPreserve(k);
            GridReset(k);
            BuildMyGrid(k);
            if (orvalis) {
                BuildMyWheelGrid(k);
                MakeSureAllSpecialWHeelPAramsAsAsgnment(k, true);
            }
            gNoDevices = 0;
            // k counts from 0 and the text from 1: k = 0 of 12 devices shows "(1/12)".
            progress.Show(QStringLiteral("Loaded Device ") + name, QStringLiteral("(%1/%2)").arg(k + 1).arg(n),
                          k == n - 1);
        }
        // Family nodes and the devices of the root are made visible: the
        // root stays open.
        root->setExpanded(true);
        if (lastVisible) DeviceNode = nodes_->Ref(lastVisible);
    }
    if (QTreeWidgetItem* last = DeviceNode.get(); last && !orvalis) EnsureVisible(last);
}

// Lists the library without reading every device in full: records get a name and the not-loaded
// flag, and the details come later through LazyLoad.
void LibraryTree::LibraryLoad(bool orvalis) {
    form_.TabStripTalvekOrvalis->setEnabled(true);
    const std::int16_t n = ListDeviceFolders();
    if (n <= 0) {
        gNoDevices = -1;
    } else {
        WaitScope wait;
        ResizeDeviceList(rt::ToI16(n - 1));
        const std::u16string ext = u"." + LoadResString(orvalis ? kResOrvalisExt : kResTalvekExt);
        for (std::int16_t i = 0; i < n; ++i) {
            DeviceRecord& device = gDevices[i];
            device.Name = BeforeExtension(gFileNames[i], ext);
            // The index stands in as ID for a start, which gives each listed record a different
            // number.
            device.Id = i;
            device.Flags = kNotLoadedFlag;
        }
        // The last argument is true because the clock of this temporary has only just started;
        // otherwise the text would be dropped.
        ProgressShown(form_).Show(QStringLiteral("Getting Data"), QStringLiteral("Please Wait..."), true);
        if (orvalis) {
            // A failure here is reported but doesn't stop the load; the listed devices still get
            // their nodes.
            const std::int32_t result = LoadDeviceList(JoinPath(gDirPath, EntryName(gFileNames[n - 1])), 1, gDevices);
            if (result != 0)
                qtkit::MsgBox(QStringLiteral("An Error Appeared while Loading Devices\r\n"
                                             "Possible Reason: Some Devices are not registered in the Library"),
                              qtkit::vbOKOnly);
        }
        AddLoadedDevices(n, orvalis, nullptr);
    }
    SelectRootAndShow();
    form_.Wheels.InitWheelsGrid();
    DisableReadOnlyButtons();
}

// Reads the devices under gShowDevicePath in one LoadDevice call and opens the one with
// gStartDeviceId. If it isn't found, or nothing was listed or loaded, the root is selected
// instead.
void LibraryTree::ShowLoad() {
    form_.TabStripTalvekOrvalis->setEnabled(true);
    bool found = false;
    const std::int16_t n = ListShowDeviceFolders();
    if (n <= 0) {
        gNoDevices = -1;
    } else {
        WaitScope wait;
        ResizeDeviceList(rt::ToI16(n - 1));
        const std::u16string ext = u"." + LoadResString(kResOrvalisExt);
        // BeforeExtension returns the entry whole when the extension is absent, so EntryName still
        // has to take off a possible NUL before the path is joined.
        const std::u16string path = JoinPath(gShowDevicePath, EntryName(BeforeExtension(gFileNames[0], ext)));
        for (std::int16_t i = 0; i < n; ++i) {
            StoreLoadedDevice(i);
            gDevices[i].Name = gFileNames[i];
            gDevices[i].Id = i;
        }
        ProgressShown(form_).Show(QStringLiteral("Getting Data"), QStringLiteral("Please Wait..."), true);
        const std::int32_t result = LoadDevice(path, path, 1, gDevices);
        gWheelCells.ReDimPreserve(n - 1);
        if (result == 0) {
            AddLoadedDevices(n, true, &found);
        } else {
            // Nothing usable came back: one cleaned record, no node.
            PrepareDeviceAfterLoadData(0);
            ClearParInstanceMarks(0);
            // The device list and both tables shrink together to the single index 0, so their
            // bounds keep matching.
            ResizeDeviceList(0);
            gWheelCells.ReDimPreserve(0);
            gGridBlocks.ReDimPreserve(0);
        }
    }
    // Looking up by ID alone works because AddLoadedDevices was called with orvalis true, which
    // makes keys of the form "c_ID".
    QTreeWidgetItem* start = found ? nodes_->Find(QStringLiteral("c_%1").arg(gStartDeviceId)) : nullptr;
    if (start) {
        OrgTree->setCurrentItem(start);
        gSelectedNode = nodes_->Ref(start);
        // The handler is called directly, so the start device gets its history entry, page refresh
        // and enabled pages just as after a user's click.
        OrgTree_NodeClick(start);
    } else {
        OrgTree->setCurrentItem(Root());
    }
    EnsureVisible(OrgTree->currentItem());
    form_.Wheels.InitWheelsGrid();
    DisableReadOnlyButtons();
}

// Nothing is listed or read in this mode. The root is selected and the wheel grid set up before
// AddDevice takes over.
void LibraryTree::NewDeviceStart() {
    form_.DeleteButton->setEnabled(false);
    SelectRootAndShow();
    form_.Wheels.InitWheelsGrid();
    form_.AddDevice();
}

void LibraryTree::SelectRootAndShow() {
    QTreeWidgetItem* root = Root();
    OrgTree->setCurrentItem(root);
    EnsureVisible(root);
}

// Only switches buttons off; for a writable library they keep their state. SaveButton isn't
// handled here: EnableDevicePages leaves it off when the library is read-only.
void LibraryTree::DisableReadOnlyButtons() {
    if (!gLibraryReadOnly) return;
    for (QPushButton* b : {form_.SaveAsButton, form_.NewButton, form_.DeleteButton, form_.DirectoryButton})
        b->setEnabled(false);
}
