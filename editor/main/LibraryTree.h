#pragma once
// The library tree beside the pages: the tree of families and devices, the
// selected node, the ring of visited nodes and its two history buttons.
#include <array>
#include <cstdint>

#include "FormPage.h"
#include "ImageList.h"

class QAction;
class QHBoxLayout;
class QMenu;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// Data roles of a library tree node: its key ("f", "FId_<id>", "c_<n>") and
// its tag ("1" changed, "New" not yet saved).
inline constexpr int kNodeKeyRole = Qt::UserRole;
inline constexpr int kNodeTagRole = Qt::UserRole + 1;

class LibraryTree : public FormPage {
public:
    using FormPage::FormPage;

    // The tree inside the family strip's outline, the history buttons at the
    // start of the tool bar's row, the history menu.
    void Build(QWidget* window, QWidget* toolBar, QHBoxLayout* toolRow);
    void Connect();
    void LoadPictures();

    // The root node "Devices" (key "f"), which keeps its children sorted by text.
    void AddRoot();
    // The library load into the tree (deferred action 1).
    void StartLoadDevices();
    // The enabled state of the two history buttons, from the ring.
    void UpdateHistoryButtons();
    // Forgets every visit.
    void ClearHistory();

    // ---- State ----
    std::int16_t iCurrentNodeInList = 0;
    std::int16_t iEndHistoryListIndex = 0;
    bool bLastPressPrev = false;
    // The node added last.
    QTreeWidgetItem* DeviceNode = nullptr;
    // The selected node of the library tree, or none before the first selection.
    QTreeWidgetItem* gSelectedNode = nullptr;
    // The ring of visited tree nodes, positions 0 to 9.
    std::array<QTreeWidgetItem*, 10> NodeHistory{};

    // ---- Controls ----
    QTreeWidget* OrgTree = nullptr;
    ImageList ImageList1;
    std::array<QToolButton*, 2> vbuButtonPrev{};
    QMenu* mnuHistoryPopUp = nullptr;
    std::array<QAction*, 10> mnuHistory{};
};
