// The library tree's controls, its connections and its nodes.
#include "tree/LibraryTree.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>

#include "MainForm.h"
#include "Pictures.h"
#include "qtkit/FormBuilder.h"
#include "resources/Icons.h"
#include "runtime/RuntimeError.h"
#include "runtime/Trap.h"

using qtkit::Named;
using qtkit::Place;

namespace {

// Routes the two parts of the history buttons and the pointer over the tree
// to the tree's handlers: a press on a button's arrow is its drop-down click.
class TreeEvents : public QObject {
public:
    // Owned by the tree widget, so the filter goes when the widget does.
    explicit TreeEvents(LibraryTree& tree) : QObject(tree.OrgTree), tree_(tree) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Qt delivers pointer events of a scrolling view to its viewport, hence the comparison
        // with that and not with OrgTree. Returning false lets the tree handle the move as well.
        if (event->type() == QEvent::MouseMove && watched == tree_.OrgTree->viewport()) {
            const auto* m = static_cast<QMouseEvent*>(event);
            tree_.OrgTree_MouseMove(static_cast<int>(m->buttons()), static_cast<int>(m->modifiers()),
                                    static_cast<float>(m->position().x()), static_cast<float>(m->position().y()));
            return false;
        }
        // The pointer gone from the tree is over no node: the mark goes with it.
        if (event->type() == QEvent::Leave && watched == tree_.OrgTree->viewport()) {
            tree_.OrgTree_MouseMove(0, 0, -1.0F, -1.0F);
            return false;
        }
        // The second press of a quick pair arrives as a double click. Left out, it would pass the
        // filter and the button would open its menu by itself.
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick) return false;
        for (std::size_t i = 0; i < tree_.vbuButtonPrev.size(); ++i) {
            QToolButton* b = tree_.vbuButtonPrev[i];
            if (watched != b || !b->isEnabled()) continue;
            QStyleOptionToolButton option;
            option.initFrom(b);
            // The option describes a split button, so that the style answers with the rectangle of
            // the arrow part alone.
            option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
            option.features = QStyleOptionToolButton::MenuButtonPopup | QStyleOptionToolButton::HasMenu;
            const QRect arrow =
                b->style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, b);
            const auto* m = static_cast<QMouseEvent*>(event);
            // A press outside the arrow goes on to the button and ends as its clicked signal,
            // which Connect leads to vbuButtonPrev_Click.
            if (!arrow.contains(m->position().toPoint())) return false;
            tree_.vbuButtonPrev_DropDownClick(static_cast<std::int16_t>(i));
            // Swallowing the press keeps the button from opening the menu on its own.
            return true;
        }
        return false;
    }

private:
    LibraryTree& tree_;
};

// The tree control raises its node click when a key (an arrow, Home, End,
// Page Up or Down, a typed name) moves its selection, as a click does.
class KeySelectingTree : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;
    std::function<void(QTreeWidgetItem*)> keySelected;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const QTreeWidgetItem* before = currentItem();
        // The base class moves the selection first; comparing the current item before and after
        // then tells whether the key did so. An Up key on the top node changes nothing and raises
        // no click, and neither does a selection made by code.
        QTreeWidget::keyPressEvent(event);
        QTreeWidgetItem* after = currentItem();
        if (after && after != before && keySelected) keySelected(after);
    }
};

} // namespace

void LibraryTree::Build(QWidget* window, QWidget* toolBar, QHBoxLayout* toolRow) {
    const std::array<const char*, 2> prevNames{"vbuButtonPrev(0)", "vbuButtonPrev(1)"};
    const std::array<QString, 2> prevTips{QStringLiteral("Previous Device"), QStringLiteral("Next Device")};
    mnuHistoryPopUp = Named(new QMenu(QStringLiteral("History"), window), "mnuHistoryPopUp");
    // Entry 0 reads History1 and is named mnuHistory(0); the ten entries match the ten positions
    // of NodeHistory.
    for (int i = 0; i < 10; ++i) {
        QAction* a = mnuHistoryPopUp->addAction(QStringLiteral("History%1").arg(i + 1));
        a->setObjectName(QStringLiteral("mnuHistory(%1)").arg(i));
        mnuHistory[static_cast<std::size_t>(i)] = a;
    }

    for (std::size_t i = 0; i < 2; ++i) {
        auto* b = Named(new QToolButton(toolBar), prevNames[i]);
        b->setToolTip(prevTips[i]);
        b->setArrowType(i == 0 ? Qt::LeftArrow : Qt::RightArrow);
        // The menu gives the button its drop-down part; the tree opens it itself.
        b->setMenu(mnuHistoryPopUp);
        b->setPopupMode(QToolButton::MenuButtonPopup);
        // Both stay disabled until UpdateHistoryButtons finds something to go to.
        b->setEnabled(false);
        vbuButtonPrev[i] = b;
        toolRow->addWidget(b);
    }

    // Connect casts OrgTree back to KeySelectingTree, so it must be created as that type.
    OrgTree = Named(new KeySelectingTree(window), "OrgTree");
    OrgTree->setHeaderHidden(true);
    OrgTree->setColumnCount(1);
    OrgTree->setIconSize(QSize(16, 16));
    // Without tracking, Qt reports moves only while a mouse button is held, and OrgTree_MouseMove
    // would miss plain hovering.
    OrgTree->setMouseTracking(true);
    OrgTree->viewport()->setMouseTracking(true);
    Place(OrgTree, {180, 840, 3240, 7200});
    nodes_ = new qtkit::KeyedTree(OrgTree);
}

// Needs the controls from Build. One filter object serves the viewport and both buttons, telling
// them apart by the watched object.
void LibraryTree::Connect() {
    auto* events = new TreeEvents(*this);
    OrgTree->viewport()->installEventFilter(events);
    for (QToolButton* b : vbuButtonPrev) b->installEventFilter(events);
    connect(OrgTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { OrgTree_NodeClick(item); });
    static_cast<KeySelectingTree*>(OrgTree)->keySelected = [this](QTreeWidgetItem* item) { OrgTree_NodeClick(item); };
    // Whatever road a node leaves by, the ring closes up and the buttons follow.
    QAbstractItemModel* model = OrgTree->model();
    // Removing single nodes reports rows, whereas QTreeWidget::clear resets the model, so both
    // signals are needed.
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { UpdateHistoryButtons(); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { UpdateHistoryButtons(); });
    for (std::size_t i = 0; i < vbuButtonPrev.size(); ++i)
        connect(vbuButtonPrev[i], &QToolButton::clicked, this,
                [this, i] { vbuButtonPrev_Click(static_cast<std::int16_t>(i)); });
    for (std::size_t i = 0; i < mnuHistory.size(); ++i)
        connect(mnuHistory[i], &QAction::triggered, this,
                [this, i] { mnuHistory_Click(static_cast<std::int16_t>(i)); });
}

void LibraryTree::LoadPictures() {
    using resources::IconSize;
    // Image numbers are positions in this list, starting at 1. Emptying it first keeps picture i
    // at index i when the pictures are loaded again. AddNode reads the list, so this has to run
    // before nodes are added.
    ImageList1.Clear();
    for (int i = 1; i <= resources::kTreeImageCount; ++i)
        ImageList1.Add(QString(),
                       BothSizes(resources::TreeImage(i, IconSize::Small), resources::TreeImage(i, IconSize::Large)));
}

// ---- Nodes ----

QTreeWidgetItem* LibraryTree::AddNode(QTreeWidgetItem* parent, const QString& key, const QString& text, int image,
                                      int selectedImage) {
    // Both images go into one icon under different modes, and Qt picks the selected one by itself.
    // For a device, image 3 fills the normal mode and image 2 the selected mode, each in every
    // size it has.
    QIcon icon;
    for (const auto& [index, mode] : {std::pair{image, QIcon::Normal}, std::pair{selectedImage, QIcon::Selected}}) {
        const QIcon picture = ImageList1.ListImage(index);
        for (const QSize& size : picture.availableSizes()) icon.addPixmap(picture.pixmap(size), mode);
    }
    QTreeWidgetItem* node = nodes_->Add(parent, key, text, icon);
    // A null node means the key was taken; the error leaves before any image role is written.
    if (!node) rt::Raise(kErrKeyNotUnique, u"Key is not unique in collection");
    node->setData(0, kNodeImageRole, image);
    node->setData(0, kNodeSelectedImageRole, selectedImage);
    return node;
}

void LibraryTree::SetNodeKey(QTreeWidgetItem* node, const QString& key) {
    if (!node) rt::Raise(rt::ErrObjectNotSet);
    if (!nodes_->SetKey(node, key)) rt::Raise(kErrKeyNotUnique, u"Key is not unique in collection");
}

void LibraryTree::RemoveNode(QTreeWidgetItem* node) { nodes_->Remove(node); }

void LibraryTree::ClearNodes() {
    nodes_->Clear();
    // NodeHistory needs no reset here: its references read as null once their nodes are gone.
    gSelectedNode.reset();
    DeviceNode.reset();
    dropHighlight_.reset();
}

void LibraryTree::AddRoot() {
    // Runs on an emptied tree, since a second node with key f would raise error 35602. Being added
    // first also makes this node number 1, which Root relies on.
    AddNode(nullptr, QStringLiteral("f"), QStringLiteral("Devices"), kImageRoot, kImageRoot);
    OrgTree->setSortingEnabled(true);
    OrgTree->sortByColumn(0, Qt::AscendingOrder);
}

QTreeWidgetItem* LibraryTree::Root() const { return nodes_->NodeAt(1); }

// Goes by the visible text, not the key, so a change of the root's caption in AddRoot has to be
// made here too.
bool LibraryTree::IsRootNode(const QTreeWidgetItem* node) { return node && node->text(0) == QStringLiteral("Devices"); }

void LibraryTree::EnsureVisible(QTreeWidgetItem* node) {
    if (!node) return;
    // Starts at the parent, so the node's own children stay folded or open as they were. The
    // ancestors are opened first because the node has no place to scroll to while one of them is
    // closed.
    for (QTreeWidgetItem* p = node->parent(); p; p = p->parent()) p->setExpanded(true);
    OrgTree->scrollToItem(node);
}
