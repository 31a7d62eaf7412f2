// The library tree's controls, its history buttons and their state.
#include "LibraryTree.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidget>

#include "MainForm.h"
#include "Pictures.h"
#include "qtkit/FormBuilder.h"
#include "resources/Icons.h"
#include "runtime/Trap.h"

using qtkit::Named;
using qtkit::Place;

void LibraryTree::Build(QWidget* window, QWidget* toolBar, QHBoxLayout* toolRow) {
    const std::array<const char*, 2> prevNames{"vbuButtonPrev(0)", "vbuButtonPrev(1)"};
    const std::array<QString, 2> prevTips{QStringLiteral("Previous Device"), QStringLiteral("Next Device")};
    for (std::size_t i = 0; i < 2; ++i) {
        auto* b = Named(new QToolButton(toolBar), prevNames[i]);
        b->setToolTip(prevTips[i]);
        b->setArrowType(i == 0 ? Qt::LeftArrow : Qt::RightArrow);
        // This mode gives the button a separate arrow part for a menu, so a click on the main part
        // stays a plain click.
        b->setPopupMode(QToolButton::MenuButtonPopup);
        b->setEnabled(false);
        vbuButtonPrev[i] = b;
        toolRow->addWidget(b);
    }

    OrgTree = Named(new QTreeWidget(window), "OrgTree");
    OrgTree->setHeaderHidden(true);
    OrgTree->setColumnCount(1);
    OrgTree->setIconSize(QSize(16, 16));
    // In the window the tree ends at 840 + 7200 = 8040, exactly where the family tabs begin (720 +
    // 7320), so it does not cover them.
    Place(OrgTree, {180, 840, 3240, 7200});

    mnuHistoryPopUp = Named(new QMenu(QStringLiteral("History"), window), "mnuHistoryPopUp");
    // As many actions as the ring has positions. Captions count from 1 and object names from 0:
    // the first is "History1", named "mnuHistory(0)".
    for (int i = 0; i < 10; ++i) {
        QAction* a = mnuHistoryPopUp->addAction(QStringLiteral("History%1").arg(i + 1));
        a->setObjectName(QStringLiteral("mnuHistory(%1)").arg(i));
        mnuHistory[static_cast<std::size_t>(i)] = a;
    }
}

void LibraryTree::Connect() {}

void LibraryTree::LoadPictures() {
    using resources::IconSize;
    // Emptied first, so that a second call does not append a second set. The pictures get no key
    // and are found by 1-based index only.
    ImageList1.Clear();
    for (int i = 1; i <= resources::kTreeImageCount; ++i)
        ImageList1.Add(QString(),
                       BothSizes(resources::TreeImage(i, IconSize::Small), resources::TreeImage(i, IconSize::Large)));
}

// Needs Build for the tree and LoadPictures for the icon: with an empty list, ListImage(1) gives a
// null icon and the root shows no picture.
void LibraryTree::AddRoot() {
    auto* root = new QTreeWidgetItem(QStringList{QStringLiteral("Devices")});
    root->setData(0, kNodeKeyRole, QStringLiteral("f"));
    root->setIcon(0, ImageList1.ListImage(1));
    OrgTree->addTopLevelItem(root);
    OrgTree->setSortingEnabled(true);
    // Enabling sorting alone takes column and direction from the header, so both are set here.
    OrgTree->sortByColumn(0, Qt::AscendingOrder);
}

void LibraryTree::StartLoadDevices() {}

void LibraryTree::ClearHistory() {
    NodeHistory.fill(nullptr);
    // With -1 both buttons go off before the end index matters, which is why iEndHistoryListIndex
    // can keep its old value.
    iCurrentNodeInList = -1;
    UpdateHistoryButtons();
}

// The end index marks where the ring's run of visits stops, so a step must not cross it even when
// the slot beyond is filled. With cur 4 and end 3, back is off because slot 3 is the end, while
// forward is on if slot 5 holds a node.
void LibraryTree::UpdateHistoryButtons() {
    rt::Trap(u"UpdateHistoryButtons", [this] {
        const int cur = iCurrentNodeInList;
        const int end = iEndHistoryListIndex;
        auto holds = [this](int slot) { return NodeHistory.at(static_cast<std::size_t>(slot)) != nullptr; };
        bool back = false;
        bool forward = false;
        if (cur < 0) {
        } else if (cur == 0) {
            // Back from position 0 wraps to 9, unless 9 is itself the end.
            back = end < 9 && holds(9);
            forward = cur != end && holds(1);
        } else if (cur == 9) {
            back = end != 8 && holds(8);
            forward = end >= 1 && end <= 8 && holds(0);
        } else {
            back = cur - 1 != end && holds(cur - 1);
            forward = cur != end && holds(cur + 1);
        }
        vbuButtonPrev[0]->setEnabled(back);
        vbuButtonPrev[1]->setEnabled(forward);
    });
}
