#pragma once
// The settings store's application, sections and keys, named once for the
// editor and the installation that writes them.
#include <QString>

namespace qtkit::settings {

inline const QString kApp = QStringLiteral("Quorbel");

inline const QString kDevicePath = QStringLiteral("DevicePath");
inline const QString kPath = QStringLiteral("Path");
inline const QString kSetting = QStringLiteral("Setting");

// Section DevicePath.
inline const QString kTalvekDirPath = QStringLiteral("TalvekDirPath");
inline const QString kOrvalisDirPath = QStringLiteral("OrvalisDirPath");
inline const QString kOrvalisWorkDirPath = QStringLiteral("OrvalisWorkDirPath");
inline const QString kOrvalisShowDevicePath = QStringLiteral("OrvalisShowDevicePath");
inline const QString kIniFilePath = QStringLiteral("IniFilePath");
inline const QString kLastPath = QStringLiteral("path");
// Section Path.
inline const QString kIconPath = QStringLiteral("IconPath");
// Section Setting.
inline const QString kWorkInTalvek = QStringLiteral("WorkInTalvek");

} // namespace qtkit::settings
