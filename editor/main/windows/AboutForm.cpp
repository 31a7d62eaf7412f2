/*
 * Builds a modal window from a drawn logo, a heading and a version text, and gives windows a
 * shrinking exit. Closing the dialog passes through done, which runs Shrink once before QDialog
 * finishes; FadeScreen runs the same loop on a window handed to it and then closes that window.
 * Shrink reads the pixel geometry once, lets Fade calculate in twips and converts each result back
 * to pixels.
 */
#include "windows/AboutForm.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>

#include "component/Version.h"
#include "qtkit/DialogKeys.h"
#include "qtkit/FormBuilder.h"
#include "windows/ShrinkRules.h"

using qtkit::MakeLabel;
using qtkit::Named;
using qtkit::Place;

namespace {

constexpr int kFormWidth = 5400;
constexpr int kFormHeight = 2400;

// A small drawn logo: a lamp's beam on a dark disc.
QPixmap Logo(int size) {
    QPixmap picture(size, size);
    // A new pixmap has undefined content, so the corners outside the disc must be made transparent
    // first.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(30, 40, 70));
    p.setPen(Qt::NoPen);
    p.drawEllipse(0, 0, size, size);
    p.setBrush(QColor(250, 210, 90));
    // Fractions of the size keep the beam inside the disc at any scale: size 100 gives the tip
    // (50, 20) and the base corners (25, 80) and (75, 80).
    const QPointF beam[] = {{size * 0.5, size * 0.2}, {size * 0.25, size * 0.8}, {size * 0.75, size * 0.8}};
    p.drawPolygon(beam, 3);
    return picture;
}

int Px(float twips) { return static_cast<int>(std::lround(twips / static_cast<float>(qtkit::kTwipsPerPixel))); }

} // namespace

AboutForm::AboutForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("About Quorbel"));
    setModal(true);
    qtkit::KeepOpenOnEscape(this);
    resize(qtkit::TwipsToPixels(kFormWidth), qtkit::TwipsToPixels(kFormHeight));
    Image1 = Named(new QLabel(this), "Image1");
    Place(Image1, {240, 240, 960, 960});
    Image1->setPixmap(Logo(qtkit::TwipsToPixels(960)));
    Label1 = MakeLabel(this, "Label1", QStringLiteral("Lumivane Quorbel "), {1440, 360, 3600, 375});
    QFont big = Label1->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    Label1->setFont(big);
    lblVersion = MakeLabel(this, "lblVersion", QStringLiteral("Version"), {1440, 960, 3600, 255});
    // Must come last, as it writes to lblVersion.
    Form_Load();
}

void AboutForm::Form_Load() { lblVersion->setText(EditorVersionText()); }

void AboutForm::Shrink(QWidget* window, const QString& corner) {
    const QRect start = window->geometry();
    auto twips = [](int px) { return static_cast<float>(qtkit::PixelsToTwips(px)); };
    shrink_rules::Geometry g{twips(start.left()), twips(start.top()), twips(start.width()), twips(start.height())};
    const shrink_rules::Fade fade(g, shrink_rules::ParseCorner(corner));
    for (int i = 0; i < shrink_rules::Fade::kSteps; ++i) {
        // g stays in fractional twips and is not read back from the window, so rounding errors do
        // not add up. A width of 5400 loses 54 per step and ends at 54.
        g = fade.Next(g);
        window->setGeometry(Px(g.left), Px(g.top), std::max(0, Px(g.width)), std::max(0, Px(g.height)));
    }
}

void AboutForm::FadeScreen(QWidget* window, const QString& corner) {
    if (!window) return;
    Shrink(window, corner);
    window->close();
}

void AboutForm::done(int result) {
    // Every way of closing comes here once; the fade runs first.
    if (!faded_) {
        // Set before the shrink, so a further call of done goes straight to QDialog.
        faded_ = true;
        Shrink(this, QStringLiteral("tl"));
    }
    QDialog::done(result);
}
