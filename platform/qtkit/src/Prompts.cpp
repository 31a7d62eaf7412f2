// The process-wide prompter: the one a test installed, else the default that
// the window layer registers (Qt's), else one that answers nothing.
#include <QDebug>
#include <atomic>

#include "qtkit/Prompt.h"

namespace qtkit {
namespace {

std::atomic<Prompter*> installed{nullptr};
std::atomic<Prompter*> fallback{nullptr};

// Without a window layer there is nobody to ask: every prompt is cancelled.
class UnansweredPrompter final : public Prompter {
public:
    int MsgBox(const QString& text, int style, const QString&) override {
        qWarning().noquote() << "unanswered message:" << text;
        const int buttons = ButtonsOf(style);
        return buttons == vbOKOnly ? vbOK : buttons == vbYesNo ? vbNo : vbCancel;
    }
    std::optional<QString> InputBox(const QString&, const QString&, const QString&) override { return std::nullopt; }
    QString OpenFile(const FileDialogRequest&) override { return {}; }
    QString SaveFile(const FileDialogRequest&) override { return {}; }
    QString BrowseFolder(const QString&, const QString&) override { return {}; }
};

} // namespace

Prompter& Prompts() {
    if (Prompter* p = installed.load()) return *p;
    if (Prompter* p = fallback.load()) return *p;
    static UnansweredPrompter nobody;
    return nobody;
}

Prompter* InstalledPrompter() { return installed.load(); }

void SetPrompter(Prompter* p) { installed.store(p); }

void SetDefaultPrompter(Prompter* p) { fallback.store(p); }

} // namespace qtkit
