/*
 * Works on files and folders through POSIX calls, turning failures into a Status, a bool or an
 * empty optional. Both reading functions take one path: open, check that it is a regular file,
 * then read up to a limit and report whether the end was reached. Both ways of appending meet in
 * one routine that cuts the file to keepLength, writes, and cuts back on failure. Stamps carry
 * size, modification time and inode; a file held open for appending uses the inode to notice that
 * its path now names another file.
 */
#include "Files.h"

#include <cerrno>
#include <cstdio>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/AtomicFile.h"

namespace stelvar {

namespace {

// Closes its descriptor on every return path. A negative value is accepted, so the result of a
// failed open can be wrapped first and tested afterwards.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Loops because a read may return less than asked. With a limit of 100000, the first read asks for
// 65536 bytes and, if it gets them all, the next for 34464.
Status ReadUpTo(int fd, std::size_t limit, std::string& out, bool& atEnd) {
    out.clear();
    atEnd = false;
    char buf[65536];
    while (out.size() < limit) {
        std::size_t want = std::min(sizeof buf, limit - out.size());
        ssize_t n = ::read(fd, buf, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Status::Read;
        }
        if (n == 0) {
            atEnd = true;
            return Status::Ok;
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
    // Exactly at the limit: look one byte further.
    char extra;
    ssize_t n;
    do {
        n = ::read(fd, &extra, 1);
    } while (n < 0 && errno == EINTR);
    if (n < 0) return Status::Read;
    // The extra byte is never added to out: a file of exactly limit bytes gives true, and one byte
    // more gives false with out still limit bytes long.
    atEnd = n == 0;
    return Status::Ok;
}

FileStamp StampFrom(const struct stat& st) {
    FileStamp s;
    s.size = static_cast<std::int64_t>(st.st_size);
    // Widened before multiplying so the product is computed in 64 bits: 2 s and 5 ns become
    // 2000000005.
    s.mtimeNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.inode = static_cast<std::uint64_t>(st.st_ino);
    return s;
}

// On Ok the caller owns fd and must close it; on failure fd is negative and nothing stays open.
Status OpenForReading(const std::string& path, int& fd) {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return (errno == ENOENT || errno == ENOTDIR) ? Status::NotFound : Status::Read;
    struct stat st;
    // A folder can also be opened read-only, so the type is checked here, on the descriptor
    // itself, which is the very file that will be read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        fd = -1;
        return Status::Read;
    }
    return Status::Ok;
}

} // namespace

Status ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& out) {
    int raw;
    if (Status s = OpenForReading(path, raw); s != Status::Ok) return s;
    Fd fd(raw);
    bool atEnd;
    if (Status s = ReadUpTo(fd.get(), maxBytes, out, atEnd); s != Status::Ok) return s;
    // When the file is too large, out already holds its first maxBytes bytes, so out counts only
    // when the result is Ok.
    return atEnd ? Status::Ok : Status::Read;
}

Status ReadFileStart(const std::string& path, std::size_t n, std::string& out, bool& wholeFile) {
    int raw;
    if (Status s = OpenForReading(path, raw); s != Status::Ok) return s;
    Fd fd(raw);
    return ReadUpTo(fd.get(), n, out, wholeFile);
}

Status WriteFileAtomic(const std::string& path, std::string_view bytes) {
    return rt::WriteFileAtomically(path, bytes) ? Status::Ok : Status::Write;
}

EntryKind KindOf(const std::string& path) {
    struct stat st;
    // Every failure of stat counts as Missing, also a denied search of a parent folder; NothingAt
    // tells these apart.
    if (::stat(path.c_str(), &st) != 0) return EntryKind::Missing;
    if (S_ISREG(st.st_mode)) return EntryKind::File;
    if (S_ISDIR(st.st_mode)) return EntryKind::Folder;
    return EntryKind::Other;
}

bool NothingAt(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

bool SameFolder(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0 || !S_ISDIR(sa.st_mode)) return false;
    // Inode numbers are unique only within one file system, so the device must match too. A match
    // also proves b is a folder, which is why only a is tested.
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return StampFrom(st);
}

Status ListFolder(const std::string& folder, std::vector<FolderEntry>& out) {
    out.clear();
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return errno == ENOENT || errno == ENOTDIR ? Status::NotFound : Status::Read;
    while (dirent* e = ::readdir(dir)) {
        std::string_view name = e->d_name;
        if (name == "." || name == "..") continue;
        FolderEntry fe;
        fe.name = std::string(name);
        // The type in the entry saves a stat call per file. Links, and file systems that give no
        // type, need KindOf, which follows the link; a link to nothing is listed as Missing.
        switch (e->d_type) {
            case DT_REG:
                fe.kind = EntryKind::File;
                break;
            case DT_DIR:
                fe.kind = EntryKind::Folder;
                break;
            case DT_LNK:
            case DT_UNKNOWN:
                fe.kind = KindOf(JoinPath(folder, name));
                break;
            default:
                fe.kind = EntryKind::Other;
                break;
        }
        out.push_back(std::move(fe));
    }
    ::closedir(dir);
    return Status::Ok;
}

namespace {

// O_APPEND puts each write at the current end of the file, so no seek is needed after a cut.
int OpenForAppend(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
}

// The size before is the caller's knowledge of the file (or its fstat).
Status AppendToOpen(int fd, std::int64_t size, std::string_view bytes, std::int64_t keepLength) {
    // What lies past keepLength is a line that never got its end: it goes first.
    if (keepLength >= 0 && size > keepLength && ::ftruncate(fd, keepLength) != 0) return Status::Write;
    // The length to return to if writing fails. For size 120, a keepLength of 100 gives 100, while
    // -1 or 150 cuts nothing and gives 120.
    const off_t before = keepLength >= 0 && size > keepLength ? keepLength : size;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Never leave half a line behind.
            if (::ftruncate(fd, before) != 0) {}
            return Status::Write;
        }
        // A write may take only part of the bytes; the next round goes on from here.
        done += static_cast<std::size_t>(n);
    }
    return Status::Ok;
}

} // namespace

Status AppendToFile(const std::string& path, std::string_view bytes, std::int64_t keepLength) {
    Fd fd(OpenForAppend(path));
    if (fd.get() < 0) return Status::Write;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return Status::Write;
    return AppendToOpen(fd.get(), static_cast<std::int64_t>(st.st_size), bytes, keepLength);
}

AppendingFile& AppendingFile::operator=(AppendingFile&& o) noexcept {
    // Without this test, assigning an object to itself would close the file it is meant to keep.
    if (this != &o) {
        Close();
        fd_ = o.fd_;
        inode_ = o.inode_;
        o.fd_ = -1;
    }
    return *this;
}

void AppendingFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

Status AppendingFile::Append(const std::string& path, const std::optional<FileStamp>& now, std::string_view bytes,
                             std::int64_t keepLength, std::optional<FileStamp>& after) {
    after.reset();
    // For a file already held, the caller's stamp stands in for an fstat. It must be fresh, since
    // cutting and undoing both rely on this size.
    std::int64_t size = now ? now->size : 0;
    // A file replaced by a rename has a new inode. Without this comparison the bytes would go to
    // the old file, which the path no longer names.
    if (fd_ < 0 || !now || now->inode != inode_) {
        Close();
        fd_ = OpenForAppend(path);
        if (fd_ < 0) return Status::Write;
        struct stat st {};
        if (::fstat(fd_, &st) != 0) {
            Close();
            return Status::Write;
        }
        inode_ = static_cast<std::uint64_t>(st.st_ino);
        size = static_cast<std::int64_t>(st.st_size);
    }
    if (Status s = AppendToOpen(fd_, size, bytes, keepLength); s != Status::Ok) {
        // Dropping the file makes the next call open it again and measure its real size.
        Close();
        return s;
    }
    struct stat st {};
    // If this fstat fails, the append still counts as done and after stays empty.
    if (::fstat(fd_, &st) == 0) after = StampFrom(st);
    return Status::Ok;
}

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0 || errno == ENOENT; }

std::optional<FileStamp> FolderStampOf(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
    return StampFrom(st);
}

bool MakeFolder(const std::string& path) { return ::mkdir(path.c_str(), 0777) == 0; }

// rmdir refuses a folder that has entries, so contents are never lost; the result is ignored.
void RemoveEmptyFolder(const std::string& path) { ::rmdir(path.c_str()); }

bool MoveIntoPlace(const std::string& from, const std::string& to) {
    // A folder renames over an empty folder, so the place is checked first;
    // only this process's own writes could race it, and they run one by one.
    if (!NothingAt(to)) return false;
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// A new or renamed entry belongs to the folder's own data, which flushing the file alone need not
// cover. Failures are not reported.
void SyncFolder(const std::string& path) {
    const int dir = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    ::fsync(dir);
    ::close(dir);
}

// An empty folder means the current one: "" and "a" give "./a", while "/" and "a" give "/a"
// without a second slash.
std::string JoinPath(const std::string& folder, std::string_view name) {
    std::string out = folder;
    if (out.empty()) out = ".";
    if (out.back() != '/') out += '/';
    out += name;
    return out;
}

std::string ParentOf(std::string_view path) {
    auto p = path.rfind('/');
    if (p == std::string_view::npos) return ".";
    if (p == 0) return "/";
    return std::string(path.substr(0, p));
}

// The result points into path's characters and must not outlive them. For "a/b/" it is empty.
std::string_view LastComponentOf(std::string_view path) {
    auto p = path.rfind('/');
    return p == std::string_view::npos ? path : path.substr(p + 1);
}

} // namespace stelvar
