/*
 * Shows a picture file in a label or empties the label; the file is read before the label is
 * touched, so picture and tool tip change together.
 */
#include "IconPreview.h"

#include <QLabel>
#include <QPixmap>

#include "model/PictureFiles.h"
#include "runtime/RuntimeError.h"

namespace params {

void ShowIconPreview(QLabel* image, const QString& path, const QString& text) {
    const model::PictureRead read = model::ReadPicture(path);
    if (read.image.isNull()) model::RaiseUnreadablePicture(read);
    image->setPixmap(QPixmap::fromImage(read.image));
    image->setToolTip(text);
}

void ClearIconPreview(QLabel* image) {
    image->clear();
    image->setToolTip(QString());
}

} // namespace params
