#include "FormDummy.h"

#include <QCoreApplication>
#include <QEvent>

#include <cmath>
#include <cstdio>
#include <optional>

#include "qtkit/Prompt.h"
#include "qtkit/QtPrompter.h"
#include "qtkit/Twips.h"

namespace {

constexpr std::int32_t SM_NORMAL = 1;
constexpr int kClientWidthTwips = 780;
constexpr int kClientHeightTwips = 30;

// A window position in twips as pixels; nullopt for a value no screen has.
std::optional<int> TwipsToScreenPixels(float twips) {
    if (!std::isfinite(twips) || std::fabs(twips) > 1.0e9f) return std::nullopt;
    return qtkit::TwipsToPixels(std::llround(twips));
}

} // namespace

FormDummy::FormDummy() : FormDummy(Options{}) {}

FormDummy::FormDummy(Options options) : options_(std::move(options)) {
    qtkit::UseQtPrompts();
    if (!options_.end) options_.end = [](int code) { QCoreApplication::exit(code); };

    setWindowTitle(QStringLiteral("Quorbel"));
    // Fixed single border: a title bar with the close box, no minimise or maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(qtkit::TwipsToPixels(kClientWidthTwips), qtkit::TwipsToPixels(kClientHeightTwips));

    TimerRefresh.setInterval(options_.refreshIntervalMs);
    QObject::connect(&TimerRefresh, &QTimer::timeout, this, [this] { TimerRefresh_Timer(); });
}

bool FormDummy::event(QEvent* e) {
    // The program's own first window counts as activated once it is shown:
    // a window manager may refuse it the focus, and the editor must start
    // all the same.
    const bool activation = e->type() == QEvent::WindowActivate || e->type() == QEvent::Show;
    if (activation && !activated_) {
        // Start runs the editor's modal loop: run it from the event loop, not
        // inside the activation's delivery. Later activations start nothing.
        activated_ = true;
        QMetaObject::invokeMethod(
            this, [this] { Form_Activate(); }, Qt::QueuedConnection);
    }
    return QWidget::event(e);
}

void FormDummy::Form_Activate() {
    auto created = component::CreateObject(options_.progId.toStdU16String());
    if (!created) {
        Fail(QStringLiteral("The editor \"%1\" could not be created.").arg(options_.progId), created.error());
        return;
    }
    mEditor = created.value();
    TimerRefresh.start();
    const auto started = mEditor.Invoke(u"Start", {component::Variant(SM_NORMAL)});
    TimerRefresh.stop();
    if (ended_) return; // a failed tick has ended the program already
    if (!started) {
        Fail(QStringLiteral("The editor failed in \"Start\"."), started.error());
        return;
    }
    End(0);
}

void FormDummy::TimerRefresh_Timer() {
    if (ended_ || !mEditor) return;
    float left = 0;
    float top = 0;
    const auto found =
        mEditor.Invoke(u"GetMainFormPosition", {component::Variant::Ref(&left), component::Variant::Ref(&top)});
    if (!found) {
        TimerRefresh.stop();
        Fail(QStringLiteral("The editor failed in \"GetMainFormPosition\"."), found.error());
        return;
    }
    if (found.value().Type() != component::VarType::Bool || !found.value().Bool()) return;
    const auto x = TwipsToScreenPixels(left);
    const auto y = TwipsToScreenPixels(top);
    if (x && y) move(*x, *y); // a window's position is that of its outer frame
}

void FormDummy::Fail(const QString& what, const component::Error& error) {
    const QString detail =
        QStringLiteral("Error %1: %2").arg(error.number).arg(QString::fromStdU16String(error.description));
    std::fprintf(stderr, "Quorlet: %s %s\n", qPrintable(what), qPrintable(detail));
    qtkit::MsgBox(what + QStringLiteral("\r\n") + detail, qtkit::vbCritical);
    End(1);
}

void FormDummy::End(int exitCode) {
    if (ended_) return;
    ended_ = true;
    TimerRefresh.stop();
    options_.end(exitCode);
}
