// The one-shot timer of deferred actions: each enabling gives one tick.
#include <QApplication>
#include <QTimer>
#include <QTreeWidget>

#include "MainForm.h"
#include "model/Globals.h"
#include "model/Wait.h"
#include "runtime/Trap.h"

using model::gNoDevices;
using model::gStartLoadAction;

namespace {

// The wait of an armed reload. The tick ends it; a window that goes away
// before its tick takes the wait with it.
class ReloadWait : public QObject {
public:
    explicit ReloadWait(MainForm& form) : QObject(&form) {
        setObjectName(kName);
        model::BeginWait();
    }
    // The armed wait of a window, or null. Found by name: the class has no
    // meta-object of its own for findChild to tell it by.
    static ReloadWait* Of(MainForm& form) {
        return dynamic_cast<ReloadWait*>(form.findChild<QObject*>(kName, Qt::FindDirectChildrenOnly));
    }
    ~ReloadWait() override {
        if (ended_) return;
        // The window is being destroyed: only what its wait changed outside it is undone.
        model::AbandonWait();
        if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    }
    void End() {
        ended_ = true;
        model::EndWait();
    }
    ReloadWait(const ReloadWait&) = delete;
    ReloadWait& operator=(const ReloadWait&) = delete;

private:
    static inline const QString kName = QStringLiteral("ReloadWait");
    bool ended_ = false;
};

} // namespace

void MainForm::ArmReload() {
    if (!ReloadWait::Of(*this)) new ReloadWait(*this);
    gStartLoadAction = 3;
    TimerStartLoadTimer->start();
}

void MainForm::TimerStartLoadTimer_Timer() {
    if (loadStepRunning_) {
        // A tick never runs inside the load step; it follows it.
        tickDeferred_ = true;
        return;
    }
    // The wait of an armed reload lasts until the reload is done.
    ReloadWait* armed = ReloadWait::Of(*this);
    const bool done = rt::Trap(u"TimerStartLoadTimer_Timer", [this] {
        TimerStartLoadTimer->stop();
        switch (gStartLoadAction) {
            case 1:
                Tree.StartLoadDevices();
                break;
            case 2:
                FinishSaveAs();
                break;
            case 3: {
                Tree.ResetTreeAndTables();
                QTreeWidgetItem* root = Tree.Root();
                Tree.OrgTree->setCurrentItem(root);
                Tree.OrgTree_NodeClick(root);
                TimerStartLoadTimer->stop();
                Tree.StartLoadDevices();
                if (gNoDevices == 0) {
                    // The root is selected and shown; the details page shows what the selection holds.
                    root = Tree.Root();
                    Tree.OrgTree->setCurrentItem(root);
                    Tree.EnsureVisible(root);
                    Tree.gSelectedNode = Tree.Nodes().Ref(Tree.OrgTree->currentItem());
                    Details.Refresh_Tab1();
                }
                break;
            }
            default:
                break;
        }
    });
    if (done) TimerStartLoadTimer->stop();
    if (armed) {
        armed->End();
        delete armed;
    }
}
