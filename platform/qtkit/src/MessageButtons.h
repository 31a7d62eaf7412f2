#pragma once
// The answers a message box's button set can give, shared by the Qt and the
// scripted prompter.
#include <optional>
#include <vector>

#include "qtkit/Prompt.h"

namespace qtkit::detail {

// In the platform's order (the order default buttons count in). An unknown
// set shows OK alone.
inline std::vector<int> ButtonAnswers(int style) {
    switch (ButtonsOf(style)) {
        case vbOKCancel:
            return {vbOK, vbCancel};
        case vbAbortRetryIgnore:
            return {vbAbort, vbRetry, vbIgnore};
        case vbYesNoCancel:
            return {vbYes, vbNo, vbCancel};
        case vbYesNo:
            return {vbYes, vbNo};
        case vbRetryCancel:
            return {vbRetry, vbCancel};
        default:
            return {vbOK};
    }
}

// The answer of Escape or the close button; nullopt when the box cannot be
// dismissed that way (Abort/Retry/Ignore).
inline std::optional<int> EscapeAnswer(int style) {
    switch (ButtonsOf(style)) {
        case vbOKCancel:
        case vbYesNoCancel:
        case vbRetryCancel:
            return vbCancel;
        case vbYesNo:
            return vbNo;
        case vbAbortRetryIgnore:
            return std::nullopt;
        default:
            return vbOK;
    }
}

// 0, 1 or 2 for the first, second or third button; past the last button it
// falls back to the first.
inline int DefaultButtonIndex(int style, int buttonCount) {
    const int index = (style >> 8) & 3;
    return index < buttonCount ? index : 0;
}

} // namespace qtkit::detail
