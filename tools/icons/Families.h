#pragma once
// The colour families that tell the kind of a parameter at a glance.
#include <QColor>

namespace icongen {

enum class Family { Intensity, Position, Colour, Gobo, Shape, Optics, Media, Control };

struct FamilyColours {
    QColor paper; // tile background
    QColor ink;   // border, label band, glyph lines
};

inline FamilyColours ColoursOf(Family family) {
    switch (family) {
        case Family::Intensity:
            return {QColor(255, 243, 176), QColor(176, 122, 0)};
        case Family::Position:
            return {QColor(214, 230, 255), QColor(31, 86, 180)};
        case Family::Colour:
            return {QColor(255, 224, 240), QColor(180, 20, 112)};
        case Family::Gobo:
            return {QColor(221, 245, 216), QColor(38, 122, 38)};
        case Family::Shape:
            return {QColor(255, 226, 200), QColor(196, 90, 16)};
        case Family::Optics:
            return {QColor(210, 244, 244), QColor(14, 118, 126)};
        case Family::Media:
            return {QColor(232, 221, 251), QColor(98, 56, 172)};
        case Family::Control:
            return {QColor(232, 232, 232), QColor(84, 84, 84)};
    }
    return {QColor(Qt::white), QColor(Qt::black)};
}

} // namespace icongen
