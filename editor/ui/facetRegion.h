#pragma once
// The window region of a facet button: its client rectangle less single
// corner pixels, by button type.
#include <QRegion>

namespace ui {

QRegion FacetButtonRegion(int buttonType, int width, int height);

} // namespace ui
