// The window's pictures and image lists, from the editor's own resources.
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "MainForm.h"
#include "resources/Icons.h"

namespace {

// A null pixmap is left out, so a picture found in one size only still gives a usable icon. With
// both null the icon comes back empty, and the lists take it all the same.
QIcon BothSizes(const QPixmap& small, const QPixmap& large) {
    QIcon icon;
    if (!small.isNull()) icon.addPixmap(small);
    if (!large.isNull()) icon.addPixmap(large);
    return icon;
}

// A null picture leaves the label showing what it had.
void ShowPicture(QLabel* label, const QPixmap& picture) {
    if (!picture.isNull()) label->setPixmap(picture);
}

} // namespace

void MainForm::LoadPictures() {
    using resources::IconSize;

    setWindowIcon(resources::AppIcon());

    ImageList1.Clear();
    // Numbers run from 1 to kTreeImageCount inclusive. Add is called even when both sizes are
    // null, so one absent picture does not shift the turn of those after it.
    for (int i = 1; i <= resources::kTreeImageCount; ++i)
        ImageList1.Add(QString(), BothSizes(resources::TreeImage(i, IconSize::Small),
                                            resources::TreeImage(i, IconSize::Large)));

    ParamIcons.Clear();
    for (const QString& key : resources::ParamIconKeys())
        ParamIcons.Add(key, BothSizes(resources::ParamIconByKey(key, IconSize::Small),
                                      resources::ParamIconByKey(key, IconSize::Large)));

    ShowPicture(More, resources::MoreIcon());
    const QPixmap close = resources::CloseButtonIcon(IconSize::Large);
    CloseButton->setIcon(QIcon(close));
    // QIcon scales a larger pixmap down to this size but never enlarges a smaller one.
    CloseButton->setIconSize(QSize(24, 24));
    const QPixmap control = resources::ControlCommandIcon(IconSize::Large);
    ControlCommand->setIcon(QIcon(control));
    ControlCommand->setIconSize(QSize(24, 24));

    ShowPicture(PictureIntensityWhell, resources::WheelPagePicture(QStringLiteral("VerticalWheel")));
    ShowPicture(PictureTrackBall, resources::WheelPagePicture(QStringLiteral("TrackBall")));
    ShowPicture(PictureWheel, resources::WheelPagePicture(QStringLiteral("Wheel")));
    ShowPicture(PictureTrash, resources::WheelPagePicture(QStringLiteral("Trash")));
    // BankOption is indexed by the bank number itself, so slot 0 is passed over. With a size of 4,
    // banks 1 to 3 get a picture even if kBankCount is larger.
    for (int bank = 1; bank <= resources::kBankCount && bank < static_cast<int>(BankOption.size()); ++bank)
        BankOption[static_cast<std::size_t>(bank)]->setIcon(
            QIcon(resources::WheelPagePicture(QStringLiteral("Bank%1").arg(bank))));
}
