#pragma once
// The preview of a step's or a command's icon file in a dialog.
#include <QString>

class QLabel;

namespace params {

// Shows the picture of the file at path in image, with text as its tool tip.
// Raises error 481 ("Invalid picture") when the file cannot be read as a
// picture; image then keeps what it showed.
void ShowIconPreview(QLabel* image, const QString& path, const QString& text);
// Empties the preview: no picture, no text.
void ClearIconPreview(QLabel* image);

} // namespace params
