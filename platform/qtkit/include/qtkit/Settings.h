#pragma once
// The per-user settings store of application "Quorbel", read and written by
// section and key exactly as the editor names them.
#include <QString>

namespace qtkit {

QString GetSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue = QString());
// Both write through to the file at once; false when the file could not be written.
bool SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value);
// An empty key removes the whole section; an empty section removes nothing.
bool DeleteSetting(const QString& appName, const QString& section, const QString& key = QString());

// Points the store at an INI file in dir (tests); an empty dir restores the user's store.
void SetSettingsFolder(const QString& dir);
// The file that holds the settings of appName.
QString SettingsFilePath(const QString& appName);

} // namespace qtkit
