#pragma once
// When a control's focus-out is a real loss of focus. A drop-down list that
// a combo opens takes the focus from it (Qt gives the popup reason), yet the
// user is still choosing in the combo: that move is no loss.
#include <QEvent>
#include <QFocusEvent>

inline bool IsFocusLoss(const QEvent* event) {
    return event->type() == QEvent::FocusOut &&
           static_cast<const QFocusEvent*>(event)->reason() != Qt::PopupFocusReason;
}
