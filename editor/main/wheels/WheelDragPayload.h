#pragma once
// What a drag on the wheel page carries: a cell of the wheel grid, or a
// parameter of the device's list. One private MIME type each, named here once;
// a decoder returns nothing for data that is not a well-formed payload.
#include <QString>
#include <optional>

class QMimeData;

namespace drag {

// A layer cell of the wheel grid: the bank shown and the cell's row and column.
struct WheelCellDrag {
    int bank = 0;
    int row = 0;
    int col = 0;
};

// A parameter of the current device: its slot 0..127.
struct DeviceParamDrag {
    int slot = 0;
};

inline const QString kWheelCellMime = QStringLiteral("application/x-quorbel-wheel-cell");
inline const QString kDeviceParamMime = QStringLiteral("application/x-quorbel-device-param");

// The caller owns the result (a drag takes it over).
QMimeData* Encode(const WheelCellDrag& payload);
QMimeData* Encode(const DeviceParamDrag& payload);
std::optional<WheelCellDrag> DecodeWheelCell(const QMimeData* data);
std::optional<DeviceParamDrag> DecodeDeviceParam(const QMimeData* data);

} // namespace drag
