#pragma once
// Cells of the window's grids that show one picture and one text, each with an
// alignment code of its own; qtkit's picture-cell delegate draws them.
#include <QIcon>

#include "qtkit/PictureCellDelegate.h"

class QTableWidgetItem;

inline constexpr int kPictureRole = qtkit::kCellPictureRole;
inline constexpr int kPictureAlignRole = qtkit::kCellPictureAlignRole;
inline constexpr int kTextAlignRole = qtkit::kCellTextAlignRole;

using qtkit::AlignmentOfCode;
using GridCellDelegate = qtkit::PictureCellDelegate;

void SetCellPicture(QTableWidgetItem* item, const QIcon& picture, int alignCode);
void ClearCellPicture(QTableWidgetItem* item);
void SetCellTextAlign(QTableWidgetItem* item, int alignCode);
QIcon CellPicture(const QTableWidgetItem* item);
