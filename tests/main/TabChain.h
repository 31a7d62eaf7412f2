#pragma once
// The Tab chain of a window as Tab and Shift+Tab walk it, and whether a
// control it reaches is one the user can see.
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace tab_chain {

// One Tab (forward) or Shift+Tab step of the window, as the window takes it.
inline bool Step(QWidget* window, bool forward) {
    struct Walker : QWidget {
        static bool Next(QWidget* w, bool next) {
            const auto step = &Walker::focusNextPrevChild;
            return (w->*step)(next);
        }
    };
    return Walker::Next(window, forward);
}

// The controls the focus reaches from the window's focus control, in order,
// until one comes again (at most limit steps).
inline std::vector<QWidget*> Walk(QWidget* window, bool forward, int limit = 400) {
    std::vector<QWidget*> reached;
    for (int i = 0; i < limit; ++i) {
        if (!Step(window, forward)) break;
        QWidget* w = window->focusWidget();
        if (!w || std::find(reached.begin(), reached.end(), w) != reached.end()) break;
        reached.push_back(w);
    }
    return reached;
}

// Shown, with its middle inside every frame around it up to the window.
inline bool UserSees(const QWidget* w, const QWidget* window) {
    if (!w->isVisibleTo(window)) return false;
    const QPoint middle = w->rect().center();
    for (const QWidget* a = w; a; a = a->parentWidget()) {
        if (!a->rect().contains(w->mapTo(a, middle))) return false;
        if (a == window) break;
    }
    return true;
}

inline QString NameOf(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

inline QStringList Names(const std::vector<QWidget*>& widgets) {
    QStringList names;
    for (const QWidget* w : widgets) names << NameOf(w);
    return names;
}

// The controls of the chain the user cannot see.
inline QStringList Unseen(const std::vector<QWidget*>& chain, const QWidget* window) {
    QStringList names;
    for (const QWidget* w : chain)
        if (!UserSees(w, window)) names << NameOf(w);
    return names;
}

} // namespace tab_chain
