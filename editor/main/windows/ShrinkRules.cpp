/*
 * Calculates the shrinking geometry without touching a window: callers apply each result
 * themselves.
 */
#include "windows/ShrinkRules.h"

namespace shrink_rules {

Corner ParseCorner(const QString& text) {
    const QString upper = text.toUpper();
    if (upper == QStringLiteral("TR")) return Corner::TopRight;
    if (upper == QStringLiteral("BL")) return Corner::BottomLeft;
    if (upper == QStringLiteral("BR")) return Corner::BottomRight;
    return Corner::TopLeft;
}

// Steps come from the starting size and stay constant, so the shrink is linear.
Fade::Fade(const Geometry& start, Corner corner)
    : stepWidth_(start.width / 100.0f), stepHeight_(start.height / 100.0f), corner_(corner) {}

Geometry Fade::Next(const Geometry& current) const {
    Geometry next = current;
    next.width -= stepWidth_;
    next.height -= stepHeight_;
    // Moving left by the width lost holds the right edge still: left 100, width 200 becomes 102
    // and 198, still ending at 300.
    if (corner_ == Corner::TopRight || corner_ == Corner::BottomRight) next.left += stepWidth_;
    if (corner_ == Corner::BottomLeft || corner_ == Corner::BottomRight) next.top += stepHeight_;
    return next;
}

bool HelpShrink::Tick() {
    height -= kSizeStep;
    width -= kSizeStep;
    labelLeft -= kLabelStep;
    labelTop -= kLabelStep;
    // Either dimension falling below its minimum is enough.
    return width < kMinWidth || height < kMinHeight;
}

} // namespace shrink_rules
