#pragma once
// A Prompter for tests: answers from a script, in order, and records every
// prompt it was shown. An unanswered prompt fails loudly (no default guess).
#include <deque>
#include <vector>

#include "qtkit/Prompt.h"

namespace qtkit {

struct ShownPrompt {
    enum Kind { Message, Input, OpenFile, SaveFile, Folder } kind;
    QString text;     // message or prompt text; the filter for file dialogs
    QString title;    // as displayed (DefaultTitle() when none was given)
    int style = 0;    // message style word
    int buttons() const { return ButtonsOf(style); }
    int icon() const { return IconOf(style); }
    QString startDir; // file dialogs and folder browser
};

class ScriptedPrompter : public Prompter {
public:
    ScriptedPrompter();            // installs itself
    ~ScriptedPrompter() override;  // restores the previous prompter

    // Script the next answers, consumed in order.
    void AnswerMsg(int result);
    void AnswerInput(std::optional<QString> text);
    void AnswerFile(QString path);     // open or save dialog; empty = cancel
    void AnswerFolder(QString path);   // empty = cancel
    // Messages with no scripted answer get this (default vbOK); others fail.
    void SetDefaultMsgAnswer(std::optional<int> answer);

    const std::vector<ShownPrompt>& Shown() const { return shown_; }
    std::vector<QString> MessageTexts() const;
    void Clear();
    std::size_t PendingAnswers() const { return answers_.size(); }

    int MsgBox(const QString& text, int style, const QString& title) override;
    std::optional<QString> InputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    QString OpenFile(const FileDialogRequest& request) override;
    QString SaveFile(const FileDialogRequest& request) override;
    QString BrowseFolder(const QString& title, const QString& startDir) override;

private:
    struct Answer {
        ShownPrompt::Kind kind;
        int code = 0;
        std::optional<QString> text;
    };
    Answer Take(ShownPrompt::Kind kind, const QString& what);

    std::deque<Answer> answers_;
    std::vector<ShownPrompt> shown_;
    std::optional<int> defaultMsg_ = vbOK;
    Prompter* previous_ = nullptr;
};

} // namespace qtkit
