#pragma once
// The editor's own pictures, drawn for this project (tools/icons) and kept
// as Qt resources. Every accessor returns a null pixmap for an unknown key,
// so a window can test the result instead of catching anything.
// Pixmaps need a QGuiApplication.
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace resources {

// Each picture exists drawn natively at both sizes; nothing is scaled.
enum class IconSize : int { Small = 16, Large = 32 };

inline constexpr int kParamTypeCount = 69; // parameter types 0..68
inline constexpr int kTreeImageCount = 5;  // tree images 1..5
inline constexpr int kBankCount = 6;       // banks 1..6

// The icon of parameter type 0..68 (the palette, the grids, the wheel page).
QPixmap ParamTypeIcon(int type, IconSize size = IconSize::Large);
// Both sizes in one icon, for list views whose icon size may change.
QIcon ParamTypeIconSet(int type);

// By the parameter image list's keys: "id0".."id68" and "Control".
QPixmap ParamIconByKey(const QString& key, IconSize size = IconSize::Large);
QStringList ParamIconKeys(); // "id0".."id68", then "Control"

// The tree's image list, by its 1-based index:
// 1 root, 2 device selected, 3 device, 4 family selected, 5 family.
QPixmap TreeImage(int index, IconSize size = IconSize::Small);

// The shared-offset mark of a configuration grid label cell (16 x 16).
QPixmap MoreIcon();

// The picture of the tool bar's close button.
QPixmap CloseButtonIcon(IconSize size = IconSize::Large);

// The control-channel button's picture (kept by PictureHideForControl).
QPixmap ControlCommandIcon(IconSize size = IconSize::Large);

// Wheel assignment page pictures, by name:
//   "Wheel"        the header cell picture of every console wheel (32 x 32)
//   "Trash"        the drop target that deletes an assignment (32 x 32)
//   "VerticalWheel" the intensity wheel frame's picture (32 x 32)
//   "TrackBall"    the trackball frame's picture (32 x 32)
//   "Bank1".."Bank6" a picture per bank (Intensity, Position, Color, Beam,
//                  Image, Shape), 16 x 16
QPixmap WheelPagePicture(const QString& name);
QStringList WheelPagePictureNames();

// The About window's logo (64 x 64).
QPixmap LogoPicture();

// The application's icon for the launcher and the window: 16, 32 and 48 px.
QIcon AppIcon();

} // namespace resources
