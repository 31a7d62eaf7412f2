#pragma once
// One copy of the launcher at a time: a lock file in the user's runtime
// folder, held (open and locked) while the program runs. A copy that crashed
// leaves a lock that the next start recognises as stale, whatever the file
// holds: nobody holds it any more.
#include <QLockFile>
#include <QString>

class SingleInstance {
public:
    explicit SingleInstance(const QString& lockFile);

    // The lock file in the user's runtime folder.
    static QString DefaultLockFile();

    // False when another running copy holds the lock. When the lock cannot
    // be taken for any other reason, the program runs anyway (true).
    bool Acquire();

private:
    QLockFile lock_;
};
