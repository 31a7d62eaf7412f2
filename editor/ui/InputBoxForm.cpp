/*
 * Asks for one line of text in a rounded window and leaves the answer in the global
 * model::InputBoxAnswer. Showing the window empties the answer and O.K. stores the typed text. The
 * other ways out, the icon, the cross and Escape in the text field, leave it empty, so a caller
 * cannot tell them from O.K. on an empty field.
 */
#include "InputBoxForm.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>

#include "BalloonIcons.h"
#include "model/Globals.h"

namespace ui {

InputBoxForm::InputBoxForm(QWidget* parent) : RoundedWindow(parent, "InputBoxForm", QSize(313, 127)) {
    INputLabel = qtkit::MakeLabel(this, "INputLabel", QString(), {450, 390, 4050, 480});
    INputLabel->setWordWrap(true);
    INputLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Text1 = qtkit::MakeText(this, "Text1", {450, 960, 3150, 315});
    OKButton = qtkit::MakeButton(this, "OKButton", QStringLiteral("O.K."), {3750, 930, 825, 360});
    imgIconXP[1] = qtkit::MakeLabel(this, "imgIconXP", QString(), {4050, 75, 240, 240});
    imgIconXP[1]->setScaledContents(true);
    imgIconXP[1]->setPixmap(QPixmap::fromImage(ModernBalloonIcon(BalloonIcon::Error)));
    lblX = MakeCloseCross({4335, 75, 240, 240});

    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    Watch(imgIconXP[1], {[this] { imgIconXP_Click(); }, {}, {}});
    Watch(lblX, {[this] { HideBalloon(); }, {}, {}});
    // A control without a handler: a click on it is no click on the background.
    Watch(INputLabel, {});
    Text1->installEventFilter(this);
}

// The unnamed flag and number are ignored.
void InputBoxForm::SetBalloon(const QString& title, const QString& text, std::int32_t left, std::int32_t top,
                              QString& iconCode, bool, std::int32_t, std::int32_t height, std::int32_t width,
                              const QString& fontName) {
    SetQuestionBalloon(INputLabel, title, text, left, top, iconCode, height, width, fontName);
}

// A spontaneous show, such as restoring the window, keeps the answer.
void InputBoxForm::showEvent(QShowEvent* event) {
    // A new question: no answer yet.
    if (!event->spontaneous()) model::InputBoxAnswer.clear();
    RoundedWindow::showEvent(event);
}

// Each activation moves the focus to the text field, so typing can start at once.
bool InputBoxForm::event(QEvent* e) {
    // Form_Activate
    if (e->type() == QEvent::WindowActivate) Text1->setFocus();
    return RoundedWindow::event(e);
}

bool InputBoxForm::eventFilter(QObject* watched, QEvent* event) {
    // The filter sees the key before the line edit does, and only while that field has the focus.
    if (watched == Text1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return RoundedWindow::eventFilter(watched, event);
}

void InputBoxForm::OKButton_Click() {
    // Stored before hiding, so that code which runs on the hide already finds the answer.
    model::InputBoxAnswer = Text1->text().toStdU16String();
    HideBalloon();
}

void InputBoxForm::imgIconXP_Click() {
    model::InputBoxAnswer.clear();
    close();
}

} // namespace ui
