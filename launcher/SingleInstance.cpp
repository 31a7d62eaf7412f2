#include "SingleInstance.h"

#include <QStandardPaths>

#include <cstdio>

SingleInstance::SingleInstance(const QString& lockFile) : lock_(lockFile) {
    // Held for the whole run: only a dead owner makes the lock stale.
    lock_.setStaleLockTime(0);
}

QString SingleInstance::DefaultLockFile() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/Quorlet.lock");
}

bool SingleInstance::Acquire() {
    if (lock_.tryLock(0)) return true;
    if (lock_.error() == QLockFile::LockFailedError) return false;
    std::fprintf(stderr, "Quorlet: cannot use the lock file %s; starting without the one-copy check\n",
                 qPrintable(lock_.fileName()));
    return true;
}
