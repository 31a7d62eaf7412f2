/*
 * Walks the child widgets of a window and turns each text that does not fit into one line of a
 * fault list, which ExpectLegible reports as separate test failures. Checker::Faults picks a check
 * by widget class. The check takes the size of the text from font metrics and its room from the
 * style, then hands both to Fits, or to CellFits for table cells. Labels, check boxes and option
 * buttons also go through ClearOfNeighbours. Sizes are read as they stand, so the window must have
 * its final layout first. ExpectHeldSize is independent of all this and tests resizing.
 */
#pragma once
// Whether a window shows every text whole: each label, button, check box,
// option button, group title, tab, chosen combo item, text field, grid header and
// painted cell text is measured with the metrics of the font it is shown in
// against the room its control gives it (and, in a picture cell, against the
// picture's place). Each cut or covered text comes back as one line naming the
// window, the control and the text.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTableWidget>
#include <QWidget>
#include <algorithm>

#include "qtkit/PictureCellDelegate.h"
#include "qtkit/WindowLook.h"

namespace legible {

// A picture smaller than this in a cell cannot be made out.
inline constexpr int kLeastCellPicture = 12;

// Bound to one window, which it only borrows and which must outlive it. The checks return nothing
// and append to faults_, so their results appear in the order in which the widgets are visited.
class Checker {
public:
    // Without a given name, messages use the window's object name.
    explicit Checker(const QWidget* window, QString windowName = {})
        : window_(window), windowName_(windowName.isEmpty() ? window->objectName() : windowName) {}

    // The list is cleared first, so the same checker can be run again after the window has
    // changed.
    QStringList Faults() {
        faults_.clear();
        // QFontInfo tells which font is really used, not which was asked for. Where the font is
        // missing, Qt silently substitutes another, and every measurement below would then be made
        // with the wrong widths. The fault is noted and the checks still run.
        if (QFontInfo(window_->font()).family() != QLatin1String(qtkit::kWindowFontFamily))
            faults_ << QStringLiteral("%1: shows its texts in %2, not in %3 (is the font installed?)")
                           .arg(windowName_, QFontInfo(window_->font()).family(),
                                QLatin1String(qtkit::kWindowFontFamily));
        // The search goes through all levels, so parts that Qt creates itself, such as the tab
        // strip of a tab widget or the header of a grid, are visited as widgets of their own.
        for (QWidget* w : window_->findChildren<QWidget*>()) {
            if (!Shown(w)) continue;
            // A cast also accepts derived classes, and the first match decides, so each widget
            // gets at most one check. Widgets of other classes are passed over.
            if (auto* l = qobject_cast<QLabel*>(w))
                CheckLabel(l);
            else if (auto* b = qobject_cast<QPushButton*>(w))
                CheckPushButton(b);
            else if (auto* c = qobject_cast<QCheckBox*>(w))
                CheckIndicatorButton(c, QStyle::SE_CheckBoxContents);
            else if (auto* r = qobject_cast<QRadioButton*>(w))
                CheckIndicatorButton(r, QStyle::SE_RadioButtonContents);
            else if (auto* g = qobject_cast<QGroupBox*>(w))
                CheckGroupBox(g);
            else if (auto* t = qobject_cast<QTabBar*>(w))
                CheckTabBar(t);
            else if (auto* cb = qobject_cast<QComboBox*>(w))
                CheckCombo(cb);
            else if (auto* e = qobject_cast<QLineEdit*>(w))
                CheckLineEdit(e);
            else if (auto* h = qobject_cast<QHeaderView*>(w))
                CheckHeader(h);
            else if (auto* g2 = qobject_cast<QTableWidget*>(w))
                CheckCells(g2);
        }
        return faults_;
    }

private:
    // Shown to the user: visible, and lying at least partly inside the window.
    bool Shown(const QWidget* w) const {
        // isVisibleTo asks whether the widget would be visible if the window were, so a window
        // that was never shown can be checked too. Pages of tabs that are not selected are hidden
        // and are left out.
        if (!w->isVisibleTo(window_) || w->width() <= 0 || w->height() <= 0) return false;
        const QRect inWindow(w->mapTo(window_, QPoint(0, 0)), w->size());
        return inWindow.intersects(window_->rect());
    }

    // A widget without an object name is described by its class and its parent, recursively, for
    // example "QLabel in QFrame in panel". The chain stops at the first named ancestor, or at "?"
    // where there is no parent.
    static QString Name(const QWidget* w) {
        if (!w->objectName().isEmpty()) return w->objectName();
        const QWidget* p = w->parentWidget();
        return QStringLiteral("%1 in %2")
            .arg(QLatin1String(w->metaObject()->className()), p ? Name(p) : QStringLiteral("?"));
    }

    void Fault(const QWidget* w, const QString& text, const QString& why) {
        // All four strings go into one arg call. With chained calls, a "%1" inside a shown text
        // would be taken for a placeholder.
        faults_ << QStringLiteral("%1: %2 \"%3\" %4").arg(windowName_, Name(w), text, why);
    }

    // Removes the ampersands that mark shortcut keys: "&File" becomes "File". In "A && B" the
    // first ampersand is followed by another and stays, the second is removed, and "A & B" is
    // left, as it is shown.
    static QString Plain(QString text) {
        text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        return text;
    }

    // An exact fit passes. A text of 81x15 in a room of 80x20 is a fault because of its width
    // alone.
    void Fits(const QWidget* w, const QString& text, const QSize& need, const QSize& room) {
        if (need.width() > room.width() || need.height() > room.height())
            Fault(w, text,
                  QStringLiteral("needs %1x%2 px, has %3x%4")
                      .arg(need.width())
                      .arg(need.height())
                      .arg(room.width())
                      .arg(room.height()));
    }

    // The text, painted at rect (in w's coordinates), runs under no other control of w's parent.
    void ClearOfNeighbours(const QWidget* w, const QString& text, const QRect& rect) {
        const QWidget* parent = w->parentWidget();
        if (!parent) return;
        // The text is widened by one pixel on both sides, so a neighbour that directly touches it
        // counts as well. Height is not widened, since lines stacked closely are normal.
        const QRect painted = QRect(w->mapTo(parent, rect.topLeft()), rect.size()).adjusted(-1, 0, 1, 0);
        for (QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Dialogs may have this parent too, but they are windows of their own and do not lie
            // in its layout.
            if (other == w || !Shown(other) || other->isWindow()) continue;
            if (other->geometry().contains(w->geometry())) continue; // a panel the control lies on
            // Which of the two is on top is not considered: any overlap of the text with a sibling
            // is reported.
            if (other->geometry().intersects(painted)) Fault(w, text, QStringLiteral("runs into %1").arg(Name(other)));
        }
    }

    void CheckLabel(const QLabel* l) {
        if (l->text().isEmpty() || !l->pixmap().isNull()) return;
        // Rich text is skipped, because plain metrics would measure its markup as if it were
        // shown.
        const QString text = l->textFormat() == Qt::RichText ? QString() : Plain(l->text());
        if (text.isEmpty()) return;
        const QFontMetrics fm(l->font());
        // The label's margin is not part of contentsRect and has to be taken off separately on all
        // four sides.
        const int m = l->margin();
        const QRect room = l->contentsRect().adjusted(m, m, -m, -m);
        // A wrapped text is laid out in the width of the room, so too much of it shows as extra
        // height, and a single word that cannot be broken shows as extra width. Without wrapping,
        // only line breaks in the text itself start a new line.
        const QSize need = l->wordWrap() ? fm.boundingRect(room, Qt::TextWordWrap, text).size() : fm.size(0, text);
        Fits(l, text, need, room.size());
        // The neighbours are compared with the place where the alignment puts the text, not with
        // the whole label, so a wide label may reach under another control with its empty part.
        ClearOfNeighbours(l, text, QStyle::alignedRect(l->layoutDirection(), l->alignment(), need, room));
    }

    void CheckPushButton(const QPushButton* b) {
        const QString text = Plain(b->text());
        if (text.isEmpty()) return;
        // The option is filled by hand because the button's own initStyleOption is protected.
        // Text, icon and icon size must be set, as initFrom copies only general widget state.
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        const QRect room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
        const QFontMetrics fm(b->font());
        // The flag makes the metrics treat a single ampersand as a shortcut mark without width.
        // That is why the raw text is measured and the plain one serves for messages.
        QSize need = fm.size(Qt::TextShowMnemonic, b->text());
        // The icon stands beside the text with a gap of 4 pixels: a text of 50x15 with a 16x16
        // icon needs 70x16.
        if (!b->icon().isNull())
            need = QSize(need.width() + b->iconSize().width() + 4, std::max(need.height(), b->iconSize().height()));
        Fits(b, text, need, room.size());
    }

    // Check boxes and option buttons differ only in the style element for the area beside their
    // mark, so the caller passes that in.
    void CheckIndicatorButton(const QAbstractButton* b, QStyle::SubElement contents) {
        const QString text = Plain(b->text());
        if (text.isEmpty()) return;
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        const QRect room = b->style()->subElementRect(contents, &opt, b);
        const QSize need = QFontMetrics(b->font()).size(Qt::TextShowMnemonic, b->text());
        Fits(b, text, need, room.size());
        // Only the text's own extent from the start of the contents area is compared with the
        // neighbours. The empty rest of a wide button may lie under them.
        ClearOfNeighbours(b, text, QRect(room.topLeft(), need));
    }

    void CheckGroupBox(const QGroupBox* g) {
        if (g->title().isEmpty()) return;
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        // initFrom does not know about group boxes, so the frame width and the parts to lay out
        // are set here. The style needs them to place the title.
        opt.lineWidth = 1;
        opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        opt.textAlignment = g->alignment();
        const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        if (!g->rect().contains(label)) Fault(g, g->title(), QStringLiteral("has a title wider than its frame"));
    }

    void CheckTabBar(const QTabBar* t) {
        const QFontMetrics fm(t->font());
        // The space the style adds to a tab's width around its text. A tab that is narrower than
        // text plus space would cut or crowd its title.
        const int space = t->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, t);
        for (int i = 0; i < t->count(); ++i) {
            const QString text = Plain(t->tabText(i));
            const QRect tab = t->tabRect(i);
            Fits(t, text, QSize(fm.horizontalAdvance(text) + space, fm.height()), tab.size());
            // A tab may reach past the strip's edge by its frame; its text may not.
            const QRect visible = tab & t->rect();
            // Clipping is judged differently in the two directions. One missing pixel of width is
            // a fault, while height may be lost as long as the text height plus 4 pixels remains.
            if (visible.width() < tab.width() || visible.height() < fm.height() + 4)
                Fault(t, text, QStringLiteral("lies past its tab strip's edge"));
        }
    }

    void CheckCombo(const QComboBox* c) {
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = c->isEditable();
        opt.frame = c->hasFrame();
        // The edit field is what remains of the combo box without its frame and arrow, so it is
        // the real room for the text.
        const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
        const QFontMetrics fm(c->font());
        // The list shows each item whole; the field shows the chosen one.
        const QString text = c->currentText();
        if (!text.isEmpty()) Fits(c, text, QSize(fm.horizontalAdvance(text) + 2, fm.height()), field.size());
    }

    void CheckLineEdit(const QLineEdit* e) {
        // In the password modes the field does not show its text as it is, so there is nothing to
        // measure.
        const QString text = e->echoMode() == QLineEdit::Normal ? e->text() : QString();
        if (text.isEmpty()) return;
        const int frame = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
        const QMargins tm = e->textMargins();
        // The frame counts on both sides and 4 more pixels come off the width: 100 pixels with a
        // frame of 2 and no text margins leave 92.
        const QSize room(e->width() - 2 * frame - 4 - tm.left() - tm.right(),
                         e->height() - 2 * frame - tm.top() - tm.bottom());
        const QFontMetrics fm(e->font());
        Fits(e, text, QSize(fm.horizontalAdvance(text), fm.height()), room);
    }

    void CheckHeader(const QHeaderView* h) {
        const QFontMetrics fm(h->font());
        const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        for (int s = 0; s < h->count(); ++s) {
            // A hidden or collapsed section shows no title, so none is measured.
            if (h->isSectionHidden(s) || h->sectionSize(s) <= 0) continue;
            const QString text = h->model()->headerData(s, h->orientation()).toString();
            if (text.isEmpty()) continue;
            // Sections divide the width of a horizontal header and the height of a vertical one.
            // The other dimension is that of the header itself.
            const QSize room = h->orientation() == Qt::Horizontal ? QSize(h->sectionSize(s), h->height())
                                                                  : QSize(h->width(), h->sectionSize(s));
            Fits(h, text, QSize(fm.horizontalAdvance(text) + 2 * margin, fm.height()), room);
        }
    }

    void CheckCells(const QTableWidget* g) {
        // Null when the grid uses another delegate. Its cells then hold text only and are measured
        // by Qt's usual margins.
        const auto* pictures = dynamic_cast<const qtkit::PictureCellDelegate*>(g->itemDelegate());
        // Qt's standard item delegate keeps this same distance between a cell's edge and its text.
        const int textMargin = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
        for (int r = 0; r < g->rowCount(); ++r) {
            for (int c = 0; c < g->columnCount(); ++c) {
                const QTableWidgetItem* item = g->item(r, c);
                // A cell that was never given an item has nothing to show, and item() returns null
                // for it.
                if (!item || g->isRowHidden(r) || g->isColumnHidden(c)) continue;
                const QRect cell = g->visualItemRect(item);
                if (cell.width() <= 0 || cell.height() <= 0) continue;
                const QString text = item->text();
                QFont font = g->font();
                // A cell's own font may set only some attributes, for instance bold. resolve takes
                // the missing ones from the grid's font.
                if (const QVariant f = item->data(Qt::FontRole); f.isValid()) font = f.value<QFont>().resolve(font);
                const QFontMetrics fm(font);
                const QSize need = text.isEmpty() ? QSize() : fm.size(Qt::TextSingleLine, text);
                const QString where = QStringLiteral("cell (%1, %2)").arg(r).arg(c);
                if (!pictures) {
                    if (!text.isEmpty()) CellFits(g, where, text, need, cell.adjusted(textMargin, 0, -textMargin, 0));
                    continue;
                }
                // Area and layout come from the same helpers that the delegate's header offers, so
                // the check does not keep a second set of layout rules.
                const QRect area = qtkit::CellArea(cell);
                if (!text.isEmpty()) CellFits(g, where, text, need, area);
                const bool hasPicture = !item->data(qtkit::kCellPictureRole).value<QIcon>().isNull();
                if (!hasPicture) continue;
                const QVariant pa = item->data(qtkit::kCellPictureAlignRole);
                const QVariant ta = item->data(qtkit::kCellTextAlignRole);
                // 4 is used for text and picture alike when the item stores no alignment code.
                const int textAlign = ta.isValid() ? ta.toInt() : 4;
                const qtkit::CellParts parts = qtkit::LayOutCell(area, need, true, pa.isValid() ? pa.toInt() : 4,
                                                                 textAlign, qtkit::kCellPictureSide);
                // A picture squeezed to 11 pixels is reported, one of 12 passes. The overlap test
                // is then skipped, so one cramped cell does not give two picture faults.
                if (parts.picture.width() < kLeastCellPicture) {
                    faults_ << QStringLiteral("%1: %2 %3 \"%4\" leaves its picture %5 px")
                                   .arg(windowName_, Name(g), where, text)
                                   .arg(parts.picture.width());
                    continue;
                }
                if (text.isEmpty()) continue;
                // The text is placed in the whole area, not in what the picture leaves over, so
                // that a real overlap can show. Rectangles that merely touch do not intersect.
                const QRect textAt =
                    QStyle::alignedRect(Qt::LeftToRight, qtkit::AlignmentOfCode(textAlign), need, area);
                if (textAt.intersects(parts.picture))
                    faults_ << QStringLiteral("%1: %2 %3 \"%4\" lies over its picture")
                                   .arg(windowName_, Name(g), where, text);
            }
        }
    }

    // Does for a cell what Fits does for a widget. A cell is no widget, so its row and column,
    // counted from 0, are added to the grid's name.
    void CellFits(const QTableWidget* g, const QString& where, const QString& text, const QSize& need,
                  const QRect& room) {
        if (need.width() > room.width() || need.height() > room.height())
            faults_ << QStringLiteral("%1: %2 %3 \"%4\" needs %5x%6 px, has %7x%8")
                           .arg(windowName_, Name(g), where, text)
                           .arg(need.width())
                           .arg(need.height())
                           .arg(room.width())
                           .arg(room.height());
    }

    // Not owned.
    const QWidget* window_;
    QString windowName_;
    QStringList faults_;
};

// Fails the test once per text the window cuts or covers.
inline void ExpectLegible(const QWidget* window, const QString& name = {}) {
    // ADD_FAILURE does not end the test, so one run lists all the faults of a window.
    for (const QString& fault : Checker(window, name).Faults()) ADD_FAILURE() << fault.toStdString();
}

// The window keeps the size of its layout when asked for a smaller one, as a
// drag on its frame asks (the window system keeps to the window's limits).
inline void ExpectHeldSize(QWidget* window, const QString& name = {}) {
    // resize keeps to the widget's minimum size. A window fixed to its layout therefore still has
    // its old size after being asked for half of it.
    const QSize before = window->size();
    window->resize(before / 2);
    EXPECT_EQ(window->size(), before) << (name.isEmpty() ? window->objectName() : name).toStdString()
                                      << " can be made smaller than its layout";
    // If the window did shrink, its size is put back so that later checks in the same test see the
    // usual layout.
    window->resize(before);
}

} // namespace legible
