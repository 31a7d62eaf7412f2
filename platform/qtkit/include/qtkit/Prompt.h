#pragma once
// Every message box, input box, file dialog and folder browser goes through
// one Prompter, so tests can answer them and see what was shown.
// QtCore only: the device model uses it too.
#include <QString>
#include <QStringList>
#include <optional>

namespace qtkit {

// Button sets, icons and default buttons combine by addition, as the platform's style word.
enum MsgStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum MsgResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

inline int ButtonsOf(int style) { return style & 7; }
inline int IconOf(int style) { return style & 0x70; }

// The caption of a box shown without a title of its own.
inline QString DefaultTitle() { return QStringLiteral("Quorbel"); }

// Every field has an initializer, so a request may name only what it sets.
struct FileDialogRequest {
    QString title{};
    // "Pictures (*.bmp *.ico);;All files (*)" form; the platform's
    // "Pictures|*.bmp;*.ico|All|*.*" form is accepted too.
    QString filter{};
    QString initialDir{};
    QString initialFile{};
    // Added to a typed name that has no extension ("kfx", "ico"); empty for none.
    QString defaultSuffix{};
};

class Prompter {
public:
    virtual ~Prompter() = default;
    // Returns one of MsgResult. An empty title shows DefaultTitle().
    virtual int MsgBox(const QString& text, int style = vbOKOnly, const QString& title = QString()) = 0;
    // nullopt when cancelled.
    virtual std::optional<QString> InputBox(const QString& prompt, const QString& title = QString(),
                                            const QString& defaultText = QString()) = 0;
    // Empty when cancelled.
    virtual QString OpenFile(const FileDialogRequest& request) = 0;
    virtual QString SaveFile(const FileDialogRequest& request) = 0;
    virtual QString BrowseFolder(const QString& title, const QString& startDir = QString()) = 0;
};

// The process's prompter: the installed one, else the default (Qt's, once the
// window layer has registered it through UseQtPrompts).
Prompter& Prompts();
// Installs p (not owned); null restores the default.
void SetPrompter(Prompter* p);
// The prompter SetPrompter installed, or null.
Prompter* InstalledPrompter();
// The prompter used when none is installed (not owned).
void SetDefaultPrompter(Prompter* p);

// VB-flavoured shorthands over Prompts().
inline int MsgBox(const QString& text, int style = vbOKOnly, const QString& title = QString()) {
    return Prompts().MsgBox(text, style, title);
}

} // namespace qtkit
