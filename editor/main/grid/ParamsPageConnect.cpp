// The parameter-setup page's connections: the grids' mouse events, the
// chooser's keys and focus, the menus and the control button.
#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>

#include "MainForm.h"
#include "grid/ParamsPage.h"

// Routes the user's input to the page's handlers. Connect makes the page the event filter of both
// grid viewports and of the chooser, and ties the menu actions and the control button to their
// methods, so all of these must have been created before it runs. eventFilter then turns raw mouse
// events into press, click and double-click calls. It returns false for them, so the grids still
// do their own selecting after the handler has run.
void ParamsPage::Connect() {
    CfgGrid->viewport()->installEventFilter(this);
    ExtGrid->viewport()->installEventFilter(this);
    // Without tracking, moves arrive only while a button is held, and the tooltip would not be
    // updated on plain hovering.
    ExtGrid->viewport()->setMouseTracking(true);
    ParCombo->installEventFilter(this);

    // This signal comes only from a choice by the user, so the setCurrentIndex(-1) in ComParInit
    // does not count as one.
    connect(ParCombo, &QComboBox::activated, this, [this] { ParCombo_Click(); });
    connect(CopyPar, &QAction::triggered, this, [this] { CopyPar_Click(); });
    connect(CutPar, &QAction::triggered, this, [this] { CutPar_Click(); });
    connect(PastePar, &QAction::triggered, this, [this] { PastePar_Click(); });
    connect(DeletePar, &QAction::triggered, this, [this] { DeletePar_Click(); });
    connect(ParProp, &QAction::triggered, this, [this] { ParProp_Click(); });
    connect(ControlCommand, &QPushButton::clicked, this, [this] { ControlCommand_Click(); });
    connect(mnuUserControl, &QAction::triggered, this, [this] { mnuUserControl_Click(); });
    connect(mnuNotUsingControl, &QAction::triggered, this, [this] { mnuNotUsingControl_Click(); });
}

bool ParamsPage::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == ParCombo) {
        // Every key typed into the chooser is discarded; its open list still
        // takes the keys that choose.
        if (type == QEvent::KeyPress || type == QEvent::ShortcutOverride) return type == QEvent::KeyPress;
        // Opening the list also takes the focus, with the popup reason. Clearing the chooser then
        // would remove the entries before one could be chosen.
        if (type == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            ParCombo_LostFocus();
        return false;
    }
    const bool onCfgGrid = watched == CfgGrid->viewport();
    const bool onExtGrid = watched == ExtGrid->viewport();
    if (!onCfgGrid && !onExtGrid) return false;
    // The cast to QMouseEvent below depends on this test, since the viewports also send paint,
    // resize and other events through here.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseMove)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint pos = mouse->position().toPoint();
    if (onCfgGrid) {
        // Mouse events the chooser passes on to the grid are not the grid's own.
        QWidget* child = CfgGrid->viewport()->childAt(pos);
        // Otherwise a click on the open chooser would reach CfgGrid_Click, which hides and empties
        // it.
        if (child && (child == ParCombo || ParCombo->isAncestorOf(child))) return false;
        switch (type) {
            case QEvent::MouseButtonPress:
                CfgGrid_MouseDown(mouse->button(), pos, mouse->globalPosition().toPoint());
                break;
            case QEvent::MouseButtonDblClick:
                if (mouse->button() == Qt::LeftButton) {
                    // The release that ends a double-click is no click.
                    releaseEndsDblClick_ = true;
                    CfgGrid_DblClick(pos);
                }
                break;
            case QEvent::MouseButtonRelease:
                if (mouse->button() == Qt::LeftButton) {
                    // A left double-click arrives as press, release, double-click, release. The
                    // handlers run as CfgGrid_MouseDown, CfgGrid_Click, CfgGrid_DblClick and then
                    // nothing; the flag is cleared here so that the next release is a click again.
                    if (releaseEndsDblClick_)
                        releaseEndsDblClick_ = false;
                    else
                        CfgGrid_Click(pos);
                }
                break;
            default:
                break;
        }
        return false;
    }
    switch (type) {
        case QEvent::MouseButtonPress:
            ExtGrid_MouseDown(mouse->button(), mouse->globalPosition().toPoint());
            break;
        case QEvent::MouseButtonDblClick:
            if (mouse->button() == Qt::LeftButton) ExtGrid_DblClick();
            break;
        case QEvent::MouseMove:
            ExtGrid_MouseMove();
            break;
        default:
            break;
    }
    return false;
}
