#pragma once
// Reading a picture file for display or conversion: a picture larger than
// the images Qt agrees to allocate is told apart from a file that is no
// picture, so the user hears which.
#include <QImage>
#include <QSize>
#include <QString>

namespace model {

struct PictureRead {
    QImage image;          // null unless read
    bool tooLarge = false; // a picture, but beyond what may be held in memory
    QSize size;            // its size when the file tells it
};

PictureRead ReadPicture(const QString& path);

// "The picture is too large (<w> x <h> pixels)."
QString PictureTooLargeText(const QSize& size);

// Error 481 for a file that is no picture ("Invalid picture") or one too
// large to hold; the description says which.
[[noreturn]] void RaiseUnreadablePicture(const PictureRead& read);

} // namespace model
