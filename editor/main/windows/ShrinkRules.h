#pragma once
// How the small windows shrink away when they close: the About window's fade
// toward a corner, and the help window's shrink by fixed steps. Sizes in
// twips; what the platform really allows is the window's business.
#include <QString>

namespace shrink_rules {

enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };

// "TR", "BL" and "BR" in any letter case; any other text is the top-left corner.
Corner ParseCorner(const QString& text);

struct Geometry {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
};

// Shrinks by one hundredth of the starting size per step, the named corner
// staying where it is.
class Fade {
public:
    static constexpr int kSteps = 99;

    Fade(const Geometry& start, Corner corner);
    Geometry Next(const Geometry& current) const;

private:
    float stepWidth_;
    float stepHeight_;
    Corner corner_;
};

// The help window at one tick of its timer.
struct HelpShrink {
    static constexpr long long kSizeStep = 50;
    static constexpr long long kLabelStep = 20;
    static constexpr long long kMinWidth = 1000;
    static constexpr long long kMinHeight = 600;

    long long width = 0;
    long long height = 0;
    long long labelLeft = 0;
    long long labelTop = 0;

    // One tick: smaller by one step, the label moved up and left. True when
    // the window is small enough to go.
    bool Tick();
};

} // namespace shrink_rules
