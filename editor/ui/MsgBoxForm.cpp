/*
 * Asks a question with three buttons and passes the reply back through the global
 * model::MsgBoxAnswer, because the window deletes itself on closing and cannot be asked
 * afterwards. Showing the window first stores cancel; the buttons and the Y and N keys then all go
 * through Answer, which overwrites it and closes. A close by any other way, such as a click on the
 * background, leaves the cancel standing. Mouse handling, placing and sizing come from
 * RoundedWindow.
 */
#include "MsgBoxForm.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>

#include "BalloonIcons.h"
#include "InputCodes.h"
#include "model/Globals.h"
#include "qtkit/Prompt.h"

namespace ui {

namespace {

// Compared with what KeyCodeOf returns, which is the upper-case letter's code.
constexpr short kKeyY = 89;
constexpr short kKeyN = 78;

} // namespace

MsgBoxForm::MsgBoxForm(QWidget* parent) : RoundedWindow(parent, "MsgBoxForm", QSize(312, 128)) {
    INputLabel = qtkit::MakeLabel(this, "INputLabel", QString(), {450, 390, 4050, 870});
    INputLabel->setWordWrap(true);
    INputLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    YesButton = qtkit::MakeButton(this, "YesButton", QStringLiteral("Yes"), {1080, 1380, 1080, 360});
    facetButton2 = qtkit::MakeButton(this, "facetButton2", QStringLiteral("No"), {2280, 1380, 1080, 360});
    facetButton3 = qtkit::MakeButton(this, "facetButton3", QStringLiteral("Cancel"), {3480, 1380, 1080, 360});
    Image1 = qtkit::MakeLabel(this, "Image1", QString(), {4395, 90, 165, 165});
    Image1->setPixmap(QPixmap::fromImage(MessageMarkPicture()));

    // Controls without a handler: a click on them is no click on the background.
    Watch(INputLabel, {});
    Watch(Image1, {});
    connect(YesButton, &QPushButton::clicked, this, [this] { Answer(qtkit::vbYes); });
    connect(facetButton2, &QPushButton::clicked, this, [this] { Answer(qtkit::vbNo); });
    connect(facetButton3, &QPushButton::clicked, this, [this] { Answer(qtkit::vbCancel); });
    // Keys reach the window before any of its controls.
    installEventFilter(this);
    // The children that are already watched get the filter again; Qt keeps one registration per
    // filter object, so no event is handled twice.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

void MsgBoxForm::SetBalloon(const QString& title, const QString& text, std::int32_t left, std::int32_t top,
                            QString& iconCode, bool, std::int32_t, std::int32_t height, std::int32_t width,
                            const QString& fontName) {
    SetQuestionBalloon(INputLabel, title, text, left, top, iconCode, height, width, fontName);
}

// Spontaneous show events come from the window system, for instance on restoring a minimised
// window, and ask nothing new, so they leave the answer alone.
void MsgBoxForm::showEvent(QShowEvent* event) {
    // A new question: closed without an answer, it was cancelled.
    if (!event->spontaneous()) model::MsgBoxAnswer = qtkit::vbCancel;
    RoundedWindow::showEvent(event);
}

bool MsgBoxForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const short key = KeyCodeOf(*static_cast<QKeyEvent*>(event));
        // Modifiers are not looked at, so y and Shift+Y both answer.
        if (key == kKeyY || key == kKeyN) {
            Answer(key == kKeyY ? qtkit::vbYes : qtkit::vbNo);
            // The key is used up here and does not go on to the focused button. Other keys take
            // the base filter's path.
            return true;
        }
    }
    return RoundedWindow::eventFilter(watched, event);
}

void MsgBoxForm::Answer(std::int32_t code) {
    // Stored before closing, so whoever waits for the window to close finds the answer in place.
    model::MsgBoxAnswer = code;
    close();
}

} // namespace ui
