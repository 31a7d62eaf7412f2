#pragma once
// The texts of the save roads' message boxes, shown from several files.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>

#include "model/StelvarCauses.h"

namespace save_texts {

inline const QString kErrorTitle = QStringLiteral("Error");
inline const QString kSuccessTitle = QStringLiteral("Success");
inline const QString kNewTag = QStringLiteral("New");

// The library's cause of a failed write, as a sentence.
inline QString WriteCause(std::int32_t result, const std::u16string& folder) {
    QString cause = QString::fromStdU16String(model::DeviceLibraryCause(result, folder));
    if (!cause.isEmpty()) cause[0] = cause[0].toUpper();
    return cause + QStringLiteral(".");
}
// A failed single-device write: an empty first line, then the library's
// result and its cause.
inline QString WriteFailed(std::int32_t result, const std::u16string& folder) {
    return QStringLiteral("\r\nError number : ") + QString::number(result) + QStringLiteral("\r\n") +
           WriteCause(result, folder);
}
// A failed write in the whole-tree export.
inline QString ExportWriteFailed(std::int32_t result, const std::u16string& folder) {
    return QStringLiteral("error number : ") + QString::number(result) + QStringLiteral("\r\n") +
           WriteCause(result, folder);
}
// A device the library could not load, and why.
inline QString LoadFailed(const QString& name, std::int32_t result, const std::u16string& folder) {
    return QStringLiteral("Can't load Device %1\r\nThe device library answered %2: %3.")
        .arg(name)
        .arg(result)
        .arg(QString::fromStdU16String(model::DeviceLibraryCause(result, folder)));
}
inline QString Saved(bool toShow, const std::u16string& name, const std::u16string& targetPath) {
    const QString what = toShow ? QString::fromStdU16String(name) + QStringLiteral(" Saved to Show.")
                                : QString::fromStdU16String(targetPath) + QStringLiteral(" Saved.");
    return QStringLiteral("Save Succesfull\r\nDevice ") + what;
}
inline const QString kExportDone = QStringLiteral("Export Succesfull\r\nAll devices Exported.");
inline const QString kExportFailed = QStringLiteral("Export Failed\r\nSome of the devices where not exported.");

inline QString DeviceCount(int n) { return n == 1 ? QStringLiteral("1 device") : QStringLiteral("%1 devices").arg(n); }
// The whole-tree export that left devices out: how many went, and which did not.
inline QString ExportPartly(int written, const QStringList& failed) {
    return kExportFailed + QStringLiteral("\r\n%1 written, %2 failed: %3")
                               .arg(DeviceCount(written))
                               .arg(failed.size())
                               .arg(failed.join(QStringLiteral(", ")));
}
// The whole-tree save into the library, which writes the devices opened.
inline QString WrittenToLibrary(int written) {
    return QStringLiteral("Export Succesfull\r\n%1 written.\r\nThe devices not opened stay as they are in the library.")
        .arg(DeviceCount(written));
}
// Save In while neither a device nor the root is selected.
inline const QString kNothingSelected =
    QStringLiteral("No device is selected.\r\nSelect a device, or Devices for every device of the tree.");

} // namespace save_texts
