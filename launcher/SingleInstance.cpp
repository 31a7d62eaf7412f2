#include "SingleInstance.h"

#include <QFile>
#include <QStandardPaths>

#include <cstdio>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// A running copy keeps its lock file open and locked for the whole run. When
// nobody holds that lock, the file is a crashed copy's, whatever it holds (a
// crash right after it was created leaves it empty): it is removed. False
// when it is held, or cannot be looked at.
bool RemoveIfNobodyHolds(const QString& lockFile) {
    const QByteArray path = QFile::encodeName(lockFile);
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool removed = false;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) removed = ::unlink(path.constData()) == 0;
    ::close(fd);
    return removed;
}

} // namespace

SingleInstance::SingleInstance(const QString& lockFile) : lock_(lockFile) {
    // Held for the whole run: only a dead owner makes the lock stale.
    lock_.setStaleLockTime(0);
}

QString SingleInstance::DefaultLockFile() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/Quorlet.lock");
}

bool SingleInstance::Acquire() {
    if (lock_.tryLock(0)) return true;
    if (lock_.error() == QLockFile::LockFailedError) {
        if (!RemoveIfNobodyHolds(lock_.fileName())) return false;
        if (lock_.tryLock(0)) return true;
        if (lock_.error() == QLockFile::LockFailedError) return false;
    }
    std::fprintf(stderr, "Quorlet: cannot use the lock file %s; starting without the one-copy check\n",
                 qPrintable(lock_.fileName()));
    return true;
}
