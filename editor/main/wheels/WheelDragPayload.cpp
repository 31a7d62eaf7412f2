/*
 * Turns a drag's cell or parameter slot into comma-separated text under its own MIME type and
 * back. Both decoders go through DecodeNumbers, which insists on the exact count of numbers, and
 * then check the ranges themselves.
 */
#include "wheels/WheelDragPayload.h"

#include <QMimeData>
#include <vector>

#include "model/Records.h"

namespace drag {

namespace {

// A payload is a list of decimal numbers in ASCII, separated by commas.
std::optional<std::vector<int>> DecodeNumbers(const QMimeData* data, const QString& mime, std::size_t count) {
    if (!data || !data->hasFormat(mime)) return std::nullopt;
    // An empty payload still splits into one empty part, so for a count of 1 it is toInt that
    // refuses it.
    const QList<QByteArray> parts = data->data(mime).split(',');
    if (static_cast<std::size_t>(parts.size()) != count) return std::nullopt;
    std::vector<int> values;
    for (const QByteArray& part : parts) {
        bool ok = false;
        const int value = part.toInt(&ok);
        if (!ok) return std::nullopt;
        values.push_back(value);
    }
    return values;
}

} // namespace

QMimeData* Encode(const WheelCellDrag& payload) {
    auto* data = new QMimeData;
    data->setData(kWheelCellMime, QByteArray::number(payload.bank) + ',' + QByteArray::number(payload.row) + ',' +
                                      QByteArray::number(payload.col));
    return data;
}

QMimeData* Encode(const DeviceParamDrag& payload) {
    auto* data = new QMimeData;
    data->setData(kDeviceParamMime, QByteArray::number(payload.slot));
    return data;
}

std::optional<WheelCellDrag> DecodeWheelCell(const QMimeData* data) {
    const auto v = DecodeNumbers(data, kWheelCellMime, 3);
    // "2,4,3" gives bank 2, row 4, column 3, while "7,4,3" gives nothing. Which rows and columns
    // are layer cells is left to wheelgrid::LayerCell in the page.
    if (!v || (*v)[0] < 1 || (*v)[0] > 6 || (*v)[1] < 0 || (*v)[2] < 0) return std::nullopt;
    return WheelCellDrag{(*v)[0], (*v)[1], (*v)[2]};
}

std::optional<DeviceParamDrag> DecodeDeviceParam(const QMimeData* data) {
    const auto v = DecodeNumbers(data, kDeviceParamMime, 1);
    if (!v || (*v)[0] < 0 || (*v)[0] >= model::kParamSlots) return std::nullopt;
    return DeviceParamDrag{(*v)[0]};
}

} // namespace drag
