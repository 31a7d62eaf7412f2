#pragma once
// The wheel grid's geometry: which rows are layer rows and sensitivity rows,
// and which cell of the wheel map a grid cell shows. Pure functions.
#include <Qt>
#include <optional>

namespace wheelgrid {

inline constexpr int kRows = 14;

// Grid row of layer 0..5.
constexpr int LayerRow(int layer) { return 2 + 2 * layer; }

// A cell of the wheel map: layer 0..5 and wheel index 0..5 (console wheel - 1).
struct MapCell {
    int layer;
    int wheel;
    friend bool operator==(const MapCell&, const MapCell&) = default;
};

// The map cell of a layer cell (even row 2..12, column 1 and up), or none.
constexpr std::optional<MapCell> LayerCell(int row, int col) {
    if (row < 2 || row >= kRows || row % 2 != 0 || col < 1) return std::nullopt;
    return MapCell{(row - 2) / 2, col - 1};
}

// The map cell whose sensitivity a sensitivity cell (odd row 3..13) shows, or none.
constexpr std::optional<MapCell> SensitivityCell(int row, int col) {
    if (row < 3 || row >= kRows || row % 2 != 1 || col < 1) return std::nullopt;
    return MapCell{(row - 3) / 2, col - 1};
}

} // namespace wheelgrid
