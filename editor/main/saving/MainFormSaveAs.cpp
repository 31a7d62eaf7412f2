// The Save-In road: the save-location dialog, then the write at the timer's
// next tick, of the device that was current when the dialog closed.
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "MainForm.h"
#include "model/Globals.h"
#include "model/Wait.h"
#include "qtkit/Prompt.h"
#include "runtime/Trap.h"
#include "saving/SaveAsForm.h"
#include "saving/SaveMessages.h"

void MainForm::SaveAsButton_Click() {
    rt::Trap(u"SaveAsButton_Click", [this] {
        {
            SaveAsForm dialog(this);
            dialog.exec();
        }
        // Whatever the answer, the timer finishes the road; until it does, the
        // window waits, so no other device can be clicked into its place.
        if (saveAsChoice_.waiting) EndWait();
        saveAsChoice_ = SaveAsChoice{Tree.gSelectedNode, devIndex, model::gSaveAsOk,
                                     LibraryTree::IsRootNode(Tree.OrgTree->currentItem())};
        if (saveAsChoice_.waiting) BeginWait();
        model::gStartLoadAction = 2;
        TimerStartLoadTimer->start();
    });
}

void MainForm::FinishSaveAs() {
    const SaveAsChoice choice = std::exchange(saveAsChoice_, SaveAsChoice{});
    struct WaitEnded {
        MainForm& form;
        bool waiting;
        ~WaitEnded() {
            if (waiting) form.EndWait();
        }
    } waitEnded{*this, choice.waiting};
    if (!model::gSaveAsOk) return;
    // With the root selected every device of the tree is written.
    if (choice.wholeTree && LibraryTree::IsRootNode(Tree.OrgTree->currentItem())) {
        ExportDevice(model::gCreationType, false, false);
        return;
    }
    if (!choice.node) {
        model::gSaveAsOk = false;
        qtkit::MsgBox(save_texts::kNothingSelected, qtkit::vbOKOnly);
        return;
    }
    // The device chosen is the one written, or none at all.
    const bool same = choice.node == Tree.gSelectedNode && choice.index == devIndex;
    if (!same) {
        model::gSaveAsOk = false;
        return;
    }
    ExportDevice(model::gCreationType, false, false);
}
