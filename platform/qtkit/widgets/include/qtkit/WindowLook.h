#pragma once
// The one look of the editor's windows: the font their texts are shown in and
// the sizes of the pictures in grid cells. The layouts are given in twips, so
// the font is sized in pixels: its size against the controls stays the same
// whatever the screen's resolution.
class QFont;
class QWidget;

namespace qtkit {

inline constexpr char kWindowFontFamily[] = "DejaVu Sans Condensed";
inline constexpr int kWindowFontPixels = 11;
// The largest picture a grid cell shows; a cell whose text leaves less room shows it smaller.
inline constexpr int kCellPictureSide = 16;

QFont WindowFont();
// Gives a window the font; its controls take it from the window.
void UseWindowFont(QWidget* window);
// A window whose controls are placed by hand: its size is the size of its
// layout, so the user cannot make it smaller (nor larger, which shows nothing more).
void HoldLayoutSize(QWidget* window);

} // namespace qtkit
