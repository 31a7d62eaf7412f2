/*
 * Turns a picture's key, index or name into a path under the Qt resource root and loads it as a
 * pixmap or an icon. The functions that take a key, index or name check it first and return a null
 * pixmap or icon when it is unknown, so a wrong argument never becomes a path. The paths
 * themselves come from the helpers in IconPaths.h.
 */
#include "resources/Icons.h"

#include "IconPaths.h"

namespace resources {
namespace {

// QPixmap caches what it loads by file name, so repeated calls are cheap.
QPixmap Load(const QString& relative) { return QPixmap(QStringLiteral(":/") + relative); }

int Px(IconSize size) { return static_cast<int>(size); }

bool IsType(int type) { return type >= 0 && type < kParamTypeCount; }

// The number is not padded: type 7 gives "id7".
QString TypeKey(int type) { return QStringLiteral("id%1").arg(type); }

} // namespace

QPixmap ParamTypeIcon(int type, IconSize size) {
    if (!IsType(type)) return {};
    return Load(paths::ParamIcon(TypeKey(type), Px(size)));
}

QIcon ParamTypeIconSet(int type) {
    if (!IsType(type)) return {};
    QIcon icon;
    // QIcon files each pixmap under its own pixel size, so both sizes have to be added for a view
    // to get a native one.
    for (IconSize size : {IconSize::Small, IconSize::Large}) icon.addPixmap(ParamTypeIcon(type, size));
    return icon;
}

QStringList ParamIconKeys() {
    QStringList keys;
    for (int type = 0; type < kParamTypeCount; ++type) keys << TypeKey(type);
    keys << QStringLiteral("Control");
    return keys;
}

QPixmap ParamIconByKey(const QString& key, IconSize size) {
    // Only the exact keys: "id07" or "ID7" name nothing.
    static const QStringList keys = ParamIconKeys();
    if (!keys.contains(key)) return {};
    return Load(paths::ParamIcon(key, Px(size)));
}

QPixmap TreeImage(int index, IconSize size) {
    if (index < 1 || index > kTreeImageCount) return {};
    return Load(paths::TreeImage(index, Px(size)));
}

QPixmap MoreIcon() { return Load(paths::More()); }

QPixmap CloseButtonIcon(IconSize size) { return Load(paths::CloseButton(Px(size))); }

QPixmap ControlCommandIcon(IconSize size) { return Load(paths::ControlCommand(Px(size))); }

QStringList WheelPagePictureNames() { return paths::WheelPageNames(); }

QPixmap WheelPagePicture(const QString& name) {
    static const QStringList names = paths::WheelPageNames();
    if (!names.contains(name)) return {};
    return Load(paths::WheelPage(name));
}

QPixmap LogoPicture() { return Load(paths::Logo()); }

QIcon AppIcon() {
    QIcon icon;
    // The stated size lets QIcon choose between the entries before it has loaded the files.
    for (int px : paths::kAppSizes) icon.addFile(QStringLiteral(":/") + paths::App(px), QSize(px, px));
    return icon;
}

} // namespace resources
