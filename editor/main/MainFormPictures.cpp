// The window's pictures and image lists, from the editor's own resources.
#include <QPushButton>

#include "MainForm.h"
#include "Pictures.h"
#include "resources/Icons.h"

// Fills the window icon, the parameter icon list and the close button from the resources, then
// lets each page load its own. ParamIcons is emptied first, so a repeated call starts afresh; the
// palette later takes its images from it.
void MainForm::LoadPictures() {
    using resources::IconSize;

    setWindowIcon(resources::AppIcon());

    ParamIcons.Clear();
    for (const QString& key : resources::ParamIconKeys())
        ParamIcons.Add(key, BothSizes(resources::ParamIconByKey(key, IconSize::Small),
                                      resources::ParamIconByKey(key, IconSize::Large)));

    const QPixmap close = resources::CloseButtonIcon(IconSize::Large);
    CloseButton->setIcon(QIcon(close));
    CloseButton->setIconSize(QSize(24, 24));

    Tree.LoadPictures();
    Details.LoadPictures();
    Params.LoadPictures();
    Wheels.LoadPictures();
}
