#pragma once
// Mouse buttons, shift states and key codes in the numbers the kit's events
// carry: buttons 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt; key
// codes of the window system (space 32, arrows 37 to 40, letters 65 to 90).
#include <QKeyEvent>
#include <Qt>

namespace ui {

short MouseButtonCode(Qt::MouseButton button);
short MouseButtonsCode(Qt::MouseButtons buttons);
short ShiftCode(Qt::KeyboardModifiers modifiers);
// 0 for a key that has no code of its own.
short KeyCodeOf(const QKeyEvent& e);
// The character a key press types, in the single-byte code page; 0 for none.
short KeyAsciiOf(const QKeyEvent& e);

enum KeyCode : short {
    kKeyBack = 8,
    kKeyTab = 9,
    kKeyReturn = 13,
    kKeyShift = 16,
    kKeyControl = 17,
    kKeyMenu = 18,
    kKeyEscape = 27,
    kKeySpace = 32,
    kKeyLeft = 37,
    kKeyUp = 38,
    kKeyRight = 39,
    kKeyDown = 40,
};

} // namespace ui
