#pragma once
// A Prompter for tests: answers from a script, in order, and records every
// prompt it was shown. An unanswered prompt fails loudly (no default guess).
//
// A failure (a prompt of another kind than the next scripted answer, an
// answer the box's buttons cannot give, no answer left) is recorded in
// Failures() and passed to the failure hook, which by default throws
// std::logic_error. Code that runs inside a Qt event handler should not throw
// through Qt; such tests install a hook that reports to GoogleTest instead:
//     ScriptedPrompter::SetFailureHook([](const std::string& m) { ADD_FAILURE() << m; });
// After a failure that did not throw, the prompt answers as if cancelled.
// Answers left over at the end are not a failure by themselves: check
// PendingAnswers() where it matters.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "qtkit/Prompt.h"

namespace qtkit {

struct ShownPrompt {
    enum Kind { Message, Input, OpenFile, SaveFile, Folder } kind = Message;
    QString text{};  // message or prompt text; the filter for file dialogs; the folder browser's title
    QString title{}; // as displayed (DefaultTitle() when none was given)
    int style = 0;   // message style word
    int buttons() const { return ButtonsOf(style); }
    int icon() const { return IconOf(style); }
    QString startDir{};    // file dialogs and folder browser
    QString initialText{}; // input box default text; preset file name of file dialogs
};

class ScriptedPrompter : public Prompter {
public:
    ScriptedPrompter();           // installs itself
    ~ScriptedPrompter() override; // restores the previous prompter

    // Script the next answers, consumed in order.
    void AnswerMsg(int result);
    void AnswerInput(std::optional<QString> text);
    void AnswerFile(QString path);   // open or save dialog; empty = cancel
    void AnswerFolder(QString path); // empty = cancel
    // Messages with no scripted answer get this (default vbOK); others fail.
    void SetDefaultMsgAnswer(std::optional<int> answer);

    const std::vector<ShownPrompt>& Shown() const { return shown_; }
    std::vector<QString> MessageTexts() const;
    // Forgets what was shown and the failures; scripted answers stay.
    void Clear();
    std::size_t PendingAnswers() const { return answers_.size(); }
    const std::vector<std::string>& Failures() const { return failures_; }

    using FailureHook = std::function<void(const std::string& message)>;
    // Process-wide; an empty hook restores the default (throw std::logic_error).
    static void SetFailureHook(FailureHook hook);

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
    // Records the prompt, then takes the next answer; nullopt after a failure.
    std::optional<Answer> Take(ShownPrompt prompt);
    void Fail(const std::string& message);

    std::deque<Answer> answers_;
    std::vector<ShownPrompt> shown_;
    std::vector<std::string> failures_;
    std::optional<int> defaultMsg_ = vbOK;
    Prompter* previous_ = nullptr;
};

} // namespace qtkit
