// Input boxes for people: a one-line QInputDialog.
#include <QApplication>
#include <QInputDialog>
#include <QLabel>

#include "qtkit/QtPrompter.h"
#include "qtkit/WindowLook.h"

namespace qtkit {

std::optional<QString> QtPrompter::InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    QInputDialog dialog(PromptOwner());
    UseWindowFont(&dialog);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(title.isEmpty() ? DefaultTitle() : title);
    dialog.setLabelText(PromptLines(prompt));
    // The prompt is the editor's text, not markup.
    for (QLabel* label : dialog.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
    dialog.setTextValue(defaultText);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

} // namespace qtkit
