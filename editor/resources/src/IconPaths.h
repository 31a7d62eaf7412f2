#pragma once
// Where each picture lives, relative to the resource root (and to
// editor/resources, where the icon generator writes them).
#include <QString>
#include <QStringList>

namespace resources::paths {

inline QString ParamIcon(const QString& key, int px) {
    return QStringLiteral("icons/param/%1_%2.png").arg(key).arg(px);
}
inline QString TreeImage(int index, int px) { return QStringLiteral("icons/tree/tree%1_%2.png").arg(index).arg(px); }
inline QString More() { return QStringLiteral("icons/more_16.png"); }
inline QString CloseButton(int px) { return QStringLiteral("icons/close_%1.png").arg(px); }
inline QString ControlCommand(int px) { return QStringLiteral("icons/control_%1.png").arg(px); }
inline QString WheelPage(const QString& name) { return QStringLiteral("icons/wheel/%1.png").arg(name); }
inline QString Logo() { return QStringLiteral("icons/logo_64.png"); }
inline QString App(int px) { return QStringLiteral("icons/app/app_%1.png").arg(px); }

inline QStringList WheelPageNames() {
    return {QStringLiteral("Wheel"),     QStringLiteral("Trash"), QStringLiteral("VerticalWheel"),
            QStringLiteral("TrackBall"), QStringLiteral("Bank1"), QStringLiteral("Bank2"),
            QStringLiteral("Bank3"),     QStringLiteral("Bank4"), QStringLiteral("Bank5"),
            QStringLiteral("Bank6")};
}
// The bank pictures are small; the others fill a 32 pixel cell.
inline int WheelPageSize(const QString& name) { return name.startsWith(QStringLiteral("Bank")) ? 16 : 32; }

inline const int kAppSizes[] = {16, 32, 48};

} // namespace resources::paths
