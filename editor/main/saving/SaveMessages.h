#pragma once
// The texts of the save roads' message boxes, shown from several files.
#include <QString>
#include <cstdint>
#include <string>

namespace save_texts {

inline const QString kErrorTitle = QStringLiteral("Error");
inline const QString kSuccessTitle = QStringLiteral("Success");
inline const QString kNewTag = QStringLiteral("New");

// A failed single-device write: an empty first line, then the library's result.
inline QString WriteFailed(std::int32_t result) {
    return QStringLiteral("\r\nError number : ") + QString::number(result);
}
// A failed write in the whole-tree export.
inline QString ExportWriteFailed(std::int32_t result) {
    return QStringLiteral("error number : ") + QString::number(result);
}
inline QString Saved(bool toShow, const std::u16string& name, const std::u16string& targetPath) {
    const QString what = toShow ? QString::fromStdU16String(name) + QStringLiteral(" Saved to Show.")
                                : QString::fromStdU16String(targetPath) + QStringLiteral(" Saved.");
    return QStringLiteral("Save Succesfull\r\nDevice ") + what;
}
inline const QString kExportDone = QStringLiteral("Export Succesfull\r\nAll devices Exported.");
inline const QString kExportFailed = QStringLiteral("Export Failed\r\nSome of the devices where not exported.");

} // namespace save_texts
