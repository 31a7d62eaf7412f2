// The enabled state of the two history buttons, from the ring of visited nodes.
#include <QToolButton>

#include "MainForm.h"
#include "runtime/Trap.h"

// Enables back and forward by testing the neighbour slots in a ring of ten, where 0 and 9 adjoin.
// A step needs a filled slot and must not cross the end index: with end and cur both 3, forward is
// off; with cur 4, back is off.
void MainForm::UpdateHistoryButtons() {
    rt::Trap(u"UpdateHistoryButtons", [this] {
        const int cur = iCurrentNodeInList;
        const int end = iEndHistoryListIndex;
        auto holds = [this](int slot) { return NodeHistory.at(static_cast<std::size_t>(slot)) != nullptr; };
        bool back = false;
        bool forward = false;
        if (cur < 0) {
        } else if (cur == 0) {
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
