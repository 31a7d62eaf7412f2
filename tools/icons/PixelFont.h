#pragma once
// Two hand-made bitmap fonts, so the small labels stay sharp: anti-aliased
// system text at 5 to 7 pixels turns to grey mush.
#include <QColor>
#include <QPainter>
#include <QString>

namespace icongen {

enum class PixelFont { Tiny3x5, Small5x7 };

int GlyphWidth(PixelFont font);
int GlyphHeight(PixelFont font);
// Width of text with one blank column between characters.
int TextWidth(PixelFont font, const QString& text);
// Draws upper-case letters, digits and blanks with their top-left pixel at (x, y).
// Throws std::invalid_argument for a character the font lacks.
void DrawPixelText(QPainter& p, PixelFont font, int x, int y, const QString& text, const QColor& colour);

} // namespace icongen
