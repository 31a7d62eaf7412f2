// The device picture of the details page: choosing and removing it.
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "MainForm.h"
#include "details/DetailsPage.h"
#include "model/DeviceChecks.h"
#include "model/FileExists.h"
#include "model/Globals.h"
#include "model/Messages.h"
#include "qtkit/Prompt.h"
#include "runtime/Trap.h"

using model::gDevices;
using model::gDirPath;
using model::gIconPath;

// Reads the file's first image. On failure it returns before touching the label, so the picture
// shown earlier stays.
bool DetailsPage::ShowDevicePicture(const QString& path) {
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) return false;
    const QPixmap picture = QPixmap::fromImage(image);
    const QSize room = ImageDevPic->contentsRect().size();
    // Pictures are only ever scaled down, keeping their proportions: in a room of 300 by 200, one
    // of 600 by 200 is shown as 300 by 100, while one of 100 by 50 keeps its size.
    const bool fits = picture.width() <= room.width() && picture.height() <= room.height();
    ImageDevPic->setPixmap(fits ? picture : picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    ImageDevPic->setToolTip(path);
    return true;
}

// The path goes into the record only after the file was found and shown as a picture. The folder
// is remembered earlier, so the next choice starts there even when this file is refused.
void DetailsPage::ButtonBrowseDevPic_Click() {
    rt::Trap(u"ButtonBrowseDevPic_Click", [this] {
        qtkit::FileDialogRequest request;
        request.title = QStringLiteral("Load Device Icon...");
        request.filter = QStringLiteral("Picture files (*.bmp,*.jpg,*.jpeg,*.gif) | *.bmp;*.jpg;*.jpeg;*.gif");
        request.initialDir = QString::fromStdU16String(gIconPath.empty() ? gDirPath : gIconPath);
        const QString path = qtkit::Prompts().OpenFile(request);
        // An empty path ends the choice with nothing changed.
        if (path.isEmpty()) return;
        // A full path names the folder the next choice starts in.
        if (QFileInfo(path).isAbsolute())
            gIconPath = (QFileInfo(path).absolutePath() + QLatin1Char('/')).toStdU16String();
        if (!model::FileExists(path.toStdU16String())) return;
        if (!ShowDevicePicture(path)) {
            model::ShowError((QStringLiteral("The file ") + path + QStringLiteral(" is not a picture.") +
                              QStringLiteral("\r\nChoose a bmp, jpg, jpeg or gif file."))
                                 .toStdU16String()
                                 .c_str());
            return;
        }
        gDevices[form_.devIndex].PicturePath = path.toStdU16String();
        ButtonDeleteDevPic->setEnabled(true);
        model::MarkDeviceModified();
    });
}

// Emptying the record's path covers only the data in memory; the mark on the device's node carries
// the removal to the next write.
void DetailsPage::ButtonDeleteDevPic_Click() {
    rt::Trap(u"ButtonDeleteDevPic_Click", [this] {
        gDevices[form_.devIndex].PicturePath = u"";
        SetDelDevPic(form_.devIndex, true);
        ImageDevPic->clear();
        // ShowDevicePicture put the path into the tooltip, so it has to go along with the picture.
        ImageDevPic->setToolTip(QString());
        model::MarkDeviceModified();
    });
}
