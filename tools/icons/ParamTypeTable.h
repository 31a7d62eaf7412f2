#pragma once
// What each parameter type's icon shows: its family, its pictogram, the
// modifier badge of the 16 pixel icon and the label of the 32 pixel one.
#include "Families.h"
#include "Glyphs.h"

#include <QColor>
#include <QString>
#include <vector>

namespace icongen {

struct ParamIconDesign {
    QString key; // "id0".."id68", "Control"
    Family family;
    Glyph glyph;
    QColor tint;   // the pictogram's own colour where it has one
    QString badge; // at most two characters, drawn on the small icon
    QString label; // at most five characters, drawn on the large icon
};

// The 69 types in type order, then the control channel.
const std::vector<ParamIconDesign>& ParamIconDesigns();

} // namespace icongen
