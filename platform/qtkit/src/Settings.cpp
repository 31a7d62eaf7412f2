// The settings store: one INI file per application, sections as groups.
#include "qtkit/Settings.h"

#include <QMutex>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

namespace qtkit {
namespace {

// Guards folderOverride, which one thread may set while another builds a path.
QMutex folderLock;
QString folderOverride;

// Returns a copy made under the lock, so the caller can use it after the lock is released.
QString StoreFolder() {
    QMutexLocker lock(&folderLock);
    if (!folderOverride.isEmpty()) return folderOverride;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Quorbel");
}

// sync() writes pending changes at once. Without it the write could wait for the destructor, too
// late for status() to report an error.
bool Written(QSettings& settings) {
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace

// An empty dir ends the override, and later calls use the standard location again. Files already
// written are not moved.
void SetSettingsFolder(const QString& dir) {
    QMutexLocker lock(&folderLock);
    folderOverride = dir;
}

QString SettingsFilePath(const QString& appName) {
    return StoreFolder() + QLatin1Char('/') + appName + QStringLiteral(".ini");
}

QString GetSetting(const QString& appName, const QString& section, const QString& key, const QString& defaultValue) {
    QSettings settings(SettingsFilePath(appName), QSettings::IniFormat);
    settings.beginGroup(section);
    // The value is read without a default, so a missing key can be told from one stored empty:
    // only the missing key gives defaultValue. A bare red,green in the file comes back as "red,
    // green".
    const QVariant value = settings.value(key);
    if (!value.isValid()) return defaultValue;
    // An unquoted value with commas, as a hand-written file may hold, reads as a list.
    if (value.metaType().id() == QMetaType::QStringList) return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

bool SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value) {
    QSettings settings(SettingsFilePath(appName), QSettings::IniFormat);
    settings.beginGroup(section);
    settings.setValue(key, value);
    settings.endGroup();
    return Written(settings);
}

// An empty key removes the whole section. An empty section reports success without opening the
// file.
bool DeleteSetting(const QString& appName, const QString& section, const QString& key) {
    // An empty name would reach the whole file.
    if (section.isEmpty()) return true;
    QSettings settings(SettingsFilePath(appName), QSettings::IniFormat);
    if (key.isEmpty()) {
        settings.remove(section);
    } else {
        settings.beginGroup(section);
        settings.remove(key);
        settings.endGroup();
    }
    return Written(settings);
}

} // namespace qtkit
