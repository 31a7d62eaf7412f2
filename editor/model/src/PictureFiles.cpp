/*
 * Reads a picture together with its size and tells an oversized file from an unreadable one, so
 * that RaiseUnreadablePicture can word error 481 to suit.
 */
#include "model/PictureFiles.h"

#include <QImageReader>

#include "runtime/RuntimeError.h"

namespace model {

namespace {
constexpr int kErrInvalidPicture = 481;
} // namespace

PictureRead ReadPicture(const QString& path) {
    PictureRead read;
    QImageReader reader(path);
    read.size = reader.size();
    read.image = reader.read();
    if (!read.image.isNull()) return read;
    // Qt refuses images past its allocation limit (in MiB, 4 bytes a pixel).
    const qint64 limit = static_cast<qint64>(QImageReader::allocationLimit()) * 1024 * 1024;
    // Widened to 64 bits before multiplying. 10000 x 10000 pixels need 400,000,000 bytes, above a
    // limit of 256 MiB, which is 268,435,456.
    const qint64 bytes = static_cast<qint64>(read.size.width()) * read.size.height() * 4;
    // An unknown size is invalid and proves nothing; a limit of 0 means that Qt sets none.
    read.tooLarge = read.size.isValid() && limit > 0 && bytes > limit;
    return read;
}

QString PictureTooLargeText(const QSize& size) {
    return QStringLiteral("The picture is too large (%1 x %2 pixels).").arg(size.width()).arg(size.height());
}

void RaiseUnreadablePicture(const PictureRead& read) {
    if (read.tooLarge) rt::Raise(kErrInvalidPicture, PictureTooLargeText(read.size).toStdU16String());
    rt::Raise(kErrInvalidPicture, u"Invalid picture");
}

} // namespace model
