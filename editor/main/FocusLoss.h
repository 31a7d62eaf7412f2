#pragma once
// When a combo's focus-out is a real loss of focus. Opening its drop-down
// list moves the focus into the list (first with the popup reason, then to
// the list's view), yet the user is still choosing in the combo: neither
// move is a loss.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>

inline bool IsFocusLoss(const QComboBox* combo, const QEvent* event) {
    if (event->type() != QEvent::FocusOut) return false;
    if (static_cast<const QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) return false;
    const QWidget* now = QApplication::focusWidget();
    return !now || now->window() != combo->view()->window();
}
