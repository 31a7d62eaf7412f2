#pragma once
// Where Tab and Shift+Tab move in a table of rows 1..rows and columns
// 1..lastCol: along the row, on to the next row, from the last cell back to
// the first (and the other way round).
#include <utility>

namespace params {

inline std::pair<int, int> TabStep(int row, int col, int rows, int lastCol, bool backwards) {
    if (!backwards) {
        if (col < lastCol) return {row, col + 1};
        return {row >= rows ? 1 : row + 1, 1};
    }
    if (col > 1) return {row, col - 1};
    return {row <= 1 ? rows : row - 1, lastCol};
}

} // namespace params
