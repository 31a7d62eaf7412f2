#pragma once
// The library tree beside the pages: the tree of families and devices, the
// selected node, the ring of visited nodes and its two history buttons.
//
// Nodes are remembered through qtkit::TreeNodeRef (gSelectedNode,
// DeviceNode, NodeHistory): a node that leaves the tree (reload, delete,
// family move) reads as null there, so a removed node is never reached.
// Use SelectedNode() for the item (null when there is none); add, find,
// re-key and remove nodes through the tree's procedures below or Nodes().
#include <QString>
#include <array>
#include <cstdint>

#include "FormPage.h"
#include "ImageList.h"
#include "qtkit/KeyedTree.h"

class QAction;
class QHBoxLayout;
class QMenu;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// Data roles of a library tree node: its key ("f", "FId_<id>", "c_<n>"), its
// tag ("1" changed, "New" not yet saved) and its two images (1-based indexes
// in ImageList1).
inline constexpr int kNodeKeyRole = qtkit::KeyedTree::kKeyRole;
inline constexpr int kNodeTagRole = qtkit::KeyedTree::kTagRole;
inline constexpr int kNodeImageRole = qtkit::KeyedTree::kSerialRole + 1;
inline constexpr int kNodeSelectedImageRole = qtkit::KeyedTree::kSerialRole + 2;

// The tree control's error for a key that is already in the tree.
inline constexpr int kErrKeyNotUnique = 35602;

// Node images in ImageList1.
inline constexpr int kImageRoot = 1;
inline constexpr int kImageDeviceSelected = 2;
inline constexpr int kImageDevice = 3;
inline constexpr int kImageFamilySelected = 4;
inline constexpr int kImageFamily = 5;

class LibraryTree : public FormPage {
public:
    using FormPage::FormPage;

    // The tree inside the family strip's outline, the history buttons at the
    // start of the tool bar's row, the history menu.
    void Build(QWidget* window, QWidget* toolBar, QHBoxLayout* toolRow);
    void Connect();
    void LoadPictures();

    // ---- Nodes ----
    qtkit::KeyedTree& Nodes() const { return *nodes_; }
    // The root node "Devices" (key "f"), which keeps its children sorted by text.
    void AddRoot();
    // The root: node 1 of the tree, or null.
    QTreeWidgetItem* Root() const;
    // Adds a node as the last child of parent with its key, text and images
    // (normal, selected). A key already in the tree is error 35602.
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const QString& key, const QString& text, int image,
                             int selectedImage);
    // Gives a node a new key; a key another node has is error 35602.
    void SetNodeKey(QTreeWidgetItem* node, const QString& key);
    // Removes a node and its children (from gSelectedNode and the history too).
    void RemoveNode(QTreeWidgetItem* node);
    // Removes every node; gSelectedNode and DeviceNode become null.
    void ClearNodes();
    // Expands the node's ancestors and scrolls to it.
    void EnsureVisible(QTreeWidgetItem* node);
    // The look of a device node whose file cannot be read (greyed, with the
    // cause as its tip), or its usual look again.
    static void ShowAsDamaged(QTreeWidgetItem* node, bool damaged = true);
    // The node gSelectedNode names, or null.
    QTreeWidgetItem* SelectedNode() const { return gSelectedNode.get(); }
    static bool IsRootNode(const QTreeWidgetItem* node);

    // ---- Family list and lookups ----
    // 1-based place in the tree's nodes of the family node of that ID, or 0.
    std::int32_t FindFamilyNode(std::uint8_t familyId) const;
    // The family node of that ID, or null.
    QTreeWidgetItem* FindFamilyItem(std::uint8_t familyId) const;
    // The family's name from gFamilies, "" when the ID is not there.
    static std::u16string GetFamilyName(std::uint8_t familyId);
    // The family's ID by its name (a trailing NUL on either side aside), 0 when none.
    static std::uint8_t GetFamilyIdByName(const std::u16string& name);
    // Index in gDevices of the device of that name (blanks and case aside), or -1.
    static std::int32_t FindDevIndex(const std::u16string& DevName);
    static bool IsFamilyKey(const QString& key);

    // ---- Loading ----
    // The library load into the tree by gLoadMode (deferred actions 1 and 3).
    void StartLoadDevices();
    // Rebuilds the tree as a flat list and reloads the whole library at once.
    void ReloadMain();
    // Action 3's first half: the tables back to one record, the tree back to its root.
    void ResetTreeAndTables();
    // Takes a device index and does nothing.
    void PostLoadDevice(std::int16_t iDevIndex);
    // Empties the text fields of every record.
    void DeleteDevices();

    // Reads the listed device at index whole from the library into its
    // record, prepared as after a load; the library's result, 0 when read.
    // After a failure the record holds what the read left.
    std::int32_t ReadListedDevice(std::int16_t index);

    // ---- Selection ----
    void OrgTree_NodeClick(QTreeWidgetItem* Node);
    void OrgTree_MouseMove(int Button, int Shift, float X, float Y);
    // No device shown: the page strip and the three pages are disabled, so no
    // field of an empty page takes the focus or a key.
    void DisableDevicePages();
    // A device shown: the page strip, the pages and the device commands are enabled.
    void EnableDevicePages();
    // The node under the pointer while the mouse moves over the tree, or null.
    QTreeWidgetItem* DropHighlight() const { return dropHighlight_.get(); }

    // ---- History ----
    // The enabled state of the two history buttons, from the ring.
    void UpdateHistoryButtons();
    // Forgets every visit.
    void ClearHistory();
    void vbuButtonPrev_Click(std::int16_t Index);
    void vbuButtonPrev_DropDownClick(std::int16_t Index);
    void mnuHistory_Click(std::int16_t Index);
    // The texts the drop-down list of part Index would show, nearest first.
    QStringList HistoryList(std::int16_t Index) const;

    // ---- State ----
    std::int16_t iCurrentNodeInList = 0;
    std::int16_t iEndHistoryListIndex = 0;
    bool bLastPressPrev = false;
    // The node added last.
    qtkit::TreeNodeRef DeviceNode;
    // The selected node of the library tree, or none before the first selection.
    qtkit::TreeNodeRef gSelectedNode;
    // The ring of visited tree nodes, positions 0 to 9.
    std::array<qtkit::TreeNodeRef, 10> NodeHistory{};

    // ---- Controls ----
    QTreeWidget* OrgTree = nullptr;
    ImageList ImageList1;
    std::array<QToolButton*, 2> vbuButtonPrev{};
    QMenu* mnuHistoryPopUp = nullptr;
    std::array<QAction*, 10> mnuHistory{};

private:
    void PushHistory(QTreeWidgetItem* node);
    // Drops the entries whose node has left the tree.
    void CompactHistory();
    void MoveInHistory(std::int16_t target);
    // A click's save prompt: offers the shown device when it is new or changed.
    void OfferSaveOfShownDevice();
    void ShowFamilyOrRoot(QTreeWidgetItem* node);
    // False when the device could not be loaded; the click then ends.
    bool LazyLoad(QTreeWidgetItem* node, std::int16_t index);
    // The per-device pass of both loads; found: the show load's start device.
    void AddLoadedDevices(std::int16_t n, bool orvalis, bool* found);
    void LibraryLoad(bool orvalis);
    void ShowLoad();
    void NewDeviceStart();
    void SelectRootAndShow();
    void DisableReadOnlyButtons();

    qtkit::KeyedTree* nodes_ = nullptr;
    qtkit::TreeNodeRef dropHighlight_;
};
