/*
 * Builds a frameless dialog, cuts it to a rounded mask and recognises clicks on it and on its
 * child widgets. Mouse events on widgets registered with Watch are caught in eventFilter and stop
 * there; those on the bare background reach the window's own mouse handlers, which close it. Both
 * routes share pressed_, the place where the left button went down, so a click counts only when
 * press and release belong to the same place. After a change of size the title and border follow
 * through resizeEvent, but the mask changes only when RoundCorners is called.
 */
#include "RoundedWindow.h"

#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QRegion>
#include <algorithm>

#include "BalloonOutline.h"

namespace ui {

namespace {

QPolygon OutlinePolygon(int width, int height) {
    const auto points = RoundedOutline(width, height);
    return QPolygon(QList<QPoint>(points.begin(), points.end()));
}

// The border: the outline drawn just inside the window's edge. Clicks pass through it.
class BorderShape : public QWidget {
public:
    explicit BorderShape(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(palette().color(QPalette::ToolTipText));
        // One pixel less each way keeps the right and bottom lines on the widget: a 312 x 128
        // window draws a 311 x 127 outline.
        p.drawPolygon(OutlinePolygon(width() - 1, height() - 1));
    }
};

} // namespace

RoundedWindow::RoundedWindow(QWidget* parent, const char* name, QSize designClientSize)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QString::fromLatin1(name));
    // close() then destroys the object too, so a window must be created with new, and pointers to
    // it must not be used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    // The system's tooltip colours for the background and the labels.
    const QPalette app = QApplication::palette();
    QPalette tip = palette();
    tip.setColor(QPalette::Window, app.color(QPalette::ToolTipBase));
    tip.setColor(QPalette::WindowText, app.color(QPalette::ToolTipText));
    setPalette(tip);
    setAutoFillBackground(true);
    // The window is still hidden, so Qt holds the resize event back until it is shown; by then the
    // title and border that Form_Resize touches exist.
    resize(designClientSize);

    shpBorder = qtkit::Named(new BorderShape(this), "shpBorder");
    shpBorder->setGeometry(rect());
    imgDisplayIcon = qtkit::MakeLabel(this, "imgDisplayIcon", QString(), {120, 90, 240, 240});
    imgDisplayIcon->setScaledContents(true);
    // The width of 0 is a placeholder; Form_Resize sets the real one.
    lblTitle = qtkit::MakeLabel(this, "lblTitle", QStringLiteral("<Title>"), {450, 105, 0, 225});
    QFont title(QStringLiteral("Arial"));
    title.setPointSizeF(8.25);
    title.setBold(true);
    lblTitle->setFont(title);
    Watch(imgDisplayIcon, {[this] { HideBalloon(); }, {}, {}});
    Watch(lblTitle, {[this] { HideBalloon(); }, {}, {}});
    // Form_Load
    RoundCorners();
}

// The mask is a fixed pixel shape. After growing the window without calling this again, the new
// area would stay cut off.
void RoundedWindow::RoundCorners() {
    BalloonPixelWidth = width();
    BalloonPixelHeight = height();
    setMask(QRegion(OutlinePolygon(BalloonPixelWidth, BalloonPixelHeight), Qt::WindingFill));
}

void RoundedWindow::HideBalloon() { close(); }

// Top is set first, then left; each move keeps the other coordinate as it stands.
void RoundedWindow::MoveTo(std::int32_t left, std::int32_t top) {
    move(x(), qtkit::TwipsToPixels(top));
    move(qtkit::TwipsToPixels(left), y());
}

void RoundedWindow::LowerIconCode(QString& iconCode) { iconCode = iconCode.toLower(); }

// The parameters are in twips and hide the members of the same name, so this-> is needed to read
// the current pixel size. Each step keeps the other dimension.
void RoundedWindow::SizeTo(std::int32_t width, std::int32_t height) {
    resize(qtkit::TwipsToPixels(width), this->height());
    resize(this->width(), qtkit::TwipsToPixels(height));
}

// Children inherit the window's font only for attributes they have not set themselves. A label
// with its own family, such as the title, therefore has to be listed. Working on a copy of each
// font keeps its size and weight.
void RoundedWindow::ApplyFontName(const QString& fontName, std::initializer_list<QLabel*> labels) {
    QFont own = font();
    own.setFamilies({fontName});
    setFont(own);
    for (QLabel* label : labels) {
        QFont f = label->font();
        f.setFamilies({fontName});
        label->setFont(f);
    }
}

QLabel* RoundedWindow::MakeCloseCross(const qtkit::TwipsRect& r) {
    const QString family = QString::fromLatin1(kCloseCrossFont);
    // Qt silently substitutes a missing font, which would show a plain letter r, hence the check
    // before choosing the text.
    const bool hasFont = QFontDatabase::families().contains(family);
    QLabel* cross = qtkit::MakeLabel(this, "lblX", hasFont ? QStringLiteral("r") : QStringLiteral("\u00D7"), r);
    if (hasFont) cross->setFont(QFont(family));
    cross->setAlignment(Qt::AlignCenter);
    cross->setToolTip(QString::fromLatin1(kCloseTip));
    QPalette white = cross->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    cross->setPalette(white);
    return cross;
}

// Even an empty watch has an effect: it stops presses and releases on the widget from reaching the
// background and closing the window. Register a widget once, since the lookup takes the first
// entry found.
void RoundedWindow::Watch(QWidget* w, MouseWatch watch) {
    w->installEventFilter(this);
    watches_.emplace_back(w, std::move(watch));
}

bool RoundedWindow::eventFilter(QObject* watched, QEvent* event) {
    const auto it = std::find_if(watches_.begin(), watches_.end(), [&](const auto& w) { return w.first == watched; });
    // Widgets may have this filter installed without a watch; their events go on as usual.
    if (it == watches_.end()) return QDialog::eventFilter(watched, event);
    const MouseWatch& watch = it->second;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        // Qt sends the second press of a quick pair as a double click; treating it as a press lets
        // both clicks count.
        case QEvent::MouseButtonDblClick: {
            const auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton) pressed_ = watched;
            if (watch.down) watch.down(e->button());
            // Passed on, the press could travel up to the window and count as one on the
            // background.
            return true;
        }
        case QEvent::MouseButtonRelease: {
            const auto* e = static_cast<QMouseEvent*>(event);
            // The pressed widget receives the release even when the pointer has left it, so the
            // rectangle test lets the user cancel a click by dragging away.
            const bool click = e->button() == Qt::LeftButton && pressed_ == watched &&
                               it->first->rect().contains(e->position().toPoint());
            // Cleared before the handlers run; no member is used after them.
            if (e->button() == Qt::LeftButton) pressed_ = nullptr;
            // Copies: the handlers may close the window.
            const auto up = watch.up;
            const auto onClick = watch.click;
            if (up) up(e->button());
            if (click && onClick) onClick();
            return true;
        }
        default:
            return QDialog::eventFilter(watched, event);
    }
}

// An override replaces this in resizeEvent, so it has to call this version to keep the title and
// border in step.
void RoundedWindow::Form_Resize() {
    // The left margin is repeated on the right: with the title at x = 30, a width of 312 gives
    // 252.
    lblTitle->resize(width() - 2 * lblTitle->x(), lblTitle->height());
    shpBorder->resize(shpBorder->width(), height());
    shpBorder->resize(width(), shpBorder->height());
}

void RoundedWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Form_Resize();
}

// The window itself stands for the background in pressed_.
void RoundedWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressed_ = this;
}

void RoundedWindow::mouseReleaseEvent(QMouseEvent* event) {
    const bool click =
        event->button() == Qt::LeftButton && pressed_ == this && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton) pressed_ = nullptr;
    if (click) HideBalloon();
}

// QDialog would reject the dialog on Esc, so that key stops here. Other keys go on to it, which
// keeps Enter working for a default button.
void RoundedWindow::keyPressEvent(QKeyEvent* event) {
    // These windows have no cancel key of their own; the input window's text
    // box takes Esc itself.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

void RoundedWindow::SetQuestionBalloon(QLabel* question, const QString& title, const QString& text, std::int32_t left,
                                       std::int32_t top, QString& iconCode, std::int32_t height, std::int32_t width,
                                       const QString& fontName) {
    lblTitle->setText(title);
    question->setText(text);
    MoveTo(left, top);
    LowerIconCode(iconCode);
    SizeTo(width, height);
    // Must follow SizeTo, since the mask is made from the current size.
    RoundCorners();
    // Only the title is listed; the question label inherits the family from the window unless it
    // has one of its own.
    ApplyFontName(fontName, {lblTitle});
}

} // namespace ui
