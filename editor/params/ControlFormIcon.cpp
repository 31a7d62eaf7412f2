// The icon of the current command: preview, choosing a file, removing it.
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTableWidget>

#include "ControlForm.h"
#include "IconPreview.h"
#include "model/DeviceFolder.h"
#include "model/FileExists.h"
#include "model/Globals.h"
#include "model/NameText.h"
#include "model/Paths.h"
#include "qtkit/Prompt.h"
#include "runtime/Paths.h"
#include "runtime/Trap.h"

namespace params {

namespace {

constexpr int kIconCol = 3;

bool Exists(const QString& path) { return model::FileExists(path.toStdU16String()); }

} // namespace

// Needs a device: callers check HasDevice() first, since without one the index into gDevices would
// be -1.
QString ControlForm::DeviceFolderPath(const QString& iconText) const {
    const model::DeviceRecord& d = model::gDevices[rules_.Device()];
    const std::u16string folder = model::GetDeviceFolder(model::TrimAtNull(d.Name.View()));
    return QString::fromStdU16String(model::JoinPath(folder, iconText.toStdU16String()));
}

void ControlForm::gr_RowColChange() {
    rt::Trap(u"gr_RowColChange", [&] {
        const int r = CurrentRow();
        const QString t = r >= 1 ? CellText(r, kIconCol) : QString();
        QString path;
        // The cell holds either the full path of a file chosen in this dialog or a bare file name
        // from the record, which is looked up in the device's folder. For other text, path stays
        // empty and the preview is cleared.
        if (QDir::isAbsolutePath(t)) {
            path = t;
        } else if (!t.isEmpty() && rules_.HasDevice() && rt::IsPathComponent(t.toStdU16String())) {
            path = DeviceFolderPath(t);
        }
        if (!path.isEmpty() && Exists(path)) {
            ShowIconPreview(ImageTemp, path, t);
        } else {
            ClearIconPreview(ImageTemp);
        }
    });
}

void ControlForm::ButtonBrowseIcon_Click() {
    rt::Trap(u"ButtonBrowseIcon_Click", [&] {
        qtkit::FileDialogRequest request;
        request.title = QStringLiteral("Load Icon...");
        request.filter = QStringLiteral("Pictures (*.bmp;*.ico)|*.bmp;*.ico");
        request.defaultSuffix = QStringLiteral("ico");
        request.initialDir = QString::fromStdU16String(model::gIconPath.empty() ? model::gDirPath : model::gIconPath);
        const QString f = qtkit::Prompts().OpenFile(request);
        if (f.isEmpty()) return; // cancelled
        // Keeps the slash: "C:/icons/a.ico" leaves "C:/icons/" as the folder the next file dialog
        // starts in.
        const qsizetype slash = f.lastIndexOf(QLatin1Char('/'));
        if (slash >= 0) model::gIconPath = f.left(slash + 1).toStdU16String();
        if (!Exists(f)) return;
        // With no current cell the icon goes to row 1.
        const int r = CurrentRow() >= 1 ? CurrentRow() : 1;
        // The full path goes into the cell, where gr_RowColChange recognises it as absolute when
        // the user comes back to this row.
        SetCellText(r, kIconCol, f);
        ShowIconPreview(ImageTemp, f, f);
    });
}

// Empties only the grid cell and the preview; the stored icon name stays until OK reads the rows.
void ControlForm::facetButtonDeleteIcon_Click() {
    rt::Trap(u"facetButtonDeleteIcon_Click", [&] {
        const int r = CurrentRow() >= 1 ? CurrentRow() : 1;
        SetCellText(r, kIconCol, QString());
        ClearIconPreview(ImageTemp);
    });
}

} // namespace params
