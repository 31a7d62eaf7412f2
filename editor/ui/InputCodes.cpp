/*
 * Translates Qt's mouse buttons, modifiers and key events into small integer codes by pure lookup,
 * keeping no state between calls. Key presses have two separate translations: KeyCodeOf tells
 * which key was struck, whatever the modifiers, while KeyAsciiOf tells which character it typed.
 * Zero means "nothing to report" in every function here.
 */
#include "InputCodes.h"

#include <string>

#include "runtime/Text.h"

namespace ui {

short MouseButtonCode(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return 1;
        case Qt::RightButton:
            return 2;
        case Qt::MiddleButton:
            return 4;
        default:
            return 0;
    }
}

// The codes are bits, so buttons held together add up: left and middle give 1 + 4 = 5.
// MouseButtonCode names one button instead.
short MouseButtonsCode(Qt::MouseButtons buttons) {
    short code = 0;
    if (buttons & Qt::LeftButton) code |= 1;
    if (buttons & Qt::RightButton) code |= 2;
    if (buttons & Qt::MiddleButton) code |= 4;
    return code;
}

short ShiftCode(Qt::KeyboardModifiers modifiers) {
    short code = 0;
    if (modifiers & Qt::ShiftModifier) code |= 1;
    if (modifiers & Qt::ControlModifier) code |= 2;
    if (modifiers & Qt::AltModifier) code |= 4;
    return code;
}

short KeyCodeOf(const QKeyEvent& e) {
    const int key = e.key();
    // Qt numbers these keys by their upper-case ASCII values, so they pass unchanged: Key_A is 65
    // with or without Shift.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        return static_cast<short>(key);
    }
    // Qt's function keys are consecutive, so the offset from F1 carries over: F5 gives 112 + 4 =
    // 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<short>(112 + (key - Qt::Key_F1));
    switch (key) {
        case Qt::Key_Backspace:
            return kKeyBack;
        case Qt::Key_Tab:
        // Qt reports Shift+Tab as a key of its own; the Shift part is left to ShiftCode.
        case Qt::Key_Backtab:
            return kKeyTab;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return kKeyReturn;
        case Qt::Key_Shift:
            return kKeyShift;
        case Qt::Key_Control:
            return kKeyControl;
        case Qt::Key_Alt:
            return kKeyMenu;
        case Qt::Key_Pause:
            return 19;
        case Qt::Key_CapsLock:
            return 20;
        case Qt::Key_Escape:
            return kKeyEscape;
        case Qt::Key_Space:
            return kKeySpace;
        case Qt::Key_PageUp:
            return 33;
        case Qt::Key_PageDown:
            return 34;
        case Qt::Key_End:
            return 35;
        case Qt::Key_Home:
            return 36;
        case Qt::Key_Left:
            return kKeyLeft;
        case Qt::Key_Up:
            return kKeyUp;
        case Qt::Key_Right:
            return kKeyRight;
        case Qt::Key_Down:
            return kKeyDown;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Delete:
            return 46;
        default:
            return 0;
    }
}

short KeyAsciiOf(const QKeyEvent& e) {
    const QString text = e.text();
    if (text.isEmpty()) return 0;
    // Only the first UTF-16 unit is converted, since the result holds one character.
    const std::string bytes = rt::ToCodePage(text.left(1).toStdU16String());
    // The step through unsigned char keeps bytes above 127 positive: 0xE9 gives 233, not -23.
    return bytes.empty() ? 0 : static_cast<short>(static_cast<unsigned char>(bytes[0]));
}

} // namespace ui
