#pragma once
// What a drag between the window's controls carries. Each kind of payload has
// one private MIME type, named here once, and one decoder that returns nothing
// for data that is not a well-formed payload of its kind; a drop decodes
// before it changes anything.
#include <QString>
#include <cstdint>
#include <optional>

class QMimeData;

namespace drag {

// A parameter type taken from the palette: its position 1..69 (type + 1).
struct PaletteType {
    std::int16_t position = 0;
};

inline const QString kPaletteTypeMime = QStringLiteral("application/x-quorbel-palette-type");

// The caller owns the result (a drag takes it over).
QMimeData* Encode(const PaletteType& payload);
std::optional<PaletteType> DecodePaletteType(const QMimeData* data);

} // namespace drag
