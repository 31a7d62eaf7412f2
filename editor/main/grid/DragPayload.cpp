/*
 * Writes a palette position as decimal text under its MIME type and reads it back, returning
 * nullopt for missing, malformed or out-of-range data.
 */
#include "grid/DragPayload.h"

#include <QMimeData>

#include "model/Records.h"

namespace drag {

namespace {

// A payload is one decimal number in ASCII; anything else is refused.
std::optional<int> DecodeNumber(const QMimeData* data, const QString& mime) {
    if (!data || !data->hasFormat(mime)) return std::nullopt;
    bool ok = false;
    const int value = QString::fromLatin1(data->data(mime)).toInt(&ok);
    // toInt clears ok for empty text, for text that is no number and for a number too large for an
    // int.
    if (!ok) return std::nullopt;
    return value;
}

} // namespace

QMimeData* Encode(const PaletteType& payload) {
    auto* data = new QMimeData;
    data->setData(kPaletteTypeMime, QByteArray::number(payload.position));
    return data;
}

std::optional<PaletteType> DecodePaletteType(const QMimeData* data) {
    const std::optional<int> position = DecodeNumber(data, kPaletteTypeMime);
    // The range is tested before the cast to 16 bits, so 65537 is refused instead of turning into
    // position 1.
    if (!position || *position < 1 || *position > model::kParamTypeCount) return std::nullopt;
    return PaletteType{static_cast<std::int16_t>(*position)};
}

} // namespace drag
