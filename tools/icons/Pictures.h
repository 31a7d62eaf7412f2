#pragma once
// Every picture of the editor, each drawn natively at the size it is used.
#include "ParamTypeTable.h"

#include <QImage>
#include <QString>

namespace icongen {

QImage ParamIcon(const ParamIconDesign& design, int px); // 16 or 32
QImage TreeImage(int index, int px);                     // 1..5; 16 or 32
QImage MoreMark();                                       // 16
QImage CloseButton(int px);                              // 16 or 32
QImage ControlCommand(int px);                           // 16 or 32
QImage WheelPagePicture(const QString& name, int px);    // see resources::paths
QImage Logo(int px);                                     // the app icon and the About logo

} // namespace icongen
