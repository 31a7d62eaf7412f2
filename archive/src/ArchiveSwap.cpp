#include "ArchiveSwap.h"

#include <atomic>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pakrune {

bool ArchiveSwap::StepAside() {
    struct stat st {};
    if (::lstat(archive_.c_str(), &st) != 0) return errno == ENOENT;
    // A folder is no archive to replace: the engine refuses to write there.
    if (S_ISDIR(st.st_mode)) return true;
    static std::atomic<unsigned> counter{0};
    const auto slash = archive_.rfind('/');
    // A short name of its own: the archive's name may already fill the file
    // system's limit.
    const std::string folder = archive_.substr(0, slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string aside =
            folder + ".pakrune-old-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
        if (::renameat2(AT_FDCWD, archive_.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
            aside_ = std::move(aside);
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

void ArchiveSwap::Finish(bool packed) {
    if (aside_.empty()) return;
    if (packed) {
        ::unlink(aside_.c_str());
    } else {
        ::rename(aside_.c_str(), archive_.c_str());
    }
    aside_.clear();
}

} // namespace pakrune
