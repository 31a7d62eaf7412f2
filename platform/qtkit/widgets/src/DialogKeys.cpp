#include "qtkit/DialogKeys.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>

namespace qtkit {

namespace {

// Takes the dialog's Cancel key before the dialog's own key handling sees it.
class EscapeKeeper : public QObject {
public:
    explicit EscapeKeeper(QDialog* dialog) : QObject(dialog), dialog_(dialog) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != dialog_ || event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->matches(QKeySequence::Cancel)) return false;
        key->accept();
        return true;
    }

private:
    QDialog* dialog_;
};

} // namespace

void KeepOpenOnEscape(QDialog* dialog) { dialog->installEventFilter(new EscapeKeeper(dialog)); }

} // namespace qtkit
