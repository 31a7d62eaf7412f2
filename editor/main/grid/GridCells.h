#pragma once
// The current cell of a grid as the model reads and sets it: 16-bit numbers,
// and a cell outside the grid is error 9.
#include <QTableWidget>
#include <cstdint>

#include "runtime/Convert.h"
#include "runtime/RuntimeError.h"

inline void GetCurrentCell(const QTableWidget* grid, std::int16_t& row, std::int16_t& col) {
    row = rt::ToI16(grid->currentRow());
    col = rt::ToI16(grid->currentColumn());
}

inline void SetCurrentCell(QTableWidget* grid, std::int16_t row, std::int16_t col) {
    if (row < 0 || row >= grid->rowCount() || col < 0 || col >= grid->columnCount()) rt::Raise(rt::ErrSubscript);
    grid->setCurrentCell(row, col);
}
