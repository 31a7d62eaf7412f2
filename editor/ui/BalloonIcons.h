#pragma once
// The pictures of the rounded windows, drawn in code: the icons chosen by the
// balloon's icon code in two sets (the plain codes and those with a 9), the
// close box released and pressed, and the small mark of the message window.
#include <QImage>

namespace ui {

enum class BalloonIcon { Information = 0, Error = 1, Exclamation = 2 };

// 16 x 16 pixels each.
QImage ModernBalloonIcon(BalloonIcon which);  // imgIconXP
QImage ClassicBalloonIcon(BalloonIcon which); // imgIcon
QImage CloseBoxPicture(bool pressed);
// 11 x 11 pixels.
QImage MessageMarkPicture();

} // namespace ui
