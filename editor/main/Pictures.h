#pragma once
// Small helpers for the window's pictures.
#include <QIcon>
#include <QLabel>
#include <QPixmap>

// One icon holding a picture's small and large forms.
inline QIcon BothSizes(const QPixmap& small, const QPixmap& large) {
    QIcon icon;
    if (!small.isNull()) icon.addPixmap(small);
    if (!large.isNull()) icon.addPixmap(large);
    return icon;
}

// Shows a picture in a label; a missing one leaves the label as it was.
inline void ShowPicture(QLabel* label, const QPixmap& picture) {
    if (!picture.isNull()) label->setPixmap(picture);
}
