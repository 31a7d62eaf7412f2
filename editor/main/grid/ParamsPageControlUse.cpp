// The control menu's marks and the control command's picture.
#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "grid/ParamsPage.h"

void ParamsPage::ShowControlInUse(bool inUse) {
    mnuUserControl->setChecked(inUse);
    mnuNotUsingControl->setChecked(!inUse);
    // The command wears the hidden box's picture while the channel is in use.
    ControlCommand->setIcon(inUse ? QIcon(PictureHideForControl->pixmap()) : QIcon());
}
