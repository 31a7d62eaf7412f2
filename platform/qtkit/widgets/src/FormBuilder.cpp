/*
 * Creates the windows' controls in one uniform way: each gets its parent, its object name and,
 * where a rectangle is given, its pixel geometry through Place. The parent passed to the
 * constructor owns the control, so callers need not delete the returned pointer. The list and grid
 * makers hand a new widget to SetUpList or SetUpGrid, which also accept widgets of derived
 * classes, so both roads give the same settings.
 */
#include "qtkit/FormBuilder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace qtkit {

// Each of the four values is converted by itself, and the position is relative to the parent's top
// left corner. A control put in a layout later would have this geometry overwritten.
void Place(QWidget* w, const TwipsRect& r) {
    w->setGeometry(TwipsToPixels(r.left), TwipsToPixels(r.top), TwipsToPixels(r.width), TwipsToPixels(r.height));
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const TwipsRect& r) {
    auto* l = Named(new QLabel(text, parent), name);
    Place(l, r);
    return l;
}

QLineEdit* MakeText(QWidget* parent, const char* name, const TwipsRect& r, const QString& tip) {
    auto* t = Named(new QLineEdit(parent), name);
    Place(t, r);
    if (!tip.isEmpty()) t->setToolTip(tip);
    return t;
}

QPlainTextEdit* MakeTextArea(QWidget* parent, const char* name, const TwipsRect& r) {
    auto* t = Named(new QPlainTextEdit(parent), name);
    Place(t, r);
    return t;
}

QGroupBox* MakeFrame(QWidget* parent, const char* name, const QString& caption, const TwipsRect& r) {
    auto* g = Named(new QGroupBox(caption, parent), name);
    Place(g, r);
    return g;
}

QFrame* MakePanel(QWidget* parent, const char* name, const TwipsRect& r) {
    auto* f = Named(new QFrame(parent), name);
    Place(f, r);
    return f;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = Named(new QPushButton(caption, parent), name);
    // Clicking the button leaves the focus where it was, so a field being edited does not lose it
    // to the click.
    b->setFocusPolicy(Qt::TabFocus);
    // Never a dialog's default button: Enter in a field presses nothing.
    b->setAutoDefault(false);
    return b;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const TwipsRect& r) {
    QPushButton* b = MakeButton(parent, name, caption);
    Place(b, r);
    return b;
}

QCheckBox* MakeCheck(QWidget* parent, const char* name, const QString& caption, const TwipsRect& r) {
    auto* c = Named(new QCheckBox(caption, parent), name);
    Place(c, r);
    return c;
}

QComboBox* MakeCombo(QWidget* parent, const char* name, const TwipsRect& r, bool editable) {
    auto* c = Named(new QComboBox(parent), name);
    c->setEditable(editable);
    Place(c, r);
    return c;
}

QListWidget* MakeList(QWidget* parent, const char* name, const TwipsRect& r) {
    return SetUpList(new QListWidget(parent), name, r);
}

QListWidget* SetUpList(QListWidget* list, const char* name, const TwipsRect& r) {
    Named(list, name);
    // The icon size is in pixels, unlike the rectangle, which is in twips.
    list->setIconSize(QSize(16, 16));
    Place(list, r);
    return list;
}

QTableWidget* MakeGrid(QWidget* parent, const char* name) { return SetUpGrid(new QTableWidget(parent), name); }

// Applies the settings without placing the grid, for callers that size it themselves. The overload
// with a rectangle calls this one and then places it.
QTableWidget* SetUpGrid(QTableWidget* grid, const char* name) {
    QTableWidget* g = Named(grid, name);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    // Hidden headers still govern the row and column sizes. With the style's own minimum, a
    // narrower row or column would be widened to it; a minimum of 1 lets sizes down to one pixel
    // stand.
    g->verticalHeader()->setMinimumSectionSize(1);
    g->horizontalHeader()->setMinimumSectionSize(1);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setSelectionBehavior(QAbstractItemView::SelectItems);
    return g;
}

QTableWidget* MakeGrid(QWidget* parent, const char* name, const TwipsRect& r) {
    QTableWidget* g = MakeGrid(parent, name);
    Place(g, r);
    return g;
}

QTableWidget* SetUpGrid(QTableWidget* grid, const char* name, const TwipsRect& r) {
    SetUpGrid(grid, name);
    Place(grid, r);
    return grid;
}

// The menu creates the action and owns it; the name lets it be found later with findChild.
QAction* MakeAction(QMenu* menu, const char* name, const QString& caption) {
    return Named(menu->addAction(caption), name);
}

} // namespace qtkit
