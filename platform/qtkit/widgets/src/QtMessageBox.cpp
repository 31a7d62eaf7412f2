// Message boxes for people: QMessageBox dressed as the platform's box.
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "MessageButtons.h"
#include "qtkit/QtPrompter.h"
#include "qtkit/WindowLook.h"

namespace qtkit {
namespace {

QMessageBox::StandardButton QtButton(int answer) {
    switch (answer) {
        case vbCancel:
            return QMessageBox::Cancel;
        case vbAbort:
            return QMessageBox::Abort;
        case vbRetry:
            return QMessageBox::Retry;
        case vbIgnore:
            return QMessageBox::Ignore;
        case vbYes:
            return QMessageBox::Yes;
        case vbNo:
            return QMessageBox::No;
        default:
            return QMessageBox::Ok;
    }
}

QMessageBox::Icon QtIcon(int style) {
    switch (IconOf(style)) {
        case vbCritical:
            return QMessageBox::Critical;
        case vbQuestion:
            return QMessageBox::Question;
        case vbExclamation:
            return QMessageBox::Warning;
        case vbInformation:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// Qt would let Escape and the close button pick Abort; the platform's box
// ignores both, so the only way out is a button.
class IgnoreDismiss final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) return true;
        return QObject::eventFilter(watched, event);
    }
};

// The box shows its whole text and lies on the screen: a line that Qt would
// wrap inside a long path (and so cut) stays one line while the screen is
// wide enough, and a box that would open past the screen's edge is moved in.
void FitOnScreen(QMessageBox& box) {
    const QScreen* screen = box.screen();
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")); label && label->wordWrap()) {
        const int whole = label->fontMetrics().size(0, label->text()).width();
        if (whole + box.width() - label->width() <= room.width()) label->setWordWrap(false);
    }
    box.setMinimumSize(0, 0);
    box.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    box.layout()->activate();
    box.setFixedSize(box.layout()->totalSizeHint().expandedTo(box.layout()->totalMinimumSize()));
    QRect frame = box.frameGeometry();
    frame.moveRight(std::min(frame.right(), room.right()));
    frame.moveBottom(std::min(frame.bottom(), room.bottom()));
    frame.moveLeft(std::max(frame.left(), room.left()));
    frame.moveTop(std::max(frame.top(), room.top()));
    box.move(frame.topLeft());
}

} // namespace

QWidget* PromptOwner() {
    QWidget* owner = QApplication::activeWindow();
    return owner ? owner : QApplication::activeModalWidget();
}

QString PromptLines(const QString& text) {
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines;
}

int QtPrompter::MsgBox(const QString& text, int style, const QString& title) {
    QMessageBox box(PromptOwner());
    UseWindowFont(&box);
    box.setWindowTitle(title.isEmpty() ? DefaultTitle() : title);
    box.setTextFormat(Qt::PlainText);
    box.setText(PromptLines(text));
    box.setIcon(QtIcon(style));

    const std::vector<int> answers = detail::ButtonAnswers(style);
    std::vector<QPushButton*> buttons;
    for (int answer : answers) buttons.push_back(box.addButton(QtButton(answer)));
    QPushButton* defaultButton =
        buttons[static_cast<std::size_t>(detail::DefaultButtonIndex(style, static_cast<int>(buttons.size())))];
    box.setDefaultButton(defaultButton);
    defaultButton->setFocus();

    const std::optional<int> escape = detail::EscapeAnswer(style);
    IgnoreDismiss ignoreDismiss;
    if (escape) {
        for (std::size_t i = 0; i < answers.size(); ++i)
            if (answers[i] == *escape) box.setEscapeButton(buttons[i]);
    } else {
        box.installEventFilter(&ignoreDismiss);
    }

    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    FitOnScreen(box);
    box.exec();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i]) return answers[i];
    // Closed without a button (the box was rejected from outside).
    return escape.value_or(answers.front());
}

} // namespace qtkit
