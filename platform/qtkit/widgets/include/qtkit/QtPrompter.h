#pragma once
// The prompter people see: Qt message boxes, input boxes and file dialogs,
// shaped like the platform's (button sets, answer codes, Escape answers).
#include "qtkit/Prompt.h"

class QWidget;

namespace qtkit {

class QtPrompter final : public Prompter {
public:
    int MsgBox(const QString& text, int style, const QString& title) override;
    std::optional<QString> InputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    QString OpenFile(const FileDialogRequest& request) override;
    QString SaveFile(const FileDialogRequest& request) override;
    QString BrowseFolder(const QString& title, const QString& startDir) override;
};

// "\r\n" and a lone "\r" become "\n", so a message's lines show as lines.
QString PromptLines(const QString& text);

// The window a prompt opens over: the active one, or with none active (the
// prompt before it has just closed) the modal window the prompt speaks for.
QWidget* PromptOwner();

} // namespace qtkit

namespace qtkit {
// Makes Qt's prompter the default of Prompts(); the windows call it before
// anything can ask.
void UseQtPrompts();
} // namespace qtkit
