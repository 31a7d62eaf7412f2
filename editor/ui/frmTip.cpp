/*
 * Fills and runs the balloon tip. The constructor loads each icon and close box picture into a
 * hidden label, and later code only copies pixmaps from these to the visible labels. SetBalloon
 * sets texts, place, icon, close box, timer, size and font for one showing. The timer, a click on
 * the text and a click on the close box all end in HideBalloon.
 */
#include "frmTip.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include "BalloonIcons.h"

namespace ui {

namespace {

// The label serves as a store for its pixmap; parent owns it and it stays hidden.
QLabel* MakeSource(QWidget* parent, const char* name, const QImage& picture) {
    QLabel* source = qtkit::MakeLabel(parent, name, QString(), {0, 0, 240, 240});
    source->setPixmap(QPixmap::fromImage(picture));
    source->hide();
    return source;
}

} // namespace

frmTip::frmTip(QWidget* parent) : RoundedWindow(parent, "frmTip", QSize(312, 128)) {
    lblTip = qtkit::MakeLabel(this, "lblTip", QStringLiteral("<Caption>"), {450, 390, 4230, 1380});
    lblTip->setWordWrap(true);
    lblTip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (int i = 0; i < 3; ++i) {
        // The index is cast straight to BalloonIcon, so the order of that enum decides which
        // picture each slot holds, and ShowIconFor depends on it.
        const auto which = static_cast<BalloonIcon>(i);
        imgIconXP[static_cast<size_t>(i)] = MakeSource(this, "imgIconXP", ModernBalloonIcon(which));
        imgIcon[static_cast<size_t>(i)] = MakeSource(this, "imgIcon", ClassicBalloonIcon(which));
    }
    imgX_Up = MakeSource(this, "imgX_Up", CloseBoxPicture(false));
    imgX_Dn = MakeSource(this, "imgX_Dn", CloseBoxPicture(true));
    imgX = qtkit::MakeLabel(this, "imgX", QString(), {4335, 75, 240, 240});
    imgX->setPixmap(imgX_Up->pixmap());
    lblX = MakeCloseCross({4335, 75, 240, 240});
    timAutoClose = qtkit::Named(new QTimer(this), "timAutoClose");
    facetButton2 = qtkit::MakeButton(this, "facetButton2", QStringLiteral("O.K"), {3600, 1440, 900, 330});
    facetButton2->hide();

    connect(timAutoClose, &QTimer::timeout, this, [this] { HideBalloon(); });
    Watch(lblTip, {[this] { HideBalloon(); }, {}, {}});
    // The picture and the cross share one rectangle, so both get the same handlers and a press
    // works on whichever label receives it.
    for (QLabel* closeBox : {imgX, lblX})
        Watch(closeBox, {[this] { HideBalloon(); }, [this](Qt::MouseButton b) { CloseBox_MouseDown(b); },
                         [this](Qt::MouseButton b) { CloseBox_MouseUp(b); }});
}

void frmTip::SetBalloon(const QString& title, const QString& text, std::int32_t left, std::int32_t top,
                        QString& iconCode, bool closeBox, std::int32_t autoCloseTime, std::int32_t height,
                        std::int32_t width, const QString& fontName) {
    lblTitle->setText(title);
    lblTip->setText(text);
    MoveTo(left, top);
    LowerIconCode(iconCode);
    ShowIconFor(iconCode);
    imgX->setVisible(closeBox);
    lblX->setVisible(closeBox);
    // A negative time is no time: the tip stays until it is clicked.
    if (autoCloseTime > 0) {
        timAutoClose->setInterval(autoCloseTime);
        // Starting a timer that is already running begins the full interval again, so a new tip
        // does not inherit the time left from the last one.
        timAutoClose->start();
    } else {
        // Cancels a countdown still running from an earlier tip, which would otherwise close this
        // one.
        timAutoClose->stop();
    }
    SizeTo(width, height);
    RoundCorners();
    ApplyFontName(fontName, {lblTip, lblTitle});
}

void frmTip::ShowIconFor(const QString& iconCode) {
    const struct {
        const char* code;
        QLabel* source;
    } icons[] = {{"i", imgIconXP[0]}, {"i9", imgIcon[0]},  {"x", imgIconXP[1]},
                 {"x9", imgIcon[1]},  {"!", imgIconXP[2]}, {"!9", imgIcon[2]}};
    for (const auto& icon : icons) {
        // The comparison is exact and case-sensitive, so SetBalloon passes the code through
        // LowerIconCode first.
        if (iconCode == QLatin1String(icon.code)) {
            imgDisplayIcon->setPixmap(icon.source->pixmap());
            return;
        }
    }
    imgDisplayIcon->hide();
    lblTitle->move(imgDisplayIcon->x(), lblTitle->y());
}

void frmTip::CloseBox_MouseDown(Qt::MouseButton button) {
    // Other buttons leave the picture alone, here and on release.
    if (button == Qt::LeftButton) imgX->setPixmap(imgX_Dn->pixmap());
}

void frmTip::CloseBox_MouseUp(Qt::MouseButton button) {
    if (button == Qt::LeftButton) imgX->setPixmap(imgX_Up->pixmap());
}

void frmTip::Form_Resize() {
    // Keeps 10 pixels free below the text.
    lblTip->resize(lblTip->width(), height() - lblTip->y() - 10);
    // Makes the right margin equal to the left one: at x = 30 in a window 312 wide, the text gets
    // 252.
    lblTip->resize(width() - 2 * lblTip->x(), lblTip->height());
    RoundedWindow::Form_Resize();
}

} // namespace ui
