#include "IconPreview.h"

#include <QLabel>
#include <QPixmap>

#include "runtime/RuntimeError.h"

namespace params {

void ShowIconPreview(QLabel* image, const QString& path, const QString& text) {
    QPixmap picture;
    if (!picture.load(path)) rt::Raise(481, u"Invalid picture");
    image->setPixmap(picture);
    image->setToolTip(text);
}

void ClearIconPreview(QLabel* image) {
    image->clear();
    image->setToolTip(QString());
}

} // namespace params
