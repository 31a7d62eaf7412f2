/*
 * Stands in for the user by answering prompts from a queue that a test fills beforehand. Each
 * prompt method records what it would have shown and passes it to Take, which matches it with the
 * front of the queue and reports a mismatch through Fail. Constructing an object makes it the
 * process-wide prompter and destroying it puts the former one back, so nested objects must end in
 * reverse order of creation. The failure hook is shared by all objects, while the queue, the shown
 * prompts and the failures belong to one object.
 */
#include "qtkit/ScriptedPrompter.h"

#include <algorithm>
#include <stdexcept>

#include "MessageButtons.h"

namespace qtkit {
namespace {

// The hook is a function-local static, so it exists from the first use and outlives every
// prompter. It starts empty, which makes Fail throw.
ScriptedPrompter::FailureHook& Hook() {
    static ScriptedPrompter::FailureHook hook;
    return hook;
}

const char* KindName(ShownPrompt::Kind kind) {
    switch (kind) {
        case ShownPrompt::Message:
            return "message box";
        case ShownPrompt::Input:
            return "input box";
        case ShownPrompt::OpenFile:
            return "open-file dialog";
        case ShownPrompt::SaveFile:
            return "save-file dialog";
        case ShownPrompt::Folder:
            return "folder browser";
    }
    return "prompt";
}

const char* AnswerName(ShownPrompt::Kind kind) {
    switch (kind) {
        case ShownPrompt::Message:
            return "a message answer";
        case ShownPrompt::Input:
            return "an input answer";
        case ShownPrompt::OpenFile:
        case ShownPrompt::SaveFile:
            return "a file answer";
        case ShownPrompt::Folder:
            return "a folder answer";
    }
    return "an answer";
}

// One scripted file answer serves an open or a save dialog.
bool Fits(ShownPrompt::Kind answer, ShownPrompt::Kind shown) {
    if (answer == ShownPrompt::OpenFile) return shown == ShownPrompt::OpenFile || shown == ShownPrompt::SaveFile;
    return answer == shown;
}

// An empty title is recorded as DefaultTitle(), so the record holds the title that stands in for
// it, not the empty argument.
ShownPrompt MakePrompt(ShownPrompt::Kind kind, const QString& text, const QString& title) {
    ShownPrompt prompt;
    prompt.kind = kind;
    prompt.text = text;
    prompt.title = title.isEmpty() ? DefaultTitle() : title;
    return prompt;
}

std::string Describe(const ShownPrompt& prompt) {
    return std::string(KindName(prompt.kind)) + " \"" + prompt.text.toStdString() + "\" (title \"" +
           prompt.title.toStdString() + "\")";
}

} // namespace

// previous_ must be read before SetPrompter replaces the installed prompter; otherwise the
// destructor would put this object back.
ScriptedPrompter::ScriptedPrompter() : previous_(InstalledPrompter()) { SetPrompter(this); }

ScriptedPrompter::~ScriptedPrompter() { SetPrompter(previous_); }

void ScriptedPrompter::SetFailureHook(FailureHook hook) { Hook() = std::move(hook); }

void ScriptedPrompter::AnswerMsg(int result) { answers_.push_back({ShownPrompt::Message, result, std::nullopt}); }

// No text means that the user cancels, which InputBox returns as nullopt. An empty string is a
// different answer: a confirmed but empty input.
void ScriptedPrompter::AnswerInput(std::optional<QString> text) {
    answers_.push_back({ShownPrompt::Input, 0, std::move(text)});
}

// Queued as OpenFile whichever dialog is expected, since Fits lets that kind serve a save dialog
// too.
void ScriptedPrompter::AnswerFile(QString path) { answers_.push_back({ShownPrompt::OpenFile, 0, std::move(path)}); }

void ScriptedPrompter::AnswerFolder(QString path) { answers_.push_back({ShownPrompt::Folder, 0, std::move(path)}); }

void ScriptedPrompter::SetDefaultMsgAnswer(std::optional<int> answer) { defaultMsg_ = answer; }

std::vector<QString> ScriptedPrompter::MessageTexts() const {
    std::vector<QString> texts;
    for (const ShownPrompt& prompt : shown_)
        if (prompt.kind == ShownPrompt::Message) texts.push_back(prompt.text);
    return texts;
}

// Forgets what was shown and what failed. Queued answers and the default message answer stay in
// force.
void ScriptedPrompter::Clear() {
    shown_.clear();
    failures_.clear();
}

// The failure is stored before the hook runs or the exception leaves, so it can still be read if
// the caller swallows the exception. When a hook is set and returns, control goes back to Take,
// which then gives no answer.
void ScriptedPrompter::Fail(const std::string& message) {
    failures_.push_back(message);
    if (Hook())
        Hook()(message);
    else
        throw std::logic_error(message);
}

// Records the prompt first, so even one that fails appears in shown_. Returns nullopt only after
// Fail has returned, and the prompt methods turn that into a cancelled result.
std::optional<ScriptedPrompter::Answer> ScriptedPrompter::Take(ShownPrompt prompt) {
    shown_.push_back(prompt);
    if (answers_.empty()) {
        // The default counts only once the queue is empty, and it is not checked against the box's
        // buttons. A queued answer of another kind is therefore a failure even when a default is
        // set.
        if (prompt.kind == ShownPrompt::Message && defaultMsg_)
            return Answer{ShownPrompt::Message, *defaultMsg_, std::nullopt};
        Fail("Scripted prompter: no answer left for the " + Describe(prompt));
        return std::nullopt;
    }
    const Answer next = answers_.front();
    // A mismatched answer stays at the front. With a folder answer queued, a message box fails,
    // and a folder browser shown next still gets that answer.
    if (!Fits(next.kind, prompt.kind)) {
        Fail("Scripted prompter: the " + Describe(prompt) + " was shown, but the next scripted answer is " +
             AnswerName(next.kind));
        return std::nullopt;
    }
    answers_.pop_front();
    // The answer has already left the queue here, so a code that the box has no button for is used
    // up. For example, vbYes queued for a box with only an OK button fails, and the next prompt
    // takes the answer after it.
    if (prompt.kind == ShownPrompt::Message) {
        const std::vector<int> possible = detail::ButtonAnswers(prompt.style);
        if (std::find(possible.begin(), possible.end(), next.code) == possible.end()) {
            Fail("Scripted prompter: the " + Describe(prompt) + " has no button that answers " +
                 std::to_string(next.code));
            return std::nullopt;
        }
    }
    return next;
}

int ScriptedPrompter::MsgBox(const QString& text, int style, const QString& title) {
    ShownPrompt prompt = MakePrompt(ShownPrompt::Message, text, title);
    // The style must be set before Take, which works out the possible answers from it.
    prompt.style = style;
    const std::optional<Answer> answer = Take(std::move(prompt));
    return answer ? answer->code : static_cast<int>(vbCancel);
}

std::optional<QString> ScriptedPrompter::InputBox(const QString& prompt, const QString& title,
                                                  const QString& defaultText) {
    ShownPrompt shown = MakePrompt(ShownPrompt::Input, prompt, title);
    shown.initialText = defaultText;
    const std::optional<Answer> answer = Take(std::move(shown));
    return answer ? answer->text : std::nullopt;
}

// File dialogs have no message text, so the filter is recorded as the prompt's text. Cancelling
// and a failed match both come back as an empty path.
QString ScriptedPrompter::OpenFile(const FileDialogRequest& request) {
    ShownPrompt shown = MakePrompt(ShownPrompt::OpenFile, request.filter, request.title);
    shown.startDir = request.initialDir;
    shown.initialText = request.initialFile;
    const std::optional<Answer> answer = Take(std::move(shown));
    return answer ? answer->text.value_or(QString()) : QString();
}

QString ScriptedPrompter::SaveFile(const FileDialogRequest& request) {
    ShownPrompt shown = MakePrompt(ShownPrompt::SaveFile, request.filter, request.title);
    shown.startDir = request.initialDir;
    shown.initialText = request.initialFile;
    const std::optional<Answer> answer = Take(std::move(shown));
    return answer ? answer->text.value_or(QString()) : QString();
}

QString ScriptedPrompter::BrowseFolder(const QString& title, const QString& startDir) {
    // The title serves as text and title alike, but only the title is replaced by the default when
    // it is empty.
    ShownPrompt shown = MakePrompt(ShownPrompt::Folder, title, title);
    shown.startDir = startDir;
    const std::optional<Answer> answer = Take(std::move(shown));
    return answer ? answer->text.value_or(QString()) : QString();
}

} // namespace qtkit
