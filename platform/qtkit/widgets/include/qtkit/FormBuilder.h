#pragma once
// The one builder of controls for every window: controls are made in code,
// named by their fixed names, and placed by rectangles given in twips, as the
// windows' layout rules are written.
#include <QString>

#include "qtkit/Twips.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace qtkit {

// A control's place in its parent, in twips.
struct TwipsRect {
    long long left = 0;
    long long top = 0;
    long long width = 0;
    long long height = 0;
};

// Sets w's geometry from a rectangle in twips.
void Place(QWidget* w, const TwipsRect& r);

// Gives w its fixed name (its object name) and returns it.
template <class W>
W* Named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A text field is one line of this height unless its rectangle says otherwise.
inline constexpr long long kTextHeight = 315;
// A label's height unless its rectangle says otherwise.
inline constexpr long long kLabelHeight = 255;

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const TwipsRect& r);
QLineEdit* MakeText(QWidget* parent, const char* name, const TwipsRect& r, const QString& tip = {});
QPlainTextEdit* MakeTextArea(QWidget* parent, const char* name, const TwipsRect& r);
QGroupBox* MakeFrame(QWidget* parent, const char* name, const QString& caption, const TwipsRect& r);
// A plain panel (a picture box or frame without caption).
QFrame* MakePanel(QWidget* parent, const char* name, const TwipsRect& r);
// A button that takes the focus by Tab, not by click; placed when r is given.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption);
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const TwipsRect& r);
QCheckBox* MakeCheck(QWidget* parent, const char* name, const QString& caption, const TwipsRect& r);
QComboBox* MakeCombo(QWidget* parent, const char* name, const TwipsRect& r, bool editable = false);
QListWidget* MakeList(QWidget* parent, const char* name, const TwipsRect& r);
// Makes a list of a derived class (already created with its parent) what MakeList makes.
QListWidget* SetUpList(QListWidget* list, const char* name, const TwipsRect& r);
// A grid of cells without headers, whose rows and columns take exactly the
// sizes the window gives them; one cell selected at a time, not editable in place.
QTableWidget* MakeGrid(QWidget* parent, const char* name);
QTableWidget* SetUpGrid(QTableWidget* grid, const char* name);
QTableWidget* MakeGrid(QWidget* parent, const char* name, const TwipsRect& r);
// Makes a grid of a derived class (already created with its parent) what MakeGrid makes.
QTableWidget* SetUpGrid(QTableWidget* grid, const char* name, const TwipsRect& r);
QAction* MakeAction(QMenu* menu, const char* name, const QString& caption);

} // namespace qtkit
