// The ring of visited tree nodes behind the Previous/Next button and its
// drop-down list. Ten positions hold one run of at most nine entries that ends
// at iEndHistoryListIndex; the position after the newest is always empty.
// Moves follow the ring (9 is followed by 0) for the enabling, the click and
// the lists alike, so an enabled part always moves.
#include <QMenu>
#include <QToolButton>
#include <QTreeWidget>
#include <vector>

#include "MainForm.h"
#include "runtime/ScopedFlag.h"
#include "runtime/Trap.h"
#include "tree/LibraryTree.h"

namespace {

constexpr int kSlots = 10;
int After(int slot) { return (slot + 1) % kSlots; }
int Before(int slot) { return (slot + kSlots - 1) % kSlots; }

} // namespace

void LibraryTree::ClearHistory() {
    for (auto& entry : NodeHistory) entry.reset();
    iCurrentNodeInList = -1;
    UpdateHistoryButtons();
}

// Entries whose node has left the tree drop out of the run; the run closes
// up from its oldest entry, and the position moves to the nearest older entry
// still there (or the nearest newer one).
void LibraryTree::CompactHistory() {
    auto slot = [this](int i) -> qtkit::TreeNodeRef& { return NodeHistory[static_cast<std::size_t>(i)]; };
    auto written = [&](int i) { return slot(i).Expired() || static_cast<bool>(slot(i)); };
    bool expired = false;
    for (const auto& entry : NodeHistory) expired = expired || entry.Expired();
    if (!expired) return;

    // The run: back from the newest over the positions written.
    int start = iEndHistoryListIndex;
    int length = 0;
    if (written(start)) {
        length = 1;
        while (length < kSlots - 1 && written(Before(start))) {
            start = Before(start);
            ++length;
        }
    }
    std::vector<qtkit::TreeNodeRef> live;
    int current = -1;
    bool takeNext = false;
    for (int k = 0, i = start; k < length; ++k, i = After(i)) {
        if (slot(i)) {
            live.push_back(slot(i));
            if (takeNext) current = static_cast<int>(live.size()) - 1;
            takeNext = false;
        }
        if (i == iCurrentNodeInList) {
            if (!live.empty())
                current = static_cast<int>(live.size()) - 1;
            else
                takeNext = true;
        }
    }
    for (auto& entry : NodeHistory) entry.reset();
    if (live.empty()) {
        iCurrentNodeInList = -1;
        return;
    }
    for (std::size_t k = 0; k < live.size(); ++k) slot((start + static_cast<int>(k)) % kSlots) = live[k];
    iEndHistoryListIndex = static_cast<std::int16_t>((start + static_cast<int>(live.size()) - 1) % kSlots);
    if (iCurrentNodeInList >= 0 && current >= 0)
        iCurrentNodeInList = static_cast<std::int16_t>((start + current) % kSlots);
    else
        iCurrentNodeInList = -1;
}

void LibraryTree::PushHistory(QTreeWidgetItem* node) {
    CompactHistory();
    iCurrentNodeInList = static_cast<std::int16_t>(iCurrentNodeInList >= kSlots - 1 ? 0 : iCurrentNodeInList + 1);
    if (iCurrentNodeInList != iEndHistoryListIndex) {
        // Drops what lay ahead of the position; from a run of nine that is
        // the whole run, so the ring never fills up.
        for (int i = After(iCurrentNodeInList); NodeHistory[static_cast<std::size_t>(i)]; i = After(i))
            NodeHistory[static_cast<std::size_t>(i)].reset();
    }
    iEndHistoryListIndex = iCurrentNodeInList;
    NodeHistory[static_cast<std::size_t>(iCurrentNodeInList)] = nodes_->Ref(node);
}

void LibraryTree::UpdateHistoryButtons() {
    rt::Trap(u"UpdateHistoryButtons", [this] {
        CompactHistory();
        const int cur = iCurrentNodeInList;
        const int end = iEndHistoryListIndex;
        auto holds = [this](int slot) { return static_cast<bool>(NodeHistory.at(static_cast<std::size_t>(slot))); };
        const bool back = cur >= 0 && Before(cur) != end && holds(Before(cur));
        const bool forward = cur >= 0 && cur != end && holds(After(cur));
        vbuButtonPrev.at(0)->setEnabled(back);
        vbuButtonPrev.at(1)->setEnabled(forward);
    });
}

void LibraryTree::MoveInHistory(std::int16_t target) {
    iCurrentNodeInList = target;
    {
        rt::ScopedFlag replaying(form_.bUserPress);
        OrgTree_NodeClick(NodeHistory.at(static_cast<std::size_t>(target)).get());
    }
    UpdateHistoryButtons();
}

void LibraryTree::vbuButtonPrev_Click(std::int16_t Index) {
    rt::Trap(u" vbuButtonPrev_Click", [&] {
        CompactHistory();
        const int cur = iCurrentNodeInList;
        if (cur < 0 || !NodeHistory.at(static_cast<std::size_t>(cur))) return;
        int target = -1;
        if (Index == 0) {
            if (Before(cur) != iEndHistoryListIndex) target = Before(cur);
        } else if (cur != iEndHistoryListIndex) {
            target = After(cur);
        }
        if (target < 0 || !NodeHistory.at(static_cast<std::size_t>(target))) return;
        MoveInHistory(static_cast<std::int16_t>(target));
    });
}

QStringList LibraryTree::HistoryList(std::int16_t Index) const {
    QStringList list;
    const int cur = iCurrentNodeInList;
    if (cur < 0) return list;
    auto node = [this](int slot) { return NodeHistory.at(static_cast<std::size_t>(slot)).get(); };
    if (Index == 0) {
        for (int slot = Before(cur); node(slot) && slot != iEndHistoryListIndex && list.size() < kSlots;
             slot = Before(slot))
            list << node(slot)->text(0);
    } else {
        for (int slot = cur; slot != iEndHistoryListIndex && node(After(slot)) && list.size() < kSlots;
             slot = After(slot))
            list << node(After(slot))->text(0);
    }
    return list;
}

void LibraryTree::vbuButtonPrev_DropDownClick(std::int16_t Index) {
    rt::Trap(u" vbuButtonPrev_DropDownClick", [&] {
        CompactHistory();
        bLastPressPrev = Index == 0;
        const QStringList list = HistoryList(Index);
        if (list.isEmpty()) return;
        for (int i = 0; i < kSlots; ++i) {
            QAction* item = mnuHistory.at(static_cast<std::size_t>(i));
            item->setVisible(i < list.size());
            if (i < list.size()) item->setText(list.at(i));
        }
        QToolButton* b = vbuButtonPrev.at(Index == 0 ? 0 : 1);
        mnuHistoryPopUp->popup(b->mapToGlobal(QPoint(b->width(), b->height())));
    });
}

void LibraryTree::mnuHistory_Click(std::int16_t Index) {
    rt::Trap(u"mnuHistory_Click", [&] {
        int target = bLastPressPrev ? iCurrentNodeInList - (Index + 1) : (iCurrentNodeInList + Index + 1) % kSlots;
        if (target < 0) target += kSlots;
        if (target < 0 || target >= kSlots || !NodeHistory.at(static_cast<std::size_t>(target))) return;
        MoveInHistory(static_cast<std::int16_t>(target));
    });
}
